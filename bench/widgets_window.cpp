// SPDX-License-Identifier: GPL-3.0-or-later
// Yardstick of KIRO's start-up: a window with KIRO's widgets and fonts and
// nothing else. The same labels, buttons and menu, with the texts, faces,
// sizes, colours and enabled states of KIRO's first frame, in the same style;
// but no pictures, no timers, no game, no accessible names. What KIRO costs
// beyond it is KIRO's own.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <utility>

#include "platform/qt/fonts.h"
#include "platform/qt/style.h"
#include "platform/qt/twips.h"
#include "platform/qt/window_frame.h"

namespace {

using kiro::platform::qt::arial;
using kiro::platform::qt::arial_black;
using kiro::platform::qt::set_text_colour;
using kiro::platform::qt::twips_rect;

struct Label {
    const char* text;
    QRect rect;  // auto-sized ones take their text's width
    bool auto_size;
    bool caption;  // magenta caption, else a yellow value
    qreal points;
    bool bold;
};

struct Button {
    const char* text;
    QRect rect;
    qreal points;
    bool enabled;
};

void add_label(QWidget* client, const Label& l) {
    auto* label = new QLabel(QString::fromLatin1(l.text), client);
    label->setTextFormat(Qt::PlainText);
    label->setFont(arial(l.points, l.bold));
    label->setAlignment(Qt::AlignCenter);
    set_text_colour(*label, l.caption ? kiro::platform::qt::kMagenta : kiro::platform::qt::kYellow);
    QRect rect = l.rect;
    if (l.auto_size) {
        rect.setWidth(label->fontMetrics().horizontalAdvance(label->text()));
    }
    label->setGeometry(rect);
}

void add_button(QWidget* client, const Button& b) {
    auto* button = new QPushButton(QString::fromLatin1(b.text), client);
    button->setGeometry(b.rect);
    button->setFont(arial_black(b.points));
    button->setEnabled(b.enabled);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(new kiro::platform::qt::LeanStyle);
    kiro::platform::qt::install_font_substitutes();

    QMainWindow window(nullptr, kiro::platform::qt::kFixedWindowFlags);
    window.setWindowTitle(QStringLiteral("KIRO"));
    auto* client = new QWidget(&window);
    client->setFixedSize(586, 350);
    kiro::platform::qt::paint_black(*client);
    window.setCentralWidget(client);

    const Label labels[] = {
        {"JUGADA : ", twips_rect(210, 420, 1455, 330), true, true, 14.25, true},
        {"000", twips_rect(1575, 420, 750, 330), false, false, 14.25, true},
        {"PUNTAJE : ", twips_rect(2730, 420, 1605, 330), true, true, 14.25, true},
        {"00000", twips_rect(4305, 420, 855, 330), false, false, 14.25, true},
        {"A BUSCAR", twips_rect(6930, 2625, 1485, 330), false, true, 14.25, true},
        {"A  UTILIZAR", twips_rect(870, 4200, 1635, 330), true, true, 14.25, true},
        {"OPERADORES", twips_rect(4125, 4200, 2055, 330), true, true, 14.25, true},
        {"", twips_rect(210, 4935, 8415, 330), false, false, 9.75, false},
    };
    for (const Label& label : labels) {
        add_label(client, label);
    }
    // The formula row: four numbers, three operators and the equals sign.
    for (int k = 0; k < 8; ++k) {
        add_button(client, {"", twips_rect(210 + 750 * k, 1470, 750, 1020), 36, true});
    }
    add_button(client, {"0", twips_rect(6720, 1470, 1800, 1020), 27.75, true});
    // The entry row: four numbers, four operators, CLEAR; disabled until a game.
    for (int i = 0; i < 8; ++i) {
        add_button(client,
                   {i < 4 ? "0" : "", twips_rect(210 + 750 * i + (i < 4 ? 0 : 255), 3255, 750, 870),
                    27.75, false});
    }
    add_button(client, {"CLEAR", twips_rect(6720, 3255, 1800, 870), 18, false});

    QMenuBar* bar = window.menuBar();
    bar->setFont(arial(bar->font().pointSizeF(), false));
    QMenu* menu = bar->addMenu(QStringLiteral("&OPCIONES"));
    menu->setFont(bar->font());
    const std::pair<const char*, QKeySequence> items[] = {
        {"&JUGAR NIVEL NOVATO", QKeySequence(Qt::Key_F2)},
        {"JUGAR &NIVEL AVANZADO", QKeySequence(Qt::Key_F3)},
        {"&AYUDA", QKeySequence(Qt::Key_F1)},
        {"&SALIR", QKeySequence(Qt::CTRL | Qt::Key_X)},
    };
    for (const auto& [text, key] : items) {
        QAction* action = menu->addAction(QString::fromLatin1(text));
        action->setShortcut(key);
        window.addAction(action);
    }
    window.setFixedSize(client->width(), client->height() + bar->sizeHint().height());
    kiro::platform::qt::centre_on_screen(window);
    window.show();
    return QApplication::exec();
}
