// The link address comes from a user-editable skin file: only web addresses
// may reach the desktop's opener, never a program, a local file or a script.
#include <gtest/gtest.h>

#include "app/shell_open.h"

namespace quovex::gui {
namespace {

TEST(ShellOpenTest, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses) {
    const struct {
        const char* address;
        bool web;
    } cases[] = {
        {"https://linux-hardware.org/?id=usb:0c45-5004", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/path", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"xterm -e sh", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWebAddress(QString::fromUtf8(c.address)), c.web) << c.address;
    EXPECT_FALSE(OpenWebAddress(QStringLiteral("/usr/bin/xterm"))) << "nothing is opened";
}

}  // namespace
}  // namespace quovex::gui
