// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <string_view>

// What the windows show, written down apart from the program so that widget
// and end-to-end tests hold the program to it: each fact once, here.
namespace kiro::test_support {

// A plain fact (player_facts.h) as a window shows it.
inline QString shown(std::string_view fact) {
    return QString::fromLatin1(fact.data(), qsizetype(fact.size()));
}

inline const QColor kBlack(0, 0, 0);
inline const QColor kMagenta(255, 0, 255);
inline const QColor kYellow(255, 255, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kRed(255, 0, 0);
inline const QString kHelpTitle = QStringLiteral("   AYUDA DE KIRO");

// KIRO's client area and its controls, in pixels from its top-left corner;
// an auto-size label's width is the one it was laid out for.
inline constexpr int kClientWidth = 586;
inline constexpr int kClientHeight = 350;
inline const QRect kLabel4(14, 28, 97, 22);
inline const QRect kJugada(105, 28, 50, 22);
inline const QRect kLabel5(182, 28, 107, 22);
inline const QRect kPuntos(287, 28, 57, 22);
inline const QRect kClock(490, 28, 32, 32);
inline const QRect kValor0(14, 98, 50, 68);
inline const QRect kSigno0(64, 98, 50, 68);
inline const QRect kSigno2(264, 98, 50, 68);
inline const QRect kValor3(314, 98, 50, 68);
inline const QRect kCommand10(378, 98, 50, 68);
inline const QRect kABuscar(448, 98, 120, 68);
inline const QRect kLabel1(462, 175, 99, 22);
inline const QRect kNumero0(14, 217, 50, 58);
inline const QRect kNumero3(164, 217, 50, 58);
inline const QRect kOperador0(231, 217, 50, 58);
inline const QRect kOperador3(381, 217, 50, 58);
inline const QRect kLimpia(448, 217, 120, 58);
// The row the player enters from: the numbers, the operators and CLEAR.
inline const QRect kEntryRow = kNumero0.united(kLimpia);
inline const QRect kLabel3(58, 280, 109, 22);
inline const QRect kLabel2(275, 280, 137, 22);
inline const QRect kMensaje(14, 329, 561, 22);
// The least blank between captions that stand side by side, in pixels:
// what the design leaves between "PUNTAJE : " and its counter at 96 dpi.
inline constexpr int kLeastCaptionGap = 9;
// The offered numbers and the operators stand side by side this far apart.
inline constexpr int kButtonStep = 50;

// AYUDA's client area, as wide as KIRO's.
inline const QSize kHelpSize(kClientWidth, 364);

// FINAL's client area and the controls that cover parts of it, in pixels.
inline const QSize kFinalSize(404, 209);
inline const QRect kL1(84, 7, 230, 29);
inline const QRect kImage1(17, 42, 364, 39);
inline const QRect kLblwww(12, 112, 375, 22);
inline const QRect kLblmail(76, 147, 246, 22);
inline const QPoint kBackground(20, 150);

}  // namespace kiro::test_support
