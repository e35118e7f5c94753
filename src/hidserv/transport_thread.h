// The threads a transport runs. They block every signal that can be blocked, so
// that a signal meant for the program (a timer, a child ending, a terminal
// resize) never interrupts a wait on a device node and is never taken for an
// unplug; the kernel then delivers it to a thread of the program. They are
// marked, so that calls that would wait for them (End) can refuse when made
// from one of them, from inside a callback.
#pragma once

#include <functional>
#include <thread>

namespace quovex::hidserv {

// Starts `body` on a new thread with every signal blocked and the mark set.
std::thread StartTransportThread(std::function<void()> body);

void MarkTransportThread();
bool OnTransportThread();

}  // namespace quovex::hidserv
