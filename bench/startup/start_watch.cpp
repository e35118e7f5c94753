// Starts a program and times it from outside, for bench/bench_startup.sh.
//   quovex_start_watch map PROGRAM [ARGS...]
//     Subscribes to the X server's map events on the root window, starts the
//     program, and sleeps in poll until a top-level window is mapped; then
//     prints "pid=P map_ms=M cpu_ms=C window=W" (C: the processor time of the
//     program's threads by then, from /proc/P/task/*/schedstat) and ends,
//     leaving the program running.
//   quovex_start_watch exit PROGRAM [ARGS...]
//     Starts the program and waits for its end; prints "pid=P exit_ms=M
//     cpu_ms=C status=S" (C from the program's resource usage).
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

pid_t StartProgram(char** argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        // The program's output goes where the watch's errors go: a caller
        // reading the watch's line through a pipe must not wait for the
        // program, which outlives the watch, to close it.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[0], argv);
        std::fprintf(stderr, "quovex_start_watch: cannot start %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    return pid;
}

// Processor time of every live thread of `pid`, in ms (schedstat's first field, ns).
double ThreadsProcessorMs(pid_t pid) {
    double total_ns = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream stat(task.path() / "schedstat");
        double ns = 0;
        if (stat >> ns) total_ns += ns;
    }
    return total_ns / 1e6;
}

int WatchMap(char** argv) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("quovex_start_watch: cannot connect to the X server\n", stderr);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so that the subscription is in force before the program starts.
    if (xcb_generic_error_t* error = xcb_request_check(
            connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        std::fputs("quovex_start_watch: cannot watch the root window\n", stderr);
        return 2;
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = StartProgram(argv);
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            const bool top_level = mapped && map->event == root && map->override_redirect == 0;
            const xcb_window_t window = top_level ? map->window : 0;
            std::free(event);
            if (top_level) {
                const double map_ms = MillisecondsSince(start);
                std::printf("pid=%d map_ms=%.1f cpu_ms=%.1f window=%u\n", pid, map_ms, ThreadsProcessorMs(pid), window);
                return 0;
            }
        }
        if (xcb_connection_has_error(connection)) return 2;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "quovex_start_watch: %s ended before it mapped a window\n", argv[0]);
            return 1;
        }
        if (MillisecondsSince(start) > 20000) {
            std::fprintf(stderr, "quovex_start_watch: %s mapped no window within 20 s\n", argv[0]);
            return 1;
        }
        // Woken by the X server; the time-out only looks whether the program ended.
        poll(&watched, 1, 200);
    }
}

int WatchExit(char** argv) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = StartProgram(argv);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return 2;
    const double exit_ms = MillisecondsSince(start);
    const double cpu_ms = usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
                          usage.ru_stime.tv_usec / 1e3;
    std::printf("pid=%d exit_ms=%.1f cpu_ms=%.1f status=%d\n", pid, exit_ms, cpu_ms,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "map") != 0 && std::strcmp(argv[1], "exit") != 0)) {
        std::fputs("usage: quovex_start_watch map|exit PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    return std::strcmp(argv[1], "map") == 0 ? WatchMap(argv + 2) : WatchExit(argv + 2);
}
