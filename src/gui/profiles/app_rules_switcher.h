// AppRulesSwitcher: the profile per program at work. It keeps the rules of the
// settings file (section APPRULES), follows changes of that file made by
// quovexctl or by hand, and when the focus moves to another program switches
// the keyboard to the profile the rules give it, through the profile buttons'
// own path (keyboard, buttons, menu and tray in step).
//
// Focus churn: the first change switches at once, then a quiet period of
// kChurnPeriod follows in which further changes only mark that the focus
// moved; at its end the window that has the focus then is looked at once
// more. So at most one switch goes out per period, and the last window wins.
// The period's timer runs only after a change: while the focus stays, nothing
// runs. No switch is made while the window says it is busy (a dialog of ours
// open, Apply running, unsaved edits that a switch would ask about, no
// keyboard) or for a window of this program.
//
// The settings file is watched through its folder (QFileSystemWatcher, on
// inotify): an atomic write renames a new file over the old one, which a
// watch on the file alone would lose.
//
// GUI thread only.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>

#include "core/profiles/app_rules.h"

namespace quovex {
class SettingsStore;
}

namespace quovex::gui {

class X11FocusWatch;

class AppRulesSwitcher : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kChurnPeriod{300};

    struct Window {
        std::function<bool()> busy;               // true: no switch now
        std::function<int()> current_profile;     // 0..2, or kProfileUnknown
        std::function<void(int)> switch_profile;  // the profile buttons' path
    };

    AppRulesSwitcher(SettingsStore& settings, X11FocusWatch& watch, Window window, QObject* parent = nullptr);

    // Whether the focus can be followed at all (an X11 session).
    bool Available() const;
    const AppRules& Rules() const { return rules_; }
    const std::filesystem::path& SettingsPath() const;
    // Writes the rules to the settings file (atomically) and follows them
    // from now on; false when the file cannot be written (the rules in use
    // stay as they were).
    bool SaveRules(const AppRules& rules);

signals:
    // The rules in use changed: saved here, or read again after the settings
    // file changed.
    void RulesChanged();

private:
    void FocusMoved();
    void ChurnPeriodEnded();
    void FollowFocus();
    void WatchSettingsFolder();
    void SettingsFolderChanged();

    SettingsStore& settings_;
    X11FocusWatch& watch_;
    Window window_;
    AppRules rules_;
    QTimer churn_;
    bool moved_during_churn_ = false;
    QFileSystemWatcher files_;
};

}  // namespace quovex::gui
