// CTrayIcon: the program's icon in the desktop's tray. It shows whether the
// keyboard is attached (icon 128 no keyboard, 141 attached, 142 after the
// keyboard's event 6161 until 6160 brings back the icon before), shows the
// profile menu on a single click (once the double-click time has passed
// without a second click), opens the window on a double click and offers
// Open, About and Exit on a right click, with the texts the language file
// holds when the menu opens. The commands go to the main window.
//
// Where the desktop has no tray the icon is never added and every call but
// the bookkeeping of the icon ids does nothing; the program works on without it.
#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

namespace quovex::gui {

class CTrayIcon : public QObject {
    Q_OBJECT

public:
    static constexpr int kTooltipMaxCharacters = 127;

    // `tray_available` tells whether the desktop shows tray icons; null asks Qt.
    explicit CTrayIcon(std::filesystem::path language_file, std::function<bool()> tray_available = nullptr,
                       QObject* parent = nullptr);
    ~CTrayIcon() override;

    // Adds the icon (resource `icon_id`) with `tooltip`, cut to 127 characters.
    // False where there is no tray; the icon stays inactive then.
    bool Create(const QString& tooltip, int icon_id);
    bool Active() const { return active_; }
    // The tooltip given to Create, as cut; kept where there is no tray too.
    const QString& Tooltip() const { return tooltip_; }
    // While active: shows the icon of `icon_id` (128, 141 or 142).
    void SetIcon(int icon_id);
    // Takes the icon out of the tray; later calls do nothing.
    void Remove();

    // The command a single click issues (0: none).
    void SetSingleClickCommand(int command) { single_click_command_ = command; }

    // The icon ids: the one shown (0 before the icon exists) and the one that
    // event 6160 brings back (128 until an attach or detach sets another).
    int ShownIcon() const { return shown_icon_; }
    int RememberedIcon() const { return remembered_icon_; }
    // Shows `icon_id` when it is not the one shown.
    void ShowTrayIcon(int icon_id);
    // `keyboard_event` true: icon 142. Otherwise `icon_id` (made the remembered
    // icon), or the remembered icon when `icon_id` is 0.
    void SetTrayState(bool keyboard_event, int icon_id);

    // The tray's notification: clicks, double clicks, the context menu.
    void HandleActivation(QSystemTrayIcon::ActivationReason reason);
    bool SingleClickPending() const { return single_click_timer_.isActive(); }

    // The right-click menu as it opens: Open (the default item), About, Exit,
    // with the language file's texts.
    void FillMenu(QMenu& menu);

signals:
    // A command for the main window: Open (32771), About (32773), Exit
    // (32774) or the single-click command.
    void Command(int command);

private:
    std::filesystem::path language_file_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::unique_ptr<QMenu> menu_;
    std::function<bool()> tray_available_;
    bool active_ = false;
    QString tooltip_;
    int shown_icon_ = 0;
    int remembered_icon_;
    int single_click_command_ = 0;
    QTimer single_click_timer_;
};

}  // namespace quovex::gui
