// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QStringList>
#include <functional>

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

// How far a caption shrinks to fit its control, and by what steps.
inline constexpr qreal kSmallestPoints = 6.0;
inline constexpr qreal kPointsStep = 0.25;

// `design` where `fits` takes it, else the largest size below it, in steps,
// that `fits` takes (at least the smallest size): a caption in whatever face
// the desktop substitutes for the designed one still fits its control.
QFont shrunk_to_fit(const QFont& design, const std::function<bool(const QFont&)>& fits);

}  // namespace kiro::platform::qt
