/*
 * Wraps a QSystemTrayIcon and its context menu. Both exist only between a successful Create and
 * Remove or the destructor. The icon ids are tracked apart from the tray object, so ShowTrayIcon
 * and SetTrayState keep shown_icon_ and remembered_icon_ current even while inactive. A single
 * click arms a one-shot timer whose expiry emits the single-click command; a double click stops it
 * and emits Open. Menu items emit their ids through the same Command signal.
 */
#include "gui/app/tray_icon.h"

#include <QApplication>

#include "core/base/text_table.h"
#include "core/profiles/view_sink.h"
#include "gui/app/main_window_ids.h"
#include "gui/skin/app_icons.h"

namespace quovex::gui {

CTrayIcon::CTrayIcon(std::filesystem::path language_file, std::function<bool()> tray_available, QObject* parent)
    : QObject(parent),
      language_file_(std::move(language_file)),
      tray_available_(tray_available ? std::move(tray_available) : &QSystemTrayIcon::isSystemTrayAvailable),
      remembered_icon_(kTrayIconNoKeyboard) {
    single_click_timer_.setSingleShot(true);
    // The command is read when the timer runs out, not when it started, so setting it to 0 in
    // between suppresses the click.
    connect(&single_click_timer_, &QTimer::timeout, this, [this] {
        if (single_click_command_ != 0) emit Command(single_click_command_);
    });
}

CTrayIcon::~CTrayIcon() { Remove(); }

bool CTrayIcon::Create(const QString& tooltip, int icon_id) {
    if (active_) return true;
    // The id and the cut tooltip are stored before the tray check, so they stay readable when
    // Create returns false.
    shown_icon_ = icon_id;
    tooltip_ = tooltip.left(kTooltipMaxCharacters);
    if (!tray_available_()) return false;
    icon_ = std::make_unique<QSystemTrayIcon>(AppIconById(icon_id));
    icon_->setToolTip(tooltip_);
    menu_ = std::make_unique<QMenu>();
    // The texts are read anew each time the menu opens.
    connect(menu_.get(), &QMenu::aboutToShow, this, [this] { FillMenu(*menu_); });
    FillMenu(*menu_);
    icon_->setContextMenu(menu_.get());
    connect(icon_.get(), &QSystemTrayIcon::activated, this, &CTrayIcon::HandleActivation);
    icon_->show();
    // show() may leave the icon invisible; both objects are then dropped so active_ stays false
    // and later calls do nothing.
    active_ = icon_->isVisible();
    if (!active_) {
        icon_.reset();
        menu_.reset();
    }
    return active_;
}

void CTrayIcon::SetIcon(int icon_id) {
    if (active_) icon_->setIcon(AppIconById(icon_id));
}

void CTrayIcon::Remove() {
    single_click_timer_.stop();
    if (!active_) return;
    icon_->hide();
    icon_.reset();
    menu_.reset();
    active_ = false;
}

void CTrayIcon::ShowTrayIcon(int icon_id) {
    if (icon_id == shown_icon_) return;
    SetIcon(icon_id);
    shown_icon_ = icon_id;
}

// An event shows 142 without touching the remembered icon, so a later call with id 0 brings the
// earlier icon back, e.g. 141, then 142, then 141 again.
void CTrayIcon::SetTrayState(bool keyboard_event, int icon_id) {
    if (keyboard_event) {
        ShowTrayIcon(kTrayIconKeyboardEvent);
    } else if (icon_id != 0) {
        ShowTrayIcon(icon_id);
        remembered_icon_ = icon_id;
    } else {
        ShowTrayIcon(remembered_icon_);
    }
}

void CTrayIcon::HandleActivation(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        // Each click restarts the timer, so only the last click of a quick series is acted on;
        // with no single-click command nothing is scheduled.
        case QSystemTrayIcon::Trigger:
            // A second click within the double-click time makes it a double click.
            if (single_click_command_ != 0) single_click_timer_.start(QApplication::doubleClickInterval());
            break;
        case QSystemTrayIcon::DoubleClick:
            single_click_timer_.stop();
            emit Command(command::kOpen);
            break;
        default: break;
    }
}

void CTrayIcon::FillMenu(QMenu& menu) {
    // Runs on every aboutToShow, so the old actions are cleared first or each opening would append
    // three more.
    menu.clear();
    const auto add = [&](std::string_view text_key, int command_id) {
        QAction* action = menu.addAction(QString::fromStdString(ReadText(language_file_, text_key)));
        connect(action, &QAction::triggered, this, [this, command_id] { emit Command(command_id); });
        return action;
    };
    menu.setDefaultAction(add("MENU_11", command::kOpen));
    add("MENU_22", command::kAbout);
    add("MENU_33", command::kExit);
}

}  // namespace quovex::gui
