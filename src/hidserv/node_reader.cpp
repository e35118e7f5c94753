#include "hidserv/node_reader.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "hidserv/transport_thread.h"

namespace quovex::hidserv {
namespace {

// The largest report hidraw hands out (the kernel's HID_MAX_BUFFER_SIZE); a
// read into a smaller buffer would cut a longer report.
constexpr size_t kMaxReportSize = 16384;

}  // namespace

bool NodeReader::Start(int fd, ReportHandler on_report, GoneHandler on_gone) {
    Stop();
    stop_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stop_fd_ < 0) return false;
    thread_ = StartTransportThread(
        [this, fd, on_report = std::move(on_report), on_gone = std::move(on_gone)] { Run(fd, on_report, on_gone); });
    return true;
}

void NodeReader::Stop() {
    if (thread_.joinable()) {
        const uint64_t one = 1;
        // An eventfd write of 1 cannot fail short of an overflow, which one write cannot reach.
        [[maybe_unused]] const ssize_t written = write(stop_fd_, &one, sizeof one);
        thread_.join();
    }
    if (stop_fd_ >= 0) close(stop_fd_);
    stop_fd_ = -1;
}

void NodeReader::Run(int fd, const ReportHandler& on_report, const GoneHandler& on_gone) {
    std::vector<uint8_t> buffer(kMaxReportSize);
    pollfd watched[2] = {{fd, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
    for (;;) {
        // No time-out: the thread sleeps until something happens.
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;  // signals are blocked here; kept for safety
            on_gone();
            return;
        }
        if (watched[1].revents != 0) return;
        const short node_events = watched[0].revents;
        if ((node_events & POLLIN) != 0) {
            const ssize_t length = read(fd, buffer.data(), buffer.size());
            if (length > 0) {
                on_report({buffer.data(), static_cast<size_t>(length)});
                continue;
            }
            if (length < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // 0 or an error (ENODEV, EIO): the keyboard is gone.
            on_gone();
            return;
        }
        // hidraw signals an unplugged device with POLLHUP and POLLERR.
        if ((node_events & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            on_gone();
            return;
        }
    }
}

}  // namespace quovex::hidserv
