#include "gui/skin/app_icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <array>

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

// An application icon that decodes the resource of the size it is asked for
// when asked, and keeps nothing: the tray decodes only its own size, and no
// icon holds pictures of sizes nobody shows (the 256-pixel one alone is a
// quarter of a megabyte). As Qt's own icons do, it gives the smallest size
// that is at least as large as asked for, scaled down to fit, or the largest.
class ResourceIconEngine : public QIconEngine {
public:
    explicit ResourceIconEngine(QLatin1String name) : name_(name) {}

    QIconEngine* clone() const override { return new ResourceIconEngine(name_); }
    QString key() const override { return QStringLiteral("QuovexResourceIcon"); }
    bool isNull() override { return false; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : kSizes) sizes.append(QSize(side, side));
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = SideFor(size);
        return QSize(side, side).boundedTo(QSize(side, side).scaled(size, Qt::KeepAspectRatio));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture(QStringLiteral(":/icons/%1_%2.png").arg(name_).arg(SideFor(size)));
        const QSize wanted = actualSize(size, mode, state);
        if (!picture.isNull() && picture.size() != wanted) {
            picture = picture.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap picture = pixmap(rect.size(), mode, state);
        const QRect placed = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, picture.size(), rect);
        painter->drawPixmap(placed, picture);
    }

private:
    static int SideFor(const QSize& size) {
        const int wanted = std::max(size.width(), size.height());
        for (const int side : kSizes) {
            if (side >= wanted) return side;
        }
        return kSizes.back();
    }

    QLatin1String name_;
};
}  // namespace

QIcon AppIcon(AppIconKind kind) {
    const char* name = NameOf(kind);
    if (!name) return {};
    return QIcon(new ResourceIconEngine(QLatin1String(name)));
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
