/*
 * Creates the named semaphores one by one and keeps the name and handle of each one that opened,
 * so that Close closes and unlinks exactly those. Create and CreateInBackground both call Close
 * first. Close, Count and the destructor join a running background creation before they touch
 * `events_`.
 */
#include "gui/app/named_events.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quovex::gui {

namespace {

// Read and write for the user only: nobody else has business with them.
constexpr mode_t kEventMode = 0600;

}  // namespace

std::string NamedEventName(int number, std::string_view prefix) {
    char digits[16];
    // "%02d" pads to two digits: 1 gives "01", 10 gives "10", and 208 stays "208".
    std::snprintf(digits, sizeof digits, "%02d", number);
    return std::string(prefix) + digits;
}

NamedEvents::~NamedEvents() { Close(); }

int NamedEvents::Create(LogSink& log) {
    Close();
    return CreateAll(log);
}

void NamedEvents::CreateInBackground(LogSink& log) {
    Close();
    // The thread holds `this` and `log` by reference, so both must outlive it. Close and the
    // destructor join it.
    creation_ = std::thread([this, &log] { CreateAll(log); });
}

void NamedEvents::WaitForCreation() {
    if (creation_.joinable()) creation_.join();
}

int NamedEvents::Count() {
    WaitForCreation();
    return static_cast<int>(events_.size());
}

int NamedEvents::CreateAll(LogSink& log) {
    int failed = 0;
    std::string first_error;
    for (int number = 1; number <= kNamedEventCount; ++number) {
        std::string name = NamedEventName(number, prefix_);
        // Not signalled at start, as the events were.
        sem_t* semaphore = sem_open(name.c_str(), O_CREAT, kEventMode, 0);
        if (semaphore == SEM_FAILED) {
            // Only the first failure's text is kept; `failed` counts all of them.
            if (failed++ == 0) first_error = name + ": " + std::strerror(errno);
            continue;
        }
        events_.push_back({std::move(name), semaphore});
    }
    if (failed > 0) {
        log.WriteLine("cannot create " + std::to_string(failed) + " of the " + std::to_string(kNamedEventCount) +
                      " named events (first: " + first_error + ")");
    }
    return static_cast<int>(events_.size());
}

void NamedEvents::Close() {
    WaitForCreation();
    for (const Event& event : events_) {
        sem_close(event.semaphore);
        // Unlinking removes the name, so the next run creates each event afresh.
        sem_unlink(event.name.c_str());
    }
    events_.clear();
}

}  // namespace quovex::gui
