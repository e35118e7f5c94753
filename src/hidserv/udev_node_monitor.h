// Watches the hidraw subsystem through udev. udev broadcasts a node's "add"
// only after its rules ran, so by then the node's owner, mode and access lists
// are final and an open that fails is not a race with the rules.
#pragma once

#include <memory>
#include <string>

#include "hidserv/hid_api.h"

struct udev;
struct udev_monitor;

namespace quovex::hidserv {

class UdevNodeMonitor final : public NodeMonitor {
public:
    // Null, with a reason, when udev cannot be reached.
    static std::unique_ptr<UdevNodeMonitor> Create(std::string* error);
    ~UdevNodeMonitor() override;
    UdevNodeMonitor(const UdevNodeMonitor&) = delete;
    UdevNodeMonitor& operator=(const UdevNodeMonitor&) = delete;

    int Fd() const override;
    void Drain() override;

private:
    UdevNodeMonitor(udev* context, udev_monitor* monitor) : context_(context), monitor_(monitor) {}

    udev* context_;
    udev_monitor* monitor_;
};

}  // namespace quovex::hidserv
