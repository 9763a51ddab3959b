// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QStringList>

namespace kiro::platform::qt {

// The faces the windows are designed in. Desktops without them get the
// substitutes below: a metric twin for Arial, a heavy sans for Arial Black,
// and last the sans that every Debian desktop has.
inline constexpr char kArial[] = "Arial";
inline constexpr char kArialBlack[] = "Arial Black";

QStringList arial_substitutes();
QStringList arial_black_substitutes();

// Registers the substitutes with Qt; call once, after the application object exists.
void install_font_substitutes();

// Arial at the given size, bold (weight 700) or regular (weight 400).
QFont arial(qreal points, bool bold);

// Arial Black at the given size, asked for at black weight so that a family
// with several weights picks its heaviest face.
QFont arial_black(qreal points);

}  // namespace kiro::platform::qt
