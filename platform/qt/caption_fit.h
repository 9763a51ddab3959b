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

// Less than half a pixel over is only the smoothing's fringe.
inline constexpr qreal kFringe = 0.5;

// Whether `caption` in a font of these metrics, centred in a box of `room`,
// keeps its ink inside the box: what lies outside would be cut. The metrics
// are those of the widget that shows it (QFontMetricsF(font, widget)), at
// its screen's font resolution.
bool fits(const QFontMetricsF& metrics, const QString& caption, QSize room);

// Where the ink of `caption` begins, centred in a box `width` wide.
qreal centred_ink_left(const QFontMetricsF& metrics, const QString& caption, qreal width);

// How far a caption shrinks to fit its control, and by what steps.
inline constexpr qreal kSmallestPoints = 6.0;
inline constexpr qreal kPointsStep = 0.25;

// `design` where `fits` takes it, else the largest size below it, in steps,
// that `fits` takes (at least `smallest`): a caption in whatever face the
// desktop substitutes for the designed one still fits its control.
QFont shrunk_to_fit(const QFont& design, const std::function<bool(const QFont&)>& fits,
                    qreal smallest = kSmallestPoints);

}  // namespace kiro::platform::qt
