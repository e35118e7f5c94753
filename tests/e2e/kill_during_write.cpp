// Runs a program and kills it with SIGKILL in the middle of its file writes:
// it watches the given folders (inotify) and, at each file the program
// creates, writes or renames there, decides with a seeded coin whether to
// kill now, a random number of microseconds later. Used by
// scripts/kill_trials.sh to aim its kills at the moments that matter, which
// a kill at a random time after the start seldom hits.
//
//   kill_during_write SEED CHANCE_PERCENT MAX_DELAY_US FOLDER... -- PROGRAM ARGUMENT...
//
// Prints one line: "killed at event N (NAME) after D us" or "ended by itself";
// the program's standard output goes to standard error.
// Exits 0 either way, 2 on a wrong command line, 1 when it cannot start.
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: kill_during_write SEED CHANCE_PERCENT MAX_DELAY_US FOLDER... -- PROGRAM ARGUMENT...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) return Usage();
    const unsigned long seed = std::strtoul(argv[1], nullptr, 10);
    const int chance = std::atoi(argv[2]);
    const int max_delay_us = std::atoi(argv[3]);
    int separator = 4;
    while (separator < argc && std::strcmp(argv[separator], "--") != 0) ++separator;
    if (separator + 1 >= argc) return Usage();

    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0) {
        std::perror("inotify_init1");
        return 1;
    }
    for (int i = 4; i < separator; ++i) {
        if (inotify_add_watch(watch, argv[i], IN_CREATE | IN_MODIFY | IN_MOVED_TO) < 0) {
            std::fprintf(stderr, "kill_during_write: cannot watch %s: %s\n", argv[i], std::strerror(errno));
            return 1;
        }
    }

    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    if (child == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);  // standard output carries only this helper's line
        execvp(argv[separator + 1], argv + separator + 1);
        std::perror("execvp");
        _exit(127);
    }

    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> delay(0, max_delay_us);
    int events = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::printf("ended by itself\n");
            return 0;
        }
        pollfd ready{watch, POLLIN, 0};
        if (poll(&ready, 1, 5) <= 0) continue;
        const ssize_t length = read(watch, buffer, sizeof buffer);
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            ++events;
            if (percent(random) >= chance) continue;
            const int wait_us = delay(random);
            std::this_thread::sleep_for(std::chrono::microseconds(wait_us));
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            std::printf("killed at event %d (%s) after %d us\n", events, event->len > 0 ? event->name : "?", wait_us);
            return 0;
        }
    }
}
