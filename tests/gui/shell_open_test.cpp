// The link address comes from a user-editable skin file: only web addresses
// and pages of the program's own help folder may reach the desktop's opener,
// never a program, another local file or a script.
#include <gtest/gtest.h>

#include <vector>

#include "gui/app/shell_open.h"
#include "support/temporary_folder.h"

namespace quovex::gui {
namespace {

TEST(ShellOpenTest, TheLinkLeadsToWebAddressesAndHelpPagesOnly) {
    test_support::TemporaryFolder folder;
    const std::filesystem::path program = folder.Path();
    std::filesystem::create_directories(program / "Help");
    test_support::WriteText(program / "Help" / "index.html", "<html></html>");
    test_support::WriteText(program / "Help" / "run.sh", "#!/bin/sh\n");
    test_support::WriteText(program / "page.html", "<html></html>");
    const QString help_page =
        QUrl::fromLocalFile(QString::fromStdString((program / "Help/index.html").string())).toString();

    const struct {
        const char* link;
        QString target;  // empty: the link leads nowhere
        // clang-format off
    } cases[] = {
        {"https://linux-hardware.org/?id=usb:0c45-5004", QStringLiteral("https://linux-hardware.org/?id=usb:0c45-5004")},
        {"http://example.com", QStringLiteral("http://example.com")},
        {"Help/index.html", help_page},
        {"Help/missing.html", {}},
        {"Help/run.sh", {}},
        {"Help/../page.html", {}},
        {"page.html", {}},
        {"https://", {}},
        {"file:///etc/passwd", {}},
        {"/usr/bin/xterm", {}},
        {"xterm -e sh", {}},
        {"javascript:alert(1)", {}},
        {"ftp://example.com", {}},
        {"", {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(LinkTarget(QString::fromUtf8(c.link), program).toString(), c.target) << c.link;
    }

    std::vector<QUrl> opened;
    const UrlOpener record = [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    EXPECT_FALSE(OpenLink(QStringLiteral("/usr/bin/xterm"), program, record));
    EXPECT_TRUE(opened.empty()) << "nothing is opened";
    EXPECT_TRUE(OpenHelpPage(program / "Help", record));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), help_page);
    EXPECT_FALSE(OpenHelpPage(program / "NoHelp", record));
}

}  // namespace
}  // namespace quovex::gui
