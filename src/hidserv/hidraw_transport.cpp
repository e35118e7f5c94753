#include "hidserv/hidraw_transport.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "hidserv/diagnostics.h"
#include "hidserv/hidserv_abi.h"
#include "hidserv/transport_thread.h"
#include "sim/hex.h"
#include "wire/event_report.h"

namespace quovex::hidserv {
namespace {

constexpr Collection kServedCollections[] = {kEventCollection, kControlCollection, kStatusCollection};

bool IsServed(const HidCollectionInfo& info) {
    return std::any_of(std::begin(kServedCollections), std::end(kServedCollections),
                       [&](Collection c) { return info.usage_page == c.usage_page && info.usage == c.usage; });
}

// One keyboard of the listing: its USB device and the nodes that carry a
// collection the transport uses (its boot keyboard node is left alone).
struct ListedKeyboard {
    std::string key;
    std::vector<std::string> paths;
};

// The keyboards of a listing, in its order. hidapi lists one entry per
// collection, so a keyboard appears several times; without a device key (a node
// whose USB device is unknown) each node stands for itself.
std::vector<ListedKeyboard> DistinctKeyboards(const std::vector<HidCollectionInfo>& listed) {
    std::vector<ListedKeyboard> keyboards;
    for (const HidCollectionInfo& info : listed) {
        const std::string key = info.device_key.empty() ? info.path : info.device_key;
        auto it = std::find_if(keyboards.begin(), keyboards.end(),
                               [&](const ListedKeyboard& keyboard) { return keyboard.key == key; });
        if (it == keyboards.end()) it = keyboards.insert(keyboards.end(), {key, {}});
        if (IsServed(info) && std::find(it->paths.begin(), it->paths.end(), info.path) == it->paths.end()) {
            it->paths.push_back(info.path);
        }
    }
    std::erase_if(keyboards, [](const ListedKeyboard& keyboard) { return keyboard.paths.empty(); });
    return keyboards;
}

bool IsPermissionError(int error_number) { return error_number == EACCES || error_number == EPERM; }

}  // namespace

HidrawTransport::HidrawTransport(HidApi& api, HidrawOptions options) : api_(api), options_(std::move(options)) {}

bool HidrawTransport::Start(TransportSink& sink, std::string* error) {
    if (running_) {
        if (error != nullptr) *error = "the hidraw transport is already running";
        return false;
    }
    if (!api_.Init()) {
        if (error != nullptr) *error = "hidapi could not be initialised";
        return false;
    }
    std::string trace_error;
    if (!trace_.Open(options_.trace_path, &trace_error)) ReportError(trace_error);

    sink_ = &sink;
    running_ = true;
    dropped_ = 0;
    if (options_.watch_nodes) {
        // Watching starts before the first listing, so that no node that comes
        // in between is missed.
        std::string monitor_error;
        monitor_ = api_.WatchNodes(&monitor_error);
        if (monitor_ == nullptr) {
            ReportError(monitor_error + "; a keyboard plugged in later is found only when the program starts again");
        }
        wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    Rescan();
    if (wake_fd_ >= 0) {
        stopping_ = false;
        presence_ = StartTransportThread([this] { PresenceLoop(); });
    }
    return true;
}

void HidrawTransport::Stop() {
    if (!running_) return;
    if (presence_.joinable()) {
        stopping_ = true;
        Wake();
        presence_.join();
    }
    std::vector<std::unique_ptr<Node>> nodes;
    {
        std::unique_lock lock(nodes_mutex_);
        nodes.swap(nodes_);
    }
    for (auto& node : nodes) CloseNode(std::move(node));
    count_ = 0;
    {
        std::lock_guard lock(rescan_mutex_);
        refused_opens_.clear();
        refused_keyboards_.clear();
        served_.clear();
        retrying_ = false;
    }
    monitor_.reset();
    if (wake_fd_ >= 0) close(wake_fd_);
    wake_fd_ = -1;
    api_.Exit();
    trace_.Close();
    sink_ = nullptr;
    running_ = false;
}

void HidrawTransport::Rescan() {
    std::lock_guard rescan_lock(rescan_mutex_);
    const std::vector<ListedKeyboard> keyboards = DistinctKeyboards(api_.Enumerate(kVendorId, kProductId));
    // Only the first keyboard is served; a keyboard refused for its reports
    // stays refused until it is unplugged.
    std::erase_if(refused_keyboards_, [&](const std::string& key) {
        return std::none_of(keyboards.begin(), keyboards.end(),
                            [&](const ListedKeyboard& keyboard) { return keyboard.key == key; });
    });
    const ListedKeyboard* keyboard = nullptr;
    if (!keyboards.empty() && refused_keyboards_.count(keyboards.front().key) == 0) keyboard = &keyboards.front();
    std::set<std::string> wanted;
    if (keyboard != nullptr) wanted.insert(keyboard->paths.begin(), keyboard->paths.end());

    // Close what went away or failed; keep the rest open.
    std::vector<std::unique_ptr<Node>> closing;
    {
        std::unique_lock lock(nodes_mutex_);
        for (auto it = nodes_.begin(); it != nodes_.end();) {
            if (wanted.count((*it)->path) > 0 && !(*it)->failed) {
                wanted.erase((*it)->path);  // already open
                ++it;
            } else {
                closing.push_back(std::move(*it));
                it = nodes_.erase(it);
            }
        }
    }
    for (auto& node : closing) CloseNode(std::move(node));

    std::string problem;
    for (const std::string& path : wanted) {
        std::unique_ptr<Node> node = OpenNode(path, &problem);
        if (node == nullptr) continue;
        std::unique_lock lock(nodes_mutex_);
        nodes_.push_back(std::move(node));
    }
    // A refusal of a node that is no longer wanted is forgotten: a keyboard
    // plugged in again gets its quiet retries again.
    std::erase_if(refused_opens_, [&](const auto& entry) {
        return keyboard == nullptr ||
               std::find(keyboard->paths.begin(), keyboard->paths.end(), entry.first) == keyboard->paths.end();
    });
    ReportRefusedOpens();

    // The keyboard is usable once all its nodes are open and carry the reports we need.
    std::string served;
    if (keyboard != nullptr && problem.empty()) {
        std::vector<NodeDescriptor> descriptors;
        {
            std::shared_lock lock(nodes_mutex_);
            for (const auto& node : nodes_) descriptors.push_back({node->path, node->descriptor});
        }
        if (descriptors.size() == keyboard->paths.size()) {
            if (const std::optional<std::string> wrong = CheckKeyboardReports(descriptors)) {
                problem = *wrong;
            } else {
                served = keyboard->key;
                for (const NodeDescriptor& node : descriptors) served += " " + node.path;
            }
        }
    }
    if (!problem.empty()) {
        // Refused: its nodes are closed, and nothing is written to a keyboard
        // whose reports are not the ones the commands are made of.
        refused_keyboards_.insert(keyboard->key);
        ReportError("the keyboard is not used: " + problem);
        std::vector<std::unique_ptr<Node>> refused;
        {
            std::unique_lock lock(nodes_mutex_);
            refused.swap(nodes_);
        }
        for (auto& node : refused) CloseNode(std::move(node));
    }

    if (served != served_) {
        // Another keyboard, or the same one on new nodes: the program sees it go
        // and come back, so that it reads the keyboard again.
        const bool replaced = !served_.empty() && !served.empty();
        served_ = served;
        if (replaced) Announce(0);
        Announce(served.empty() ? 0 : 1);
    }
}

std::unique_ptr<HidrawTransport::Node> HidrawTransport::OpenNode(const std::string& path, std::string* problem) {
    int error_number = 0;
    const int fd = api_.Open(path, &error_number);
    if (fd < 0) {
        if (IsPermissionError(error_number)) {
            refused_opens_.try_emplace(path, RefusedOpen{error_number, std::chrono::steady_clock::now()});
        } else {
            // Usually a node that vanished between listing and opening: the keyboard was unplugged.
            Diagnose(DiagnosticLevel::kNote, "cannot open " + path + ": " + std::strerror(error_number));
        }
        return nullptr;
    }
    refused_opens_.erase(path);

    std::vector<uint8_t> bytes;
    std::string parse_error;
    std::optional<ReportDescriptor> descriptor;
    if (!api_.ReadDescriptor(fd, &bytes, &error_number)) {
        parse_error = std::string("cannot read its report descriptor: ") + std::strerror(error_number);
    } else {
        descriptor = ParseReportDescriptor(bytes, &parse_error);
    }
    if (!descriptor) {
        api_.Close(fd);
        if (problem->empty()) *problem = path + ": " + parse_error;
        return nullptr;
    }

    auto node = std::make_unique<Node>();
    node->path = path;
    node->fd = fd;
    node->descriptor = std::move(*descriptor);
    node->roles = RolesOf(node->descriptor);
    Node& reading = *node;
    const bool reading_started = node->reader.Start(
        fd, [this, &reading](std::span<const uint8_t> report) { HandleReport(reading, report); },
        [this, &reading] {
            reading.failed = true;
            Wake();
        });
    if (!reading_started) {
        api_.Close(fd);
        if (problem->empty()) *problem = path + ": cannot start its reader: " + std::strerror(errno);
        return nullptr;
    }
    return node;
}

void HidrawTransport::CloseNode(std::unique_ptr<Node> node) {
    node->reader.Stop();
    api_.Close(node->fd);
}

void HidrawTransport::HandleReport(const Node& node, std::span<const uint8_t> report) {
    const std::optional<InputChannel> channel = RouteInputReport(node.descriptor, report);
    if (!channel) {
        // Key presses, system control, LED reports: the interface's other collections.
        const uint64_t dropped = ++dropped_;
        trace_.Note("dropped-" + std::to_string(report.empty() ? 0 : report[0]) + " (" + std::to_string(dropped) +
                    " in all)");
        return;
    }
    if (*channel == InputChannel::kControl) {
        trace_.FromKeyboard(report);
    } else {
        trace_.Note("event-" + std::to_string(EventCodeOf(report).value_or(0)));
    }
    sink_->OnInputReport(*channel, report);
}

void HidrawTransport::ReportRefusedOpens() {
    const auto now = std::chrono::steady_clock::now();
    bool retrying = false;
    for (auto& [path, refused] : refused_opens_) {
        if (refused.reported) continue;
        if (now - refused.since < options_.access_grace) {
            retrying = true;
            continue;
        }
        refused.reported = true;
        ReportError("cannot open " + path + " (a node of the keyboard): " + std::strerror(refused.error_number) +
                    ". A udev rule is needed to let your user use the keyboard, for example in "
                    "/etc/udev/rules.d/70-quovex.rules: SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"0c45\", "
                    "ATTRS{idProduct}==\"5004\", TAG+=\"uaccess\" (then run \"udevadm control --reload\" "
                    "and plug the keyboard in again)");
        if (sink_ != nullptr) sink_->OnAccessRefused(path, refused.error_number);
    }
    retrying_ = retrying;
}

void HidrawTransport::Announce(uint32_t count) {
    // Set before the program hears of it, so that it may send commands at once.
    count_ = count;
    trace_.Note(count > 0 ? "attach" : "detach");
    if (sink_ != nullptr) sink_->OnDeviceCountChanged(count);
}

void HidrawTransport::PresenceLoop() {
    pollfd watched[2] = {{monitor_ != nullptr ? monitor_->Fd() : -1, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    for (;;) {
        // Asleep until udev or a reader says something, or a refused open is due
        // for its next try.
        const int timeout = retrying_ ? static_cast<int>(options_.access_retry.count()) : -1;
        if (poll(watched, 2, timeout) < 0 && errno != EINTR) {
            ReportError(std::string("waiting for keyboards failed: ") + std::strerror(errno));
            return;
        }
        if (watched[1].revents != 0) {
            uint64_t wakes = 0;
            [[maybe_unused]] const ssize_t taken = read(wake_fd_, &wakes, sizeof wakes);
            if (stopping_) return;
        }
        if (watched[0].revents != 0) monitor_->Drain();
        Rescan();
    }
}

void HidrawTransport::Wake() {
    if (wake_fd_ < 0) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wake_fd_, &one, sizeof one);
}

bool HidrawTransport::WriteCommand(std::span<const uint8_t> report) {
    trace_.ToKeyboard(report);
    return Write(&NodeRoles::control, report);
}

bool HidrawTransport::WriteStatus(std::span<const uint8_t> status) {
    const bool written = Write(&NodeRoles::status, status);
    if (written) trace_.Note("status-" + std::string(sim::ToHex(status)));
    return written;
}

bool HidrawTransport::Write(bool NodeRoles::*role, std::span<const uint8_t> bytes) {
    if (count_ == 0) return false;  // no keyboard, or one not (yet) usable
    std::shared_lock lock(nodes_mutex_);
    for (const auto& node : nodes_) {
        if (!(node->roles.*role) || node->failed) continue;
        std::lock_guard write_lock(node->write_mutex);
        // hidraw takes a report in one write (byte 0 its id) or fails it whole;
        // a keyboard pulled out meanwhile fails it with ENODEV or EIO.
        ssize_t written;
        do {
            written = write(node->fd, bytes.data(), bytes.size());
        } while (written < 0 && errno == EINTR);
        return written == static_cast<ssize_t>(bytes.size());
    }
    return false;
}

void HidrawTransport::ReportError(const std::string& message) {
    if (options_.report_error) {
        options_.report_error(message);
    } else {
        Diagnose(DiagnosticLevel::kError, message);
    }
}

}  // namespace quovex::hidserv
