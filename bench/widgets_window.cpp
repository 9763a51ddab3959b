// SPDX-License-Identifier: GPL-3.0-or-later
// Yardstick of KIRO's start-up: a window with KIRO's widgets and fonts and
// nothing else. The same labels, buttons and menu, read from KIRO's own
// layout, with the texts and enabled states of the board before a game, in
// the same style; but no pictures, no timers, no game, no accessible names.
// What KIRO costs beyond it is KIRO's own.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <string_view>

#include "game/board.h"
#include "platform/qt/fonts.h"
#include "platform/qt/style.h"
#include "platform/qt/text.h"
#include "platform/qt/twips.h"
#include "platform/qt/window_frame.h"
#include "ui/main/layout.h"

namespace {

namespace layout = kiro::ui::layout;
using kiro::platform::qt::arial;
using kiro::platform::qt::arial_black;
using kiro::platform::qt::qtext;
using kiro::platform::qt::set_text_colour;

// A caption in magenta, a value in yellow; an auto-sized one takes its
// text's width.
void add_label(QWidget* client, std::string_view text, layout::Twips at, bool caption,
               bool auto_size = false, qreal points = layout::kLabelPoints, bool bold = true) {
    auto* label = new QLabel(qtext(text), client);
    label->setTextFormat(Qt::PlainText);
    label->setFont(arial(points, bold));
    label->setAlignment(Qt::AlignCenter);
    set_text_colour(*label, caption ? kiro::platform::qt::kMagenta : kiro::platform::qt::kYellow);
    QRect rect = layout::rect(at);
    if (auto_size) {
        rect.setWidth(label->fontMetrics().horizontalAdvance(label->text()));
    }
    label->setGeometry(rect);
}

void add_button(QWidget* client, std::string_view text, layout::Twips at, qreal points,
                bool enabled) {
    auto* button = new QPushButton(qtext(text), client);
    button->setGeometry(layout::rect(at));
    button->setFont(arial_black(points));
    button->setEnabled(enabled);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(new kiro::platform::qt::LeanStyle);
    kiro::platform::qt::install_font_substitutes();

    QMainWindow window(nullptr, kiro::platform::qt::kFixedWindowFlags);
    window.setWindowTitle(qtext(layout::kCaption));
    auto* client = new QWidget(&window);
    client->setFixedSize(kiro::platform::qt::px(layout::kClientWidth),
                         kiro::platform::qt::px(layout::kClientHeight));
    kiro::platform::qt::paint_black(*client);
    window.setCentralWidget(client);

    const kiro::game::Board board;
    add_label(client, layout::kJugadaLabel, layout::kLabel4, true, true);
    add_label(client, board.JUGADA, layout::kJUGADA, false);
    add_label(client, layout::kPuntajeLabel, layout::kLabel5, true, true);
    add_label(client, board.PUNTOS, layout::kPUNTOS, false);
    add_label(client, layout::kABuscarLabel, layout::kLabel1, true);
    add_label(client, layout::kAUtilizarLabel, layout::kLabel3, true, true);
    add_label(client, layout::kOperadoresLabel, layout::kLabel2, true, true);
    add_label(client, board.MENSAJE, layout::kMENSAJE, false, false, layout::kMessagePoints, false);
    // The formula row: four numbers, three operators and the equals sign.
    for (int k = 0; k < 4; ++k) {
        add_button(client, board.VALOR[k], layout::valor(k), layout::kFormulaPoints, true);
    }
    for (int k = 0; k < 3; ++k) {
        add_button(client, "", layout::signo(k), layout::kFormulaPoints, true);
    }
    add_button(client, "", layout::kCommand10, layout::kFormulaPoints, true);
    add_button(client, board.ABUSCAR, layout::kABUSCAR, layout::kRowPoints, true);
    // The entry row: four numbers, four operators, CLEAR; disabled until a game.
    for (int i = 0; i < 4; ++i) {
        add_button(client, board.NUMERO[i].Caption, layout::numero(i), layout::kRowPoints,
                   board.NUMERO[i].Enabled);
        add_button(client, "", layout::operador(i), layout::kRowPoints, board.OPERADOR[i].Enabled);
    }
    add_button(client, layout::kClear, layout::kLIMPIA, layout::kClearPoints, board.LIMPIA.Enabled);

    QMenuBar* bar = window.menuBar();
    bar->setFont(arial(bar->font().pointSizeF(), false));
    QMenu* menu = bar->addMenu(qtext(layout::kOpciones));
    menu->setFont(bar->font());
    const auto item = [&](std::string_view caption, QKeySequence key) {
        QAction* action = menu->addAction(qtext(caption));
        action->setShortcut(key);
        window.addAction(action);
    };
    for (const layout::LevelItem& level : layout::kLevelItems) {
        item(level.caption, QKeySequence(layout::key_of(level)));
    }
    item(layout::kAyudaItem.caption, QKeySequence(layout::kAyudaItem.key));
    item(layout::kSalirItem.caption, QKeySequence(layout::kSalirItem.key));
    window.setFixedSize(client->width(), client->height() + bar->sizeHint().height());
    kiro::platform::qt::centre_on_screen(window);
    window.show();
    return QApplication::exec();
}
