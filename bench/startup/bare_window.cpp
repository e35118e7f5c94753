// The yardstick of the start-up benchmark: a bare Qt Widgets window the size of
// Quovex's main window, with a picture painted in paintEvent and as many push
// buttons as the main window has key buttons, and nothing else.
//   quovex_bare_window WIDTH HEIGHT BUTTONS
#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace {

class BareWindow : public QWidget {
public:
    BareWindow(int width, int height, int buttons) {
        setWindowTitle(QStringLiteral("bare window"));
        setFixedSize(width, height);
        // Buttons in rows of 20, like keys.
        constexpr int kPerRow = 20;
        const int button_width = std::max(8, width / kPerRow - 4);
        for (int i = 0; i < buttons; ++i) {
            auto* button = new QPushButton(QString::number(i + 1), this);
            button->setGeometry(4 + (i % kPerRow) * (button_width + 4), 40 + (i / kPerRow) * 34, button_width, 30);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), height());
        gradient.setColorAt(0, QColor(20, 24, 32));
        gradient.setColorAt(1, QColor(70, 90, 120));
        painter.fillRect(rect(), gradient);
        painter.setPen(Qt::white);
        painter.drawEllipse(QPoint(width() / 2, height() / 2), height() / 3, height() / 3);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int width = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int height = argc > 2 ? std::atoi(argv[2]) : 600;
    const int buttons = argc > 3 ? std::atoi(argv[3]) : 120;
    BareWindow window(width, height, buttons);
    window.show();
    return QApplication::exec();
}
