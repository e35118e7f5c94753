// The device link against libHidServ.so running the virtual keyboard:
//   Exchange             one exchange (a state read) with no latency;
//   KeyMapWrite          a key-map write, 7 reports, with 1 ms latency per report;
//                        "ratio" = measured time / (7 x 1 ms), the goal is at most 1.10.
//   ApplyKeyMapFullMacros  what Apply sends for one key map with the macro memory
//                        full, with 1 ms latency per report: begin access, the key
//                        map, the whole macro memory, the 10 ms pause, end access;
//                        "ratio" = measured time / (reports x 1 ms + 10 ms), the
//                        goal is at most 1.10.
//   Apply/verify:0|1     the window's Apply of the current profile (macro memory and
//                        key map in one access group) with 1 ms latency, without and
//                        with the read-back of what it wrote: the difference is the
//                        cost of verifying ("reports" counts what went to the keyboard).
//   Snapshot             one snapshot of the whole configuration into a history folder,
//                        with 1 ms latency: the cost paid before every write group.
// Each runs 5 times; the median is the figure to read.
//   build/bin/quovex_bench_link
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/base/log_sink.h"
#include "core/base/program_folder.h"
#include "core/base/prompter.h"
#include "core/base/settings_store.h"
#include "core/base/text_table.h"
#include "core/device/command_set.h"
#include "core/device/device_link.h"
#include "core/device/state_block.h"
#include "core/history/keyboard_history.h"
#include "core/keys/keyboard_writer.h"
#include "core/model/profile_file.h"
#include "sim/sim_control.h"

namespace quovex {
namespace {

using namespace std::chrono_literals;

constexpr int kKeyMapReports = 7;
constexpr auto kLatency = 1ms;

// The library bound once, on the virtual keyboard, with the link's channels open.
struct VirtualKeyboardLink {
    std::unique_ptr<HidServLibrary> library;
    sim::VirtualKeyboardControl* control = nullptr;
    std::unique_ptr<DeviceLink> link;
    std::unique_ptr<CommandSet> commands;
    std::string error;

    static VirtualKeyboardLink& Get() {
        static VirtualKeyboardLink* instance = [] {
            auto* bound = new VirtualKeyboardLink;
            setenv("QUOVEX_DEVICE", "sim", 1);
            unsetenv("QUOVEX_SIM_STATE");
            unsetenv("QUOVEX_SIM_TRACE");
            const std::filesystem::path folder = ProgramFolder();
            bound->library = HidServLibrary::Load(folder, &bound->error);
            if (bound->library == nullptr) return bound;
            void* handle = dlopen((folder / hidserv::kLibraryFileName).c_str(), RTLD_NOW | RTLD_NOLOAD);
            auto accessor = handle != nullptr
                                ? reinterpret_cast<sim::ControlAccessor>(dlsym(handle, sim::kControlAccessorName))
                                : nullptr;
            bound->control = accessor != nullptr ? accessor() : nullptr;
            if (bound->control == nullptr) {
                bound->error = "libHidServ.so offers no virtual keyboard control";
                return bound;
            }
            bound->control->ResetToFactory();
            bound->control->Attach();
            bound->control->WaitUntilIdle(5s);
            bound->link = std::make_unique<DeviceLink>(*bound->library);
            bound->link->OpenChannels();
            bound->commands = std::make_unique<CommandSet>(*bound->link);
            return bound;
        }();
        return *instance;
    }
    bool Ready() const { return commands != nullptr; }
};

void BM_Exchange(benchmark::State& bench) {
    VirtualKeyboardLink& keyboard = VirtualKeyboardLink::Get();
    if (!keyboard.Ready()) return bench.SkipWithError(keyboard.error.c_str());
    keyboard.control->SetLatency(0ms);
    const CommandReport request = BuildCommandReport(CMD_READ_STATE, kStateBlockSize, 0);
    CommandReport answer{};
    for (auto _ : bench) {
        size_t length = 0;
        const int result =
            keyboard.link->ExchangeReport(request.data(), request.size(), answer.data(), answer.size(), &length);
        if (result != kResultDone) return bench.SkipWithError("the exchange failed");
        benchmark::DoNotOptimize(answer.data());
    }
}
BENCHMARK(BM_Exchange)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_KeyMapWrite(benchmark::State& bench) {
    VirtualKeyboardLink& keyboard = VirtualKeyboardLink::Get();
    if (!keyboard.Ready()) return bench.SkipWithError(keyboard.error.c_str());
    keyboard.control->SetLatency(kLatency);
    if (keyboard.commands->BeginAccess() != kResultDone) return bench.SkipWithError("no access group");
    KeyMapBytes map{};
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : bench) {
        if (keyboard.commands->WriteKeyMap(0, map) != kResultDone) {
            return bench.SkipWithError("the key-map write failed");
        }
    }
    const std::chrono::duration<double> measured = std::chrono::steady_clock::now() - start;
    keyboard.commands->EndAccess();
    keyboard.control->SetLatency(0ms);

