#include "hidserv/transport_thread.h"

#include <pthread.h>
#include <signal.h>

namespace quovex::hidserv {
namespace {
thread_local bool on_transport_thread = false;
}  // namespace

std::thread StartTransportThread(std::function<void()> body) {
    // A new thread takes its creator's signal mask: block all for the creation
    // only, so that the new thread never runs a moment with signals open.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    std::thread thread([body = std::move(body)] {
        MarkTransportThread();
        body();
    });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return thread;
}

void MarkTransportThread() { on_transport_thread = true; }
bool OnTransportThread() { return on_transport_thread; }

}  // namespace quovex::hidserv
