/*
 * Runs the virtual keyboard behind the Transport interface. Writers queue items with a due time,
 * and the one worker thread started by Start takes them in order. The worker waits for each
 * report's due time, feeds the report to the firmware model, and passes answers, events and
 * device-count changes to the sink. The firmware and options sit under model_mutex_, the queue and
 * its flags under queue_mutex_. running_, stopping_ and handling_ let Stop end the worker and let
 * WaitUntilIdle see when nothing is queued or in hand. Start loads the state file and Stop saves
 * it; each handled report may reload memories another process saved, and saves any memories it
 * changed.
 */
#include "hidserv/sim_transport.h"

#include <algorithm>
#include <filesystem>

#include "hidserv/diagnostics.h"
#include "hidserv/transport_thread.h"
#include "sim/hex.h"
#include "sim/state_file.h"
#include "wire/event_report.h"

namespace quovex::hidserv {
namespace {

// How long before an answer's deadline the thread stops sleeping and spins
// instead: more than the usual lateness of a wake-up. The spin does not yield:
// on a loaded machine a yield hands the processor to a busy task for a whole
// time slice, several milliseconds.
constexpr std::chrono::microseconds kSpinMargin{200};

}  // namespace

void SimTransport::Configure(SimTransportOptions options) {
    std::lock_guard lock(model_mutex_);
    options_ = std::move(options);
}

bool SimTransport::Start(TransportSink& sink, std::string* error) {
    std::unique_lock queue_lock(queue_mutex_);
    if (running_) {
        if (error != nullptr) *error = "the virtual keyboard is already running";
        return false;
    }
    // Released so that the trace, the state-file work and model_mutex_ below run without
    // queue_mutex_ held.
    queue_lock.unlock();

    SimTransportOptions options;
    {
        std::lock_guard lock(model_mutex_);
        options = options_;
    }
    std::string trace_error;
    // A trace that cannot be opened is only reported; the transport still starts, without a trace.
    if (!trace_.Open(options.trace_path, &trace_error)) Diagnose(DiagnosticLevel::kError, trace_error);

    std::error_code exists_error;
    if (!options.state_path.empty() && std::filesystem::exists(options.state_path, exists_error)) {
        sim::LoadedState loaded = sim::LoadStateFile(options.state_path);
        for (const std::string& problem : loaded.problems) {
            Diagnose(DiagnosticLevel::kError, "virtual keyboard state file " + options.state_path + ": " + problem);
        }
        if (loaded.kept_copy) {
            Diagnose(DiagnosticLevel::kError, "the state file as it was is kept in " + loaded.kept_copy->string());
        }
        std::lock_guard lock(model_mutex_);
        firmware_.Restore(std::move(loaded.state));
        // Recording the file's signature now keeps the first report from reloading the file that
        // was just loaded.
        saved_signature_ = FileSignatureOf(options.state_path);
    }

    queue_lock.lock();
    queue_.clear();
    sink_ = &sink;
    running_ = true;
    stopping_ = false;
    worker_ = StartTransportThread([this] { Run(); });
    return true;
}

void SimTransport::Stop() {
    {
        std::lock_guard lock(queue_mutex_);
        if (!running_) return;
        // Set under the lock so that Enqueue refuses new items and the worker's wait predicate
        // sees it.
        stopping_ = true;
    }
    queue_changed_.notify_all();
    worker_.join();
    {
        std::lock_guard lock(queue_mutex_);
        queue_.clear();
        running_ = false;
        stopping_ = false;
        // The worker may have returned while waiting for a due time with handling_ still true.
        // Clearing it, with the queue emptied, lets the idle_ notify below release every
        // WaitUntilIdle caller.
        handling_ = false;
        sink_ = nullptr;
    }
    idle_.notify_all();

    std::string error;
    // Saved after the worker has ended, so no report can change the memories while they are being
    // written.
    if (!StatePath().empty() && !SaveState(&error)) Diagnose(DiagnosticLevel::kError, error);
    trace_.Close();
}

void SimTransport::Enqueue(Item item) {
    {
        std::lock_guard lock(queue_mutex_);
        // Items offered before Start, or once Stop has begun, are dropped without notice.
        if (!running_ || stopping_) return;
        queue_.push_back(item);
    }
    // Notified after the lock is released, so the woken worker does not block straight away on
    // queue_mutex_.
    queue_changed_.notify_all();
}

void SimTransport::Run() {
    std::unique_lock lock(queue_mutex_);
    for (;;) {
        queue_changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Checked before an item is taken, so whatever is still queued when Stop runs is never
        // handled.
        if (stopping_) return;
        const Item item = queue_.front();
        queue_.pop_front();
        // Marked before the wait, so that WaitUntilIdle cannot see an empty queue while an item is
        // still waiting for its due time.
        handling_ = true;
        // Event and device-count items carry the default due time, the clock's epoch, so they pass
        // without waiting.
        if (!WaitForDue(item.due, lock)) return;
        // Handled with queue_mutex_ released, so that the sink's callbacks can reach Enqueue
        // without a deadlock.
        Handle(item);
        lock.lock();
        handling_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

bool SimTransport::WaitForDue(Clock::time_point due, std::unique_lock<std::mutex>& lock) {
    // Example: a 5 ms latency puts the due time 5 ms after WriteCommand. The thread sleeps until
    // 4.8 ms, returning false at once if Stop signals, then spins with the lock released for the
    // last 0.2 ms. The empty loop below is that spin.
    if (queue_changed_.wait_until(lock, due - kSpinMargin, [this] { return stopping_; })) return false;
    lock.unlock();
    while (Clock::now() < due) {
    }
    return true;
}

bool SimTransport::PauseUnlessStopping(Clock::time_point until) {
    std::unique_lock lock(queue_mutex_);
    // Only Stop ends the pause early. Enqueue's notify wakes the wait too, but the predicate looks
    // only at stopping_, so the wait goes on.
    return !queue_changed_.wait_until(lock, until, [this] { return stopping_; });
}

void SimTransport::Handle(const Item& item) {
    switch (item.kind) {
        case Item::Kind::kReport: HandleReport(item.report); return;
        case Item::Kind::kEvent: {
            // Raised while the keyboard was present, so delivered even when it
            // was unplugged since: the report was already on its way.
            trace_.Note("event-" + std::to_string(item.code));
            const auto report = MakeEventReport(item.code);
            sink_->OnInputReport(InputChannel::kEvent, report);
            return;
        }
        case Item::Kind::kDeviceCount:
            trace_.Note(item.count > 0 ? "attach" : "detach");
            sink_->OnDeviceCountChanged(item.count);
            return;
    }
}

void SimTransport::HandleReport(const sim::ReportBytes& report) {
    sim::KeyboardFirmware::Outcome outcome;
    const std::string path = StatePath();
    // Several processes may run this virtual keyboard on one state file (the
    // window and quovexctl side by side; the device lock keeps their access
    // groups apart): a report sees what another process saved, and what a
    // report changed is saved at once.
    if (!path.empty()) {
        const FileSignature now = FileSignatureOf(path);
        // A signature other than the one last loaded or saved means another process wrote the
        // file. A signature with inode 0 is skipped.
        if (now.inode != 0 && !(now == saved_signature_)) {
            sim::LoadedState loaded = sim::LoadStateFile(path);
            std::lock_guard lock(model_mutex_);
            // Only the memories are taken from the other process's file. A file with problems is
            // not applied, but its signature is still kept, so it is not reread until it changes
            // again.
            if (loaded.problems.empty()) firmware_.RestoreMemories(std::move(loaded.state.memories));
            saved_signature_ = now;
        }
    }
    bool changed = false;
    {
        std::lock_guard lock(model_mutex_);
        // The memories are compared before and after the report, so only a report that changed
        // them costs a file write.
        const sim::KeyboardMemories before = firmware_.State().memories;
        outcome = firmware_.HandleReport(report);
        changed = !(before == firmware_.State().memories);
    }
    if (changed && !path.empty()) {
        std::string error;
        if (!SaveState(&error)) Diagnose(DiagnosticLevel::kError, error);
        // Recorded after this process's own save, so the next report does not take that save for
        // another process's write.
        saved_signature_ = FileSignatureOf(path);
    }
    if (outcome.received) trace_.ToKeyboard(report);
    if (outcome.entered_update) trace_.Note("update");
    // A replug is reported as a detach followed by an attach, so the sink sees the count go to 0
    // and then back to 1.
    if (outcome.detached || outcome.replugged) {
        trace_.Note("detach");
        sink_->OnDeviceCountChanged(0);
    }
    if (outcome.replugged) {
        trace_.Note("attach");
        sink_->OnDeviceCountChanged(1);
    }
    // A late answer holds back everything queued after it, as the keyboard answers in order.
    if (outcome.answer && outcome.answer_delay_ms > 0 &&
        !PauseUnlessStopping(Clock::now() + std::chrono::milliseconds(outcome.answer_delay_ms))) {
        // If Stop comes during the delay, the answer is dropped.
        return;
    }
    if (outcome.answer) {
        trace_.FromKeyboard(*outcome.answer);
        sink_->OnInputReport(InputChannel::kControl, *outcome.answer);
    }
}

uint32_t SimTransport::DeviceCount() { return IsPresent() ? 1 : 0; }

bool SimTransport::WriteCommand(std::span<const uint8_t> report) {
    // Only a full command report is queued; it is copied into the item's fixed-size buffer.
    if (report.size() != kCommandReportSize) return false;
    Item item{Item::Kind::kReport};
    std::copy(report.begin(), report.end(), item.report.begin());
    {
        std::lock_guard lock(model_mutex_);
        if (!firmware_.Present()) return false;
        // The due time is fixed here from the latency at arrival, so a later SetLatency does not
        // move reports already queued.
        item.due = Clock::now() + std::chrono::milliseconds(firmware_.State().latency_ms);
    }
    ++reports_received_;
    Enqueue(item);
    return true;
}

bool SimTransport::WriteStatus(std::span<const uint8_t> status) {
    // Applied to the model at once rather than queued, so reports still waiting in the queue are
    // handled with the new word.
    if (status.size() != 2) return false;
    {
        std::lock_guard lock(model_mutex_);
        if (!firmware_.Present()) return false;
        firmware_.SetStatusWord({status[0], status[1]});
    }
    trace_.Note("status-" + sim::ToHex(status));
    return true;
}

void SimTransport::Attach() {
    bool changed = false;
    {
        std::lock_guard lock(model_mutex_);
        changed = firmware_.Attach();
    }
    // Only an actual change, as firmware_.Attach reports it, is queued with count 1, so repeated
    // Attach calls send one attach.
    if (changed) Enqueue({Item::Kind::kDeviceCount, {}, 0, 1});
}

void SimTransport::Detach() {
    bool changed = false;
    {
        std::lock_guard lock(model_mutex_);
        changed = firmware_.Detach();
    }
    if (changed) Enqueue({Item::Kind::kDeviceCount, {}, 0, 0});
}

bool SimTransport::IsPresent() const {
    std::lock_guard lock(model_mutex_);
    return firmware_.Present();
}

void SimTransport::DetachAfterReports(std::optional<uint32_t> reports) {
    std::lock_guard lock(model_mutex_);
    firmware_.DetachAfterReports(reports);
}

void SimTransport::SwitchBank() {
    bool switched = false;
    {
        std::lock_guard lock(model_mutex_);
        switched = firmware_.SwitchBank();
    }
    if (switched) Enqueue({Item::Kind::kEvent, {}, kEventBankSwitched});
}

int SimTransport::Bank() const {
    std::lock_guard lock(model_mutex_);
    return firmware_.Bank();
}

void SimTransport::ReportLightingChanged() { SendEvent(kEventLightingChanged); }

void SimTransport::SendEvent(uint16_t code) {
    // An absent keyboard raises no events. Once queued, an event is still delivered even if Detach
    // follows.
    if (IsPresent()) Enqueue({Item::Kind::kEvent, {}, code});
}

std::array<uint8_t, 2> SimTransport::StatusWord() const {
    std::lock_guard lock(model_mutex_);
    return firmware_.StatusWord();
}

void SimTransport::SetLatency(std::chrono::milliseconds latency) {
    // Clamped to the range 0 to sim::kMaxLatencyMs; for example, -5 ms becomes 0.
    const auto clamped = std::clamp<std::chrono::milliseconds::rep>(latency.count(), 0, sim::kMaxLatencyMs);
    std::lock_guard lock(model_mutex_);
    firmware_.SetLatencyMs(static_cast<uint32_t>(clamped));
}

std::chrono::milliseconds SimTransport::Latency() const {
    std::lock_guard lock(model_mutex_);
    return std::chrono::milliseconds(firmware_.State().latency_ms);
}

void SimTransport::SetFaults(const sim::FaultCounters& faults) {
    std::lock_guard lock(model_mutex_);
    firmware_.SetFaults(faults);
}

sim::FaultCounters SimTransport::Faults() const {
    std::lock_guard lock(model_mutex_);
    return firmware_.State().faults;
}

std::vector<uint8_t> SimTransport::ReadMemory(sim::Memory memory) const {
    std::lock_guard lock(model_mutex_);
    return firmware_.ReadMemory(memory);
}

bool SimTransport::WriteMemory(sim::Memory memory, size_t offset, std::span<const uint8_t> bytes) {
    std::lock_guard lock(model_mutex_);
    return firmware_.WriteMemory(memory, offset, bytes);
}

bool SimTransport::InUpdateMode() const {
    std::lock_guard lock(model_mutex_);
    return firmware_.InUpdateMode();
}

bool SimTransport::InAccessGroup() const {
    std::lock_guard lock(model_mutex_);
    return firmware_.InAccessGroup();
}

bool SimTransport::WaitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(queue_mutex_);
    // True once the queue is empty and no item is in hand; woken by Run after the last item and by
    // Stop. False on timeout.
    return idle_.wait_for(lock, timeout, [this] { return queue_.empty() && !handling_; });
}

void SimTransport::ResetToFactory() {
    {
        std::lock_guard lock(model_mutex_);
        firmware_.ResetToFactory();
    }
    reports_received_ = 0;
}

bool SimTransport::SaveState(std::string* error) {
    sim::KeyboardState state;
    std::string path;
    {
        std::lock_guard lock(model_mutex_);
        // The state is copied under the lock and written after the lock is released, so the file
        // I/O never holds model_mutex_.
        state = firmware_.State();
        path = options_.state_path;
    }
    if (path.empty()) {
        if (error != nullptr) *error = "no virtual keyboard state file is named (QUOVEX_SIM_STATE)";
        return false;
    }
    std::string reason;
    if (!sim::SaveStateFile(path, state, &reason)) {
        if (error != nullptr) *error = "cannot save the virtual keyboard state: " + reason;
        return false;
    }
    return true;
}

std::string SimTransport::StatePath() const {
    std::lock_guard lock(model_mutex_);
    return options_.state_path;
}

}  // namespace quovex::hidserv
