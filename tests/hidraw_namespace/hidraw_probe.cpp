// The hidraw transport on the real hidapi, udev and device nodes, as a small
// program that a test runs in a private mount namespace. What the transport
// delivers is printed, one line each, flushed at once:
//   count N | control <hex> | event <hex> | refused <path> <errno> | error <text>
// and lines read from standard input drive it:
//   command <hex>   WriteCommand, answered "wrote 1" or "wrote 0"
//   status <hex>    WriteStatus, answered the same way
// It ends at the end of its input.
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>

#include "hidserv/hid_api.h"
#include "hidserv/hidraw_transport.h"
#include "sim/hex.h"

namespace {

using namespace quovex::hidserv;

std::mutex output_mutex;

void Say(const std::string& line) {
    std::lock_guard lock(output_mutex);
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

class PrintingSink final : public TransportSink {
public:
    void OnInputReport(InputChannel channel, std::span<const uint8_t> report) override {
        Say(std::string(channel == InputChannel::kControl ? "control " : "event ") + quovex::sim::ToHex(report));
    }
    void OnDeviceCountChanged(uint32_t count) override { Say("count " + std::to_string(count)); }
    void OnAccessRefused(const std::string& path, int error_number) override {
        Say("refused " + path + " " + std::to_string(error_number));
    }
};

}  // namespace

int main() {
    // A signal for the program: it must reach this thread only, never end a
    // transport thread's wait. SA_RESTART keeps this thread's reads going.
    struct sigaction action {};
    action.sa_handler = [](int) {};
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
    // The fake keyboard's connections stand for device nodes: a write to one it
    // has closed must fail as a write to an unplugged node does, not end the program.
    signal(SIGPIPE, SIG_IGN);

    SystemHidApi api;
    HidrawOptions options;
    options.report_error = [](const std::string& message) { Say("error " + message); };
    HidrawTransport transport(api, options);
    PrintingSink sink;
    std::string error;
    if (!transport.Start(sink, &error)) {
        Say("error " + error);
        return 1;
    }
    Say("started");
    std::string word, hex;
    while (std::cin >> word >> hex) {
        const std::vector<uint8_t> bytes = quovex::sim::FromHex(hex).value_or(std::vector<uint8_t>{});
        const bool written = word == "command" ? transport.WriteCommand(bytes) : transport.WriteStatus(bytes);
        Say(std::string("wrote ") + (written ? "1" : "0"));
    }
    transport.Stop();
    return 0;
}
