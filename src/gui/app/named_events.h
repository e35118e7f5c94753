// The program's 208 named events, "/Quovex_Event_Main_01" to
// "/Quovex_Event_Main_208": POSIX named semaphores created at start and
// removed at exit, so that a program outside Quovex may look for them by
// name. Nothing in Quovex waits on them or signals them. A failure to create
// them is told to the log and start-up goes on.
#pragma once

#include <semaphore.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/base/log_sink.h"

namespace quovex::gui {

inline constexpr int kNamedEventCount = 208;

inline constexpr std::string_view kNamedEventPrefix = "/Quovex_Event_Main_";

// The prefix followed by the number 1..208 in at least two digits.
std::string NamedEventName(int number, std::string_view prefix = kNamedEventPrefix);

class NamedEvents {
public:
    // `prefix`: the program's own unless a test needs names of its own.
    explicit NamedEvents(std::string_view prefix = kNamedEventPrefix) : prefix_(prefix) {}
    ~NamedEvents();  // Close
    NamedEvents(const NamedEvents&) = delete;
    NamedEvents& operator=(const NamedEvents&) = delete;

    // Creates (or opens, when a crashed run left them) every event; the ones
    // that cannot be made are named in one log line. Returns how many exist.
    int Create(LogSink& log);
    // Create's work on a thread of its own, for the window's start: the 208
    // semaphores take several milliseconds, and nothing the window shows
    // waits for them. `log` must take lines from any thread and outlive the
    // creation; every other call waits for it to finish first.
    void CreateInBackground(LogSink& log);
    // Closes and removes every event created. Safe to call twice.
    void Close();

    // How many exist, once a creation in the background has finished.
    int Count();

private:
    struct Event {
        std::string name;
        sem_t* semaphore;
    };
    int CreateAll(LogSink& log);
    void WaitForCreation();

    std::string prefix_;
    std::vector<Event> events_;
    std::thread creation_;  // while it runs, only it touches events_
};

}  // namespace quovex::gui
