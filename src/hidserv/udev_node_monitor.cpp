#include "hidserv/udev_node_monitor.h"

#include <libudev.h>

namespace quovex::hidserv {

std::unique_ptr<UdevNodeMonitor> UdevNodeMonitor::Create(std::string* error) {
    udev* context = udev_new();
    if (context == nullptr) {
        if (error != nullptr) *error = "udev is not available";
        return nullptr;
    }
    udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
    if (monitor == nullptr || udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        if (monitor != nullptr) udev_monitor_unref(monitor);
        udev_unref(context);
        if (error != nullptr) *error = "cannot listen to udev for keyboards that come and go";
        return nullptr;
    }
    return std::unique_ptr<UdevNodeMonitor>(new UdevNodeMonitor(context, monitor));
}

UdevNodeMonitor::~UdevNodeMonitor() {
    udev_monitor_unref(monitor_);
    udev_unref(context_);
}

int UdevNodeMonitor::Fd() const { return udev_monitor_get_fd(monitor_); }

void UdevNodeMonitor::Drain() {
    // The monitor's socket does not block: take every queued event. Which node
    // and which action do not matter; the caller lists the keyboards again.
    while (udev_device* device = udev_monitor_receive_device(monitor_)) udev_device_unref(device);
}

}  // namespace quovex::hidserv
