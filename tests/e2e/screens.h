// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>

#include "tests/support/window_facts.h"

// What the program's windows show, as the end-to-end tests read screenshots
// of them on any desktop.
namespace kiro::e2e {

using namespace test_support;  // the windows' facts: kMagenta, kLabel4, kFinalSize ...

// The darkest grey level in a rectangle: black text on an enabled button
// (below 32), dark grey, 64, when disabled (above 48).
int darkest(const QImage& image, QRect rect);

// Pixels of each spark palette (yellow-orange, blue, magenta) in a picture of
// FINAL, outside the labels and the banner, whose smoothed letters could share
// a shade with a spark.
std::array<int, 3> spark_pixels(const QImage& shot);
// Whether sparks of every palette shine in a picture of FINAL: more than ten
// pixels of each.
bool sparks_of_every_palette(const QImage& shot);

// Keeps a picture of a window where KIRO_E2E_SHOTS names a folder, for the
// documentation, under the given file name.
void keep(const QImage& image, const char* name);

}  // namespace kiro::e2e
