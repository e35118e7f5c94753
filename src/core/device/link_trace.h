// A byte trace of the link with the keyboard, switched on and off while the
// program runs ("Record a trace…" in the window, --trace in quovexctl), in
// the virtual keyboard's trace format, one line per report:
//   "> " and 128 hex digits   a command report sent to the keyboard
//   "< " and the hex digits   an answer on the control channel
//   "! " and a word           an event ("event-6160"), the keyboards now present ("keyboards-1"),
//                             or "not-sent" after a report whose write failed
// Every line is flushed as it is written, so a trace ends where the program did.
// The link's notifications have no user pointer, so the trace is process-wide.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "hidserv/hidserv_abi.h"

namespace quovex {

class LinkTrace {
public:
    // Appends to `file` from now on (ending a trace already running). False with
    // one line in `error` when the file cannot be opened; tracing stays off then.
    bool Start(const std::filesystem::path& file, std::string* error);
    void Stop();
    bool Running() const;
    std::filesystem::path File() const;

    // A command report handed to the library; NotSent follows when the write
    // then failed.
    void Sent(std::span<const uint8_t> report);
    void NotSent();
    void Notified(const hidserv::NotificationRecord& record);

private:
    void Write(std::string_view line);

    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
};

// The trace of this process's link.
LinkTrace& ProcessLinkTrace();

}  // namespace quovex
