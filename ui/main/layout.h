// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyCombination>
#include <QRect>
#include <QtGlobal>
#include <string_view>

#include "platform/qt/twips.h"
#include "ui/main/level_items.h"

// KIRO's controls as the window lays them out: where each stands (in twips of
// the client area), its text and the size of its face, and the menu. Read by
// the window and by the start-up yardstick that stands for it, so the two
// cannot drift apart.
namespace kiro::ui::layout {

struct Twips {
    int left, top, width, height;
};

constexpr QRect rect(Twips t) {
    return platform::qt::twips_rect(t.left, t.top, t.width, t.height);
}

inline constexpr int kClientWidth = 8790;
inline constexpr int kClientHeight = 5250;

// The window's own texts.
inline constexpr std::string_view kCaption = "KIRO";
inline constexpr std::string_view kJugadaLabel = "JUGADA : ";
inline constexpr std::string_view kPuntajeLabel = "PUNTAJE : ";
inline constexpr std::string_view kABuscarLabel = "A BUSCAR";
inline constexpr std::string_view kAUtilizarLabel = "A  UTILIZAR";
inline constexpr std::string_view kOperadoresLabel = "OPERADORES";
inline constexpr std::string_view kClear = "CLEAR";

// The sizes of the faces, in points.
inline constexpr qreal kLabelPoints = 14.25;   // labels and counters, bold
inline constexpr qreal kMessagePoints = 9.75;  // MENSAJE
inline constexpr qreal kFormulaPoints = 36;    // the formula row
inline constexpr qreal kRowPoints = 27.75;     // ABUSCAR and the entry row
inline constexpr qreal kClearPoints = 18;      // LIMPIA

// The counters; Label4 and Label5 are as wide as their captions.
inline constexpr Twips kLabel4{210, 420, 1455, 330};
inline constexpr Twips kJUGADA{1575, 420, 750, 330};
inline constexpr Twips kLabel5{2730, 420, 1605, 330};
inline constexpr Twips kPUNTOS{4305, 420, 855, 330};
inline constexpr Twips kHORA{7350, 420, 480, 480};  // every clock frame

// The formula row: four numbers with an operator between each two, the
// equals sign and the target.
constexpr Twips valor(int k) {
    return {210 + 1500 * k, 1470, 750, 1020};
}
constexpr Twips signo(int k) {
    return {960 + 1500 * k, 1470, 750, 1020};
}
inline constexpr Twips kCommand10{5670, 1470, 750, 1020};
inline constexpr Twips kABUSCAR{6720, 1470, 1800, 1020};
inline constexpr Twips kLabel1{6930, 2625, 1485, 330};

// The entry row: the four numbers, the four operators and CLEAR; Label3 and
// Label2, as wide as their captions, under it, and the message line.
constexpr Twips numero(int i) {
    return {210 + 750 * i, 3255, 750, 870};
}
constexpr Twips operador(int i) {
    return {3465 + 750 * i, 3255, 750, 870};
}
inline constexpr Twips kLIMPIA{6720, 3255, 1800, 870};
inline constexpr Twips kLabel3{870, 4200, 1635, 330};
inline constexpr Twips kLabel2{4125, 4200, 2055, 330};
inline constexpr Twips kMENSAJE{210, 4935, 8415, 330};

// The menu X1: one item for each level (level_items.h), then AYUDA and
// SALIR. Their keys are function keys, F1 to F35 one after another.
inline constexpr std::string_view kOpciones = "&OPCIONES";
constexpr Qt::Key function_key(int n) {
    return Qt::Key(Qt::Key_F1 + (n - 1));
}
static_assert(function_key(35) == Qt::Key_F35);
constexpr Qt::Key key_of(const LevelItem& item) {
    return function_key(item.function_key);
}
struct Item {
    std::string_view caption;
    QKeyCombination key;
};
inline constexpr Item kAyudaItem{"&AYUDA", function_key(kAyudaKey)};
inline constexpr Item kSalirItem{"&SALIR", Qt::CTRL | Qt::Key_X};

}  // namespace kiro::ui::layout
