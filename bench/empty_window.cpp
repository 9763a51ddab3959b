// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of KIRO's start-up and memory: a Qt Widgets program that
// shows one empty window of KIRO's client size. With --label the window shows one line of bold
// Arial, as KIRO's labels are, which tells the cost of having text at all from KIRO's own.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("EMPTY"));
    window.resize(586, 350);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        auto* label = new QLabel(QStringLiteral("JUGADA : "), &window);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(14.25);
        font.setBold(true);
        label->setFont(font);
        label->move(14, 28);
    }
    window.show();
    return QApplication::exec();
}
