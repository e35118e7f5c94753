// The reader of one open device node: a transport thread that sleeps in poll on
// the node and on an eventfd that Stop signals, so that it wakes only when a
// report arrives, the node goes away, or it is told to stop. Each read returns
// one whole report (hidraw keeps report boundaries).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <thread>

namespace quovex::hidserv {

class NodeReader {
public:
    using ReportHandler = std::function<void(std::span<const uint8_t>)>;
    using GoneHandler = std::function<void()>;

    NodeReader() = default;
    ~NodeReader() { Stop(); }
    NodeReader(const NodeReader&) = delete;
    NodeReader& operator=(const NodeReader&) = delete;

    // Starts reading `fd` (which stays the caller's): every report goes to
    // `on_report`; when the node fails or is unplugged `on_gone` runs once and
    // the thread ends. Both run on the reader's thread. False when no eventfd
    // could be made.
    bool Start(int fd, ReportHandler on_report, GoneHandler on_gone);
    // Wakes the thread and waits for it to end. Must not run on the reader's
    // own thread (from a handler).
    void Stop();

private:
    void Run(int fd, const ReportHandler& on_report, const GoneHandler& on_gone);

    int stop_fd_ = -1;
    std::thread thread_;
};

}  // namespace quovex::hidserv
