// The platform calls the hidraw transport makes, behind an interface so that
// tests can drive the transport with a fake device list and fake nodes:
// listing the keyboard's collections (hidapi), opening a node, reading its
// report descriptor, and watching for nodes that come and go (udev). Reports are
// read and written by the transport itself on the node's file descriptor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quovex::hidserv {

// One top-level collection of an attached device, as hidapi enumerates it.
// Collections of one interface share a device node (path); the nodes of one
// USB device share a device key.
struct HidCollectionInfo {
    std::string path;
    uint16_t usage_page = 0;
    uint16_t usage = 0;
    int interface_number = -1;
    std::string device_key;  // the USB device's sysfs path; empty when unknown
};

// Tells when device nodes were added, removed or changed: its descriptor
// becomes readable; Drain takes what arrived and makes it unreadable again.
class NodeMonitor {
public:
    virtual ~NodeMonitor() = default;
    virtual int Fd() const = 0;
    virtual void Drain() = 0;
};

class HidApi {
public:
    virtual ~HidApi() = default;

    virtual bool Init() = 0;
    virtual void Exit() = 0;
    virtual std::vector<HidCollectionInfo> Enumerate(uint16_t vendor_id, uint16_t product_id) = 0;
    // Opens the node for reading and writing: a file descriptor, or -1 with the
    // errno of the failed open in *error_number (EACCES or EPERM when the user
    // may not open the node).
    virtual int Open(const std::string& path, int* error_number) = 0;
    virtual void Close(int fd) = 0;
    // The node's report descriptor; false with an errno when it cannot be read.
    virtual bool ReadDescriptor(int fd, std::vector<uint8_t>* descriptor, int* error_number) = 0;
    // A monitor of hidraw nodes; null, with a reason, when none can be made.
    virtual std::unique_ptr<NodeMonitor> WatchNodes(std::string* error) = 0;
};

// hidapi's hidraw backend for the listing, the kernel's hidraw nodes for the
// rest, udev for the monitor.
class SystemHidApi final : public HidApi {
public:
    bool Init() override;
    void Exit() override;
    std::vector<HidCollectionInfo> Enumerate(uint16_t vendor_id, uint16_t product_id) override;
    int Open(const std::string& path, int* error_number) override;
    void Close(int fd) override;
    bool ReadDescriptor(int fd, std::vector<uint8_t>* descriptor, int* error_number) override;
    std::unique_ptr<NodeMonitor> WatchNodes(std::string* error) override;
};

}  // namespace quovex::hidserv
