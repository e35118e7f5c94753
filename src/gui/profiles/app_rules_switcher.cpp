#include "gui/profiles/app_rules_switcher.h"

#include <QString>

#include "core/base/settings_store.h"
#include "core/profiles/app_rules_file.h"
#include "gui/profiles/x11_focus_watch.h"

namespace quovex::gui {

namespace {

QString PathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

AppRulesSwitcher::AppRulesSwitcher(SettingsStore& settings, X11FocusWatch& watch, Window window, QObject* parent)
    : QObject(parent), settings_(settings), watch_(watch), window_(std::move(window)), rules_(ReadAppRules(settings)) {
    churn_.setSingleShot(true);
    churn_.setInterval(kChurnPeriod);
    connect(&churn_, &QTimer::timeout, this, &AppRulesSwitcher::ChurnPeriodEnded);
    // Queued: the watch reports from inside Qt's event filter, and following
    // the focus reads window properties, a round trip each.
    connect(&watch_, &X11FocusWatch::ActiveWindowChanged, this, &AppRulesSwitcher::FocusMoved, Qt::QueuedConnection);
    connect(&files_, &QFileSystemWatcher::directoryChanged, this, &AppRulesSwitcher::SettingsFolderChanged);
    connect(&files_, &QFileSystemWatcher::fileChanged, this, &AppRulesSwitcher::SettingsFolderChanged);
    WatchSettingsFolder();
}

bool AppRulesSwitcher::Available() const { return watch_.Available(); }

const std::filesystem::path& AppRulesSwitcher::SettingsPath() const { return settings_.Path(); }

bool AppRulesSwitcher::SaveRules(const AppRules& rules) {
    if (!WriteAppRules(settings_, rules)) return false;
    rules_ = rules;
    WatchSettingsFolder();  // the folder may have been created by this write
    emit RulesChanged();
    return true;
}

void AppRulesSwitcher::FocusMoved() {
    if (churn_.isActive()) {
        moved_during_churn_ = true;
        return;
    }
    FollowFocus();
    churn_.start();
}

void AppRulesSwitcher::ChurnPeriodEnded() {
    if (!moved_during_churn_) return;
    moved_during_churn_ = false;
    FollowFocus();
    churn_.start();
}

void AppRulesSwitcher::FollowFocus() {
    if (!rules_.enabled || window_.busy()) return;
    const std::optional<X11FocusWatch::Focus> focus = watch_.ActiveWindow();
    if (!focus || focus->own) return;
    const std::optional<int> target = FocusSwitchTarget(rules_, focus->identity, window_.current_profile());
    if (!target) return;
    window_.switch_profile(*target);
}

void AppRulesSwitcher::WatchSettingsFolder() {
    // The settings folder, or while it does not exist yet the folder it will
    // be made in; the file itself too, for an edit in place.
    const std::filesystem::path file = settings_.Path();
    std::error_code error;
    std::filesystem::path folder = file.parent_path();
    if (!std::filesystem::is_directory(folder, error)) folder = folder.parent_path();
    const QStringList wanted = {PathText(folder), PathText(file)};
    QStringList stale = files_.files() + files_.directories();
    for (const QString& path : wanted) stale.removeAll(path);
    if (!stale.isEmpty()) files_.removePaths(stale);
    for (const QString& path : wanted) {
        if (!files_.files().contains(path) && !files_.directories().contains(path) &&
            std::filesystem::exists(path.toStdString(), error)) {
            files_.addPath(path);
        }
    }
}

void AppRulesSwitcher::SettingsFolderChanged() {
    WatchSettingsFolder();
    AppRules rules = ReadAppRules(settings_);
    if (rules == rules_) return;
    rules_ = std::move(rules);
    emit RulesChanged();
    // New rules apply to the program in front now, not only at the next change.
    FocusMoved();
}

}  // namespace quovex::gui
