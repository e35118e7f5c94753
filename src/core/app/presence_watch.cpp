/*
 * Runs one worker thread that takes keyboard counts from a queue, oldest first; StartAttachThread
 * starts the thread with the first count. A count equal to the last one handled is skipped. Any
 * other count leads to the attach reads or the detach work, then a wait for the ready flag, and
 * only then are the tray icon and the stored count updated. mutex_ and changed_ guard the queue
 * and the busy, stopping and ended flags, and they wake both the worker and the WaitUntil callers.
 */
#include "core/app/presence_watch.h"

#include "core/device/result_codes.h"
#include "core/device/state_block.h"

namespace quovex {

PresenceWatch::PresenceWatch(PresenceServices services) : services_(std::move(services)) {}

PresenceWatch::~PresenceWatch() {
    RequestStop();
    if (thread_.joinable()) thread_.join();
}

void PresenceWatch::StartAttachThread(uint32_t value) {
    std::lock_guard lock(mutex_);
    // After a stop, counts are dropped and no thread is started.
    if (stopping_) return;
    pending_.push_back(value);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    changed_.notify_all();
}

void PresenceWatch::ReadyChanged() {
    std::lock_guard lock(mutex_);
    changed_.notify_all();
}

void PresenceWatch::RequestStop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    pending_.clear();
    changed_.notify_all();
}

bool PresenceWatch::WaitUntilStopped(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Also true when no count ever started the thread.
    return changed_.wait_for(lock, timeout, [this] { return ended_ || !thread_.joinable(); });
}

bool PresenceWatch::WaitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Once the thread has ended, dropped counts will never be handled, so it counts as idle too.
    return changed_.wait_for(lock, timeout, [this] { return ended_ || (pending_.empty() && !busy_); });
}

bool PresenceWatch::Stopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

void PresenceWatch::Run() {
    for (;;) {
        uint32_t value = 0;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            if (stopping_) break;
            value = pending_.front();
            pending_.pop_front();
            // busy_ is set under the same lock as the pop, so WaitUntilIdle never sees an empty
            // queue between the pop and the work.
            busy_ = true;
        }
        // Runs without the lock, so prompts and view calls that block do not hold up
        // StartAttachThread or the waiters.
        AttachThread(value);
        std::lock_guard lock(mutex_);
        busy_ = false;
        changed_.notify_all();
    }
    std::lock_guard lock(mutex_);
    busy_ = false;
    ended_ = true;
    changed_.notify_all();
}

void PresenceWatch::AttachThread(uint32_t value) {
    // Example: counts 1, 0, 1 arriving quickly are handled in that order; a repeated count finds
    // presence_ equal and does nothing.
    if (value == presence_.load()) return;  // nothing changed
    if (value != 0) {
        Attach();
    } else {
        Detach();
    }
    if (!WaitUntilReady()) return;
    services_.view.SetTrayIcon(value != 0 ? kTrayIconKeyboard : kTrayIconNoKeyboard);
    // Stored only after the ready wait, so a stop during attach leaves the previous count in
    // Presence.
    presence_.store(value);
    // Only the first keyboard found after a start without "/Start" opens the window.
    if (!services_.flags.no_auto_open.exchange(true) && value != 0) services_.view.OpenMainWindow();
}

void PresenceWatch::Attach() {
    KeyMapBytes default_map{};
    // When the default map cannot be read, the message waits on this thread for its OK before the
    // state is read.
    if (services_.commands.ReadDefaultKeyMap(default_map) == kResultDone) {
        services_.keyboard.SetDefaultKeyMap(default_map);
    } else {
        ShowTextMessage(services_.prompter, services_.texts, "MAIN_DEFAULT_MATRIX_PROMPT");
    }
    StateBlock state{};
    // On a failed read the macro memory size keeps its earlier value.
    if (services_.commands.ReadState(state) == kResultDone)
        services_.keyboard.SetMacroMemorySize(static_cast<int>(MacroMemorySizeOf(state)));
    // Checked between steps so a stop ends the attach work before the next view call.
    if (Stopping()) return;
    if (services_.attach_snapshot) services_.attach_snapshot();
    if (Stopping()) return;
    services_.view.ProfileSync(services_.profile_sync);
}

void PresenceWatch::Detach() {
    // Cleared even when stopping; only the view calls are skipped.
    services_.keyboard.SetCachedProfile(kProfileUnknown);
    if (Stopping()) return;
    services_.view.DeviceRemoved();
    services_.view.HideMainWindow();
}

// The wait is timed, so a ready flag set without a ReadyChanged call is still seen within
// ready_poll.
bool PresenceWatch::WaitUntilReady() {
    std::unique_lock lock(mutex_);
    while (!stopping_ && !services_.flags.ready.load()) changed_.wait_for(lock, services_.ready_poll);
    return !stopping_;
}

}  // namespace quovex
