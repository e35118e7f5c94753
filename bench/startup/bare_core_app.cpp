// The yardstick of quovexctl's start: a bare QCoreApplication program that
// starts, prints one line and ends.
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::puts(qPrintable(QCoreApplication::applicationName()));
    return 0;
}
