// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QSize>
#include <QString>
#include <functional>

namespace kiro::platform::qt {

// Where a caption's ink begins and ends, from its origin: the first and the
// last letters' bearings tell how far they reach out of their advances.
struct Ink {
    qreal left = 0;
    qreal right = 0;
};
Ink ink_of(const QFontMetricsF& metrics, const QString& caption);

// Whether `caption` in `font`, centred in a box of `room`, keeps its ink
// inside the box: what lies outside would be cut.
bool fits(const QFont& font, const QString& caption, QSize room);

// How far a caption shrinks to fit its control, and by what steps.
inline constexpr qreal kSmallestPoints = 6.0;
inline constexpr qreal kPointsStep = 0.25;

// `design` where `fits` takes it, else the largest size below it, in steps,
// that `fits` takes (at least the smallest size): a caption in whatever face
// the desktop substitutes for the designed one still fits its control.
QFont shrunk_to_fit(const QFont& design, const std::function<bool(const QFont&)>& fits);

}  // namespace kiro::platform::qt