    const std::chrono::duration<double> ideal = bench.iterations() * kKeyMapReports * kLatency;
    bench.counters["reports"] = kKeyMapReports;
    bench.counters["ratio"] = measured / ideal;
}
BENCHMARK(BM_KeyMapWrite)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The program's write path with nobody to answer: no message is expected.
struct SilentFrontEnd : Prompter, LogSink {
    void ShowMessage(std::string_view, const std::string&) override {}
    bool AskYesNo(std::string_view, const std::string&) override { return false; }
    std::optional<std::filesystem::path> ChooseFile(const FileChoice&) override { return std::nullopt; }
    void WriteLine(std::string_view) override {}
};

std::filesystem::path ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quovex-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
}

void BM_Apply(benchmark::State& bench) {
    VirtualKeyboardLink& keyboard = VirtualKeyboardLink::Get();
    if (!keyboard.Ready()) return bench.SkipWithError(keyboard.error.c_str());
    const bool verify = bench.range(0) != 0;
    const std::filesystem::path folder = ScratchFolder();
    SilentFrontEnd front_end;
    TextTable texts;
    SettingsStore settings(folder / "Quovex.ini");
    settings.WriteVerifyWrites(verify);
    // No profile folder: no snapshot, so that only the write and its read-back are timed.
    KeyboardHistory history(*keyboard.commands, texts, front_end, front_end, settings, {});
    KeyboardContext context;
    context.SetMacroMemorySize(4096);
    context.SetCachedProfile(0);
    WorkingProfile working;
    {
        auto lock = working.Lock();
        CreateDefaultImage(working, 0);
    }
    WriteCopy copy;
    const KeyboardWriteServices services{*keyboard.commands, context, front_end, texts, &history};
    keyboard.control->SetLatency(kLatency);
    const uint64_t reports_before = keyboard.control->ReportsReceived();
    for (auto _ : bench) {
        if (MakeWriteCopy(working, copy, false, services) != 1) return bench.SkipWithError("the write failed");
    }
    keyboard.control->SetLatency(0ms);
    bench.counters["reports"] = static_cast<double>(keyboard.control->ReportsReceived() - reports_before) /
                                static_cast<double>(bench.iterations());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Apply)
    ->ArgName("verify")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_Snapshot(benchmark::State& bench) {
    VirtualKeyboardLink& keyboard = VirtualKeyboardLink::Get();
    if (!keyboard.Ready()) return bench.SkipWithError(keyboard.error.c_str());
    const std::filesystem::path folder = ScratchFolder();
    SilentFrontEnd front_end;
    TextTable texts;
    SettingsStore settings(folder / "Quovex.ini");
    KeyboardHistory history(*keyboard.commands, texts, front_end, front_end, settings, folder);
    keyboard.control->SetLatency(kLatency);
    const uint64_t reports_before = keyboard.control->ReportsReceived();
    for (auto _ : bench) {
        if (!history.TakeSnapshot(SnapshotReason::kApply)) return bench.SkipWithError("the snapshot failed");
    }
    keyboard.control->SetLatency(0ms);
    bench.counters["reports"] = static_cast<double>(keyboard.control->ReportsReceived() - reports_before) /
                                static_cast<double>(bench.iterations());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Snapshot)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace quovex

namespace quovex {
namespace {

void BM_ApplyKeyMapFullMacros(benchmark::State& bench) {
    VirtualKeyboardLink& keyboard = VirtualKeyboardLink::Get();
    if (!keyboard.Ready()) return bench.SkipWithError(keyboard.error.c_str());
    StateBlock state{};
    if (keyboard.commands->ReadState(state) != kResultDone) return bench.SkipWithError("the state read failed");
    const std::vector<uint8_t> macros(MacroMemorySizeOf(state), 0xFF);
    const int macro_reports = static_cast<int>((macros.size() + kChunkSize - 1) / kChunkSize);
    const int reports = 1 + kKeyMapReports + macro_reports + 1;
    keyboard.control->SetLatency(kLatency);
    KeyMapBytes map{};
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : bench) {
        if (keyboard.commands->BeginAccess() != kResultDone || keyboard.commands->WriteKeyMap(0, map) != kResultDone ||
            keyboard.commands->WriteMacros(macros) != kResultDone || keyboard.commands->EndAccess() != kResultDone) {
            keyboard.control->SetLatency(0ms);
            return bench.SkipWithError("the apply failed");
        }
    }
    const std::chrono::duration<double> measured = std::chrono::steady_clock::now() - start;
    keyboard.control->SetLatency(0ms);

    const std::chrono::duration<double> ideal = bench.iterations() * (reports * kLatency + CommandSet::kEndAccessPause);
    bench.counters["reports"] = reports;
    bench.counters["ratio"] = measured / ideal;
}
BENCHMARK(BM_ApplyKeyMapFullMacros)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace quovex
