/*
 * Implements SystemHidApi on Linux. hidapi lists the keyboard's collections, and each node is then
 * opened as a raw hidraw file descriptor, whose report descriptor is read with two ioctls.
 * Enumeration adds to each collection the sysfs path of its USB device, which groups the nodes of
 * one keyboard.
 */
#include <fcntl.h>
#include <hidapi.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "hidserv/hid_api.h"
#include "hidserv/udev_node_monitor.h"

namespace quovex::hidserv {
namespace {

// The USB device a hidraw node belongs to: /sys/class/hidraw/<node>/device is
// the HID device, its parent the USB interface, and the interface's parent the
// USB device, which all the keyboard's nodes share.
std::string UsbDeviceOf(const std::string& node_path) {
    const size_t slash = node_path.rfind('/');
    // Example: "/dev/hidraw3" gives "hidraw3" and the link
    // "/sys/class/hidraw/hidraw3/device/../..". realpath follows the symlinks and the two parent
    // steps, and any failure, such as a node that has gone, yields an empty string.
    const std::string name = node_path.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::string link = "/sys/class/hidraw/" + name + "/device/../..";
    char resolved[PATH_MAX];
    return realpath(link.c_str(), resolved) != nullptr ? resolved : "";
}

}  // namespace

bool SystemHidApi::Init() { return hid_init() == 0; }

void SystemHidApi::Exit() { hid_exit(); }

std::vector<HidCollectionInfo> SystemHidApi::Enumerate(uint16_t vendor_id, uint16_t product_id) {
    std::vector<HidCollectionInfo> found;
    hid_device_info* list = hid_enumerate(vendor_id, product_id);
    for (const hid_device_info* info = list; info != nullptr; info = info->next) {
        // Strings are copied here because hid_free_enumeration frees the list afterwards. A null
        // path becomes an empty string.
        const std::string path = info->path != nullptr ? info->path : "";
        found.push_back({path, info->usage_page, info->usage, info->interface_number, UsbDeviceOf(path)});
    }
    hid_free_enumeration(list);
    return found;
}

int SystemHidApi::Open(const std::string& path, int* error_number) {
    // Opened for reading and writing, and closed on exec so that child processes do not inherit
    // the node.
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && error_number != nullptr) *error_number = errno;
    return fd;
}

void SystemHidApi::Close(int fd) { close(fd); }

bool SystemHidApi::ReadDescriptor(int fd, std::vector<uint8_t>* descriptor, int* error_number) {
    int size = 0;
    hidraw_report_descriptor read{};
    // The size is asked first because HIDIOCGRDESC copies read.size bytes into the fixed value
    // array, which holds at most HID_MAX_DESCRIPTOR_SIZE.
    if (ioctl(fd, HIDIOCGRDESCSIZE, &size) < 0) {
        *error_number = errno;
        return false;
    }
    if (size < 0 || size > HID_MAX_DESCRIPTOR_SIZE) {
        *error_number = EINVAL;
        return false;
    }
    read.size = static_cast<uint32_t>(size);
    if (ioctl(fd, HIDIOCGRDESC, &read) < 0) {
        *error_number = errno;
        return false;
    }
    descriptor->assign(read.value, read.value + read.size);
    return true;
}

std::unique_ptr<NodeMonitor> SystemHidApi::WatchNodes(std::string* error) { return UdevNodeMonitor::Create(error); }

}  // namespace quovex::hidserv
