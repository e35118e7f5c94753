/*
 * Writes link trace lines to one file shared by the whole process. Start and Stop swap the FILE
 * handle under the mutex. The report methods first check Running(), then call Write, which takes
 * the mutex again and checks the handle again, so a Stop between the two drops the line instead of
 * writing to a closed file. Each line is written and flushed in one locked step, so lines from
 * different threads do not interleave.
 */
#include "core/device/link_trace.h"

#include <cerrno>
#include <cstring>

#include "core/base/hex_text.h"

namespace quovex {

bool LinkTrace::Start(const std::filesystem::path& file, std::string* error) {
    // The file is opened before the lock is taken, so a failed open leaves any running trace
    // untouched.
    std::FILE* opened = std::fopen(file.c_str(), "a");
    if (opened == nullptr) {
        if (error != nullptr) *error = "cannot open the trace file " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::lock_guard lock(mutex_);
    // A trace already running is closed and replaced by the new file.
    if (file_ != nullptr) std::fclose(file_);
    file_ = opened;
    path_ = file;
    return true;
}

void LinkTrace::Stop() {
    std::lock_guard lock(mutex_);
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    path_.clear();
}

bool LinkTrace::Running() const {
    std::lock_guard lock(mutex_);
    return file_ != nullptr;
}

std::filesystem::path LinkTrace::File() const {
    std::lock_guard lock(mutex_);
    return path_;
}

void LinkTrace::Sent(std::span<const uint8_t> report) {
    if (!Running()) return;
    Write("> " + HexText(report) + "\n");
}

void LinkTrace::NotSent() {
    if (!Running()) return;
    Write("! not-sent\n");
}

void LinkTrace::Notified(const hidserv::NotificationRecord& record) {
    // A record without a request has nothing to print. Records of other kinds or tags also print
    // nothing.
    if (!Running() || record.request == nullptr) return;
    const hidserv::RequestRecord& request = *record.request;
    if (record.kind == hidserv::kNotifyDeviceChange) {
        // For a device change, length_or_count holds the number of keyboards, so a count of 1
        // prints "! keyboards-1".
        Write("! keyboards-" + std::to_string(request.length_or_count) + "\n");
    } else if (record.kind == hidserv::kNotifyData && request.tag == hidserv::kControlTag && request.data != nullptr) {
        // For control data, the same field holds the byte length of `data`.
        Write("< " + HexText({request.data, request.length_or_count}) + "\n");
    } else if (record.kind == hidserv::kNotifyData && request.tag == hidserv::kEventTag &&
               request.consumer != nullptr) {
        if (const uint16_t* usage = request.consumer->UsagePointer(); usage != nullptr) {
            uint16_t code = 0;
            // The usage code is copied out byte-wise, in host byte order, and printed in decimal.
            std::memcpy(&code, usage, sizeof code);
            Write("! event-" + std::to_string(code) + "\n");
        }
    }
}

void LinkTrace::Write(std::string_view line) {
    std::lock_guard lock(mutex_);
    if (file_ == nullptr) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

LinkTrace& ProcessLinkTrace() {
    // A function-local static is built once, on first use, with thread-safe initialisation, and
    // lives until the process exits.
    static LinkTrace trace;
    return trace;
}

}  // namespace quovex
