/*
 * Builds the About box in its constructor. The icon sits on the left; beside it is a column with
 * the name and version, two language-file texts and the link. One OK button closes the box. The
 * link label becomes a clickable rich-text link only when LinkTarget turns the skin's address into
 * a valid, non-empty URL, and clicking it hands that URL to the caller's opener. Control exposes
 * the three text labels by about_control id.
 */
#include "gui/app/about_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/base/text_table.h"
#include "gui/app/main_window_ids.h"
#include "gui/app/shell_open.h"
#include "gui/skin/app_icons.h"

namespace quovex::gui {

namespace {

constexpr int kIconSize = 64;
// The skin's dark face and light text, with the link in the skin's accent.
constexpr char kAboutStyle[] =
    "QDialog { background: #1b1e25; }"
    "QLabel { color: #e4e4e4; }"
    "QPushButton { background: #262a33; color: #e4e4e4; border: 1px solid #3a404c; padding: 4px 18px; }"
    "QPushButton:hover { background: #2f6db5; }";
constexpr int kTextWidth = 320;

QString TextOf(const std::filesystem::path& language_file, std::string_view key) {
    return QString::fromStdString(ReadText(language_file, key));
}

}  // namespace

CAboutDlg::CAboutDlg(const std::filesystem::path& language_file, const QString& link,
                     const std::filesystem::path& program_folder, UrlOpener open)
    : QDialog(nullptr), description_(new QLabel(this)), copyright_(new QLabel(this)), link_(new QLabel(this)) {
    // With no parent and WA_DeleteOnClose, closing the box deletes it, so no pointer to it may be
    // used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QString::fromLatin1(kAboutStyle));
    setWindowTitle(TextOf(language_file, "MENU_3").trimmed());
    setWindowIcon(AppIcon(AppIconKind::kNoKeyboard));

    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcon(AppIconKind::kNoKeyboard).pixmap(kIconSize, kIconSize));
    icon->setAlignment(Qt::AlignTop);
    auto* name = new QLabel(QStringLiteral("<b>Quovex</b> %1").arg(QStringLiteral(QUOVEX_VERSION)), this);

    description_->setText(TextOf(language_file, "GUANYU_JIESHAO"));
    description_->setWordWrap(true);
    description_->setMinimumWidth(kTextWidth);
    copyright_->setText(TextOf(language_file, "GUANYU_BANQUAN"));
    // The link is shown as a link only when it leads somewhere (a web address
    // or a help page); anything else the skin file holds is shown as plain
    // text and opens nothing.
    const QUrl target = LinkTarget(link, program_folder);
    if (target.isValid() && !target.isEmpty()) {
        // Both the href (the resolved URL) and the shown text (the skin's own string) are
        // HTML-escaped, so characters such as & or a quote cannot break the anchor markup.
        link_->setText(QStringLiteral("<a style=\"color: #5aa0ff\" href=\"%1\">%2</a>")
                           .arg(target.toString().toHtmlEscaped(), link.toHtmlEscaped()));
        link_->setTextFormat(Qt::RichText);
        // The opener is moved into the handler, and an empty opener makes a click do nothing.
        connect(link_, &QLabel::linkActivated, this, [open = std::move(open)](const QString& address) {
            if (open) open(QUrl(address));
        });
    } else {
        // Plain text is set before the text itself, so any markup in the skin's string is shown
        // literally.
        link_->setTextFormat(Qt::PlainText);
        link_->setText(link);
    }

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(description_);
    texts->addWidget(copyright_);
    texts->addWidget(link_);
    texts->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(icon);
    body->addSpacing(12);
    body->addLayout(texts, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    // A fixed size constraint sizes the box to its layout's hint, so it cannot be resized. The
    // description's minimum width and word wrap keep long texts bounded.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLabel* CAboutDlg::Control(int control_id) const {
    switch (control_id) {
        case about_control::kDescription: return description_;
        case about_control::kCopyright: return copyright_;
        case about_control::kLink: return link_;
        default: return nullptr;
    }
}

}  // namespace quovex::gui
