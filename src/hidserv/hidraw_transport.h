// The hidraw transport: the real keyboard through its hidraw device nodes.
//
// The keyboard (0C45:5004) shows several top-level collections on more than one
// USB interface, one device node per interface. hidapi lists the collections;
// the transport opens the nodes of the first keyboard listed that carry the
// consumer (event), vendor (control) or LED (status) collection, reads each
// node's report descriptor, and serves the keyboard only when the reports the
// protocol needs are there with the right ids and sizes (keyboard_reports.h):
//   - each open node has a reader thread (node_reader.h) that sleeps until a
//     report arrives; every report is routed by its report id, since hidraw
//     hands each handle all the reports of its interface;
//   - writes go out on the same descriptor, serialised per node;
//   - a presence thread sleeps on a udev monitor of the hidraw nodes and lists
//     the keyboards again when a node comes, goes or changes, or a reader saw
//     its node fail. No thread wakes while nothing happens.
// A keyboard counts only once all its nodes are open; the count is announced
// whenever the keyboard served changes. An open refused for permission is
// retried quietly while udev may still be applying the access rules, then
// reported (TransportSink::OnAccessRefused, and the error report).
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "hidserv/hid_api.h"
#include "hidserv/keyboard_reports.h"
#include "hidserv/node_reader.h"
#include "hidserv/report_descriptor.h"
#include "hidserv/report_trace.h"
#include "hidserv/transport.h"

namespace quovex::hidserv {

struct HidrawOptions {
    // Watch for nodes that come and go; without it no presence thread runs
    // (tests then call Rescan themselves).
    bool watch_nodes = true;
    // An open refused for permission is retried every `access_retry` and
    // reported once it has been refused for `access_grace`.
    std::chrono::milliseconds access_grace{2000};
    std::chrono::milliseconds access_retry{250};
    std::string trace_path;
    // Where errors a user must see go; standard error when empty.
    std::function<void(const std::string&)> report_error;
};

class HidrawTransport final : public Transport {
public:
    HidrawTransport(HidApi& api, HidrawOptions options);
    ~HidrawTransport() override { Stop(); }
    HidrawTransport(const HidrawTransport&) = delete;
    HidrawTransport& operator=(const HidrawTransport&) = delete;

    // Initialises hidapi (failing only when that fails), opens the keyboard's
    // nodes if it is attached, starts the presence thread.
    bool Start(TransportSink& sink, std::string* error) override;
    void Stop() override;
    uint32_t DeviceCount() override { return count_.load(); }
    bool WriteCommand(std::span<const uint8_t> report) override;
    bool WriteStatus(std::span<const uint8_t> status) override;
    void TraceNote(std::string_view word) override { trace_.Note(word); }

    // Lists the keyboards now: opens the nodes of a keyboard that appeared,
    // closes those of one that went away or failed, retries and reports opens
    // refused for permission, and announces a change of the keyboard served.
    void Rescan();
    // Input reports dropped since Start because they belong to none of the channels.
    uint64_t DroppedReports() const { return dropped_.load(); }

private:
    struct Node {
        std::string path;
        int fd = -1;
        ReportDescriptor descriptor;
        NodeRoles roles;
        NodeReader reader;
        std::mutex write_mutex;  // one write at a time on the descriptor
        std::atomic<bool> failed{false};
    };
    struct RefusedOpen {
        int error_number;
        std::chrono::steady_clock::time_point since;
        bool reported = false;
    };

    // Opens `path` and reads its descriptor; null when either fails. A failure
    // other than a refused permission is put in *problem.
    std::unique_ptr<Node> OpenNode(const std::string& path, std::string* problem);
    void CloseNode(std::unique_ptr<Node> node);
    void HandleReport(const Node& node, std::span<const uint8_t> report);
    void ReportRefusedOpens();
    void Announce(uint32_t count);
    void PresenceLoop();
    void Wake();
    bool Write(bool NodeRoles::*role, std::span<const uint8_t> bytes);
    void ReportError(const std::string& message);

    HidApi& api_;
    const HidrawOptions options_;
    TransportSink* sink_ = nullptr;
    bool running_ = false;  // changed only by Start and Stop
    std::atomic<uint32_t> count_{0};
    std::atomic<uint64_t> dropped_{0};
    ReportTrace trace_;

    // Held shared while a node is used for writing, exclusively to add or remove one.
    std::shared_mutex nodes_mutex_;
    std::vector<std::unique_ptr<Node>> nodes_;

    // Presence state, changed only under rescan_mutex_ (one rescan at a time).
    std::mutex rescan_mutex_;
    std::map<std::string, RefusedOpen> refused_opens_;  // by node path
    std::set<std::string> refused_keyboards_;           // keyboards whose reports are wrong, reported once
    std::string served_;                                // the usable keyboard and its nodes; empty for none
    std::atomic<bool> retrying_{false};                 // a refused open waits for its retry

    std::unique_ptr<NodeMonitor> monitor_;
    int wake_fd_ = -1;  // eventfd: stop, or a reader saw its node fail
    std::atomic<bool> stopping_{false};
    std::thread presence_;
};

}  // namespace quovex::hidserv
