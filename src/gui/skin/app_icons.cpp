#include "gui/skin/app_icons.h"

#include <array>
#include <map>

namespace quovex::gui {

namespace {
// The resource names and sizes the skin generator draws.
constexpr std::array<int, 7> kSizes = {16, 22, 24, 32, 48, 64, 256};

const char* NameOf(AppIconKind kind) {
    switch (kind) {
        case AppIconKind::kNoKeyboard: return "no_keyboard";
        case AppIconKind::kKeyboardAttached: return "keyboard_attached";
        case AppIconKind::kKeyboardEvent: return "keyboard_event";
    }
    return nullptr;
}
}  // namespace

QIcon AppIcon(AppIconKind kind) {
    const char* name = NameOf(kind);
    if (!name) return {};
    // Adding a file decodes it: each kind is made once, and the window, the
    // tray and the dialogs share it. Never destroyed: its pixmaps may not
    // outlive the application object, which ends before static objects do.
    static auto* made = new std::map<AppIconKind, QIcon>;
    const auto found = made->find(kind);
    if (found != made->end()) return found->second;
    QIcon icon;
    for (const int size : kSizes) {
        icon.addFile(QStringLiteral(":/icons/%1_%2.png").arg(QLatin1String(name)).arg(size), QSize(size, size));
    }
    made->emplace(kind, icon);
    return icon;
}

QIcon AppIconById(int resource_id) {
    switch (resource_id) {
        case 128: return AppIcon(AppIconKind::kNoKeyboard);
        case 141: return AppIcon(AppIconKind::kKeyboardAttached);
        case 142: return AppIcon(AppIconKind::kKeyboardEvent);
        default: return {};
    }
}

}  // namespace quovex::gui
