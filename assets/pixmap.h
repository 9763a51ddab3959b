// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

#include "assets/pixels.h"

namespace kiro::assets {

// A pixmap of built-in pixels; it takes its own copy of them.
QPixmap to_pixmap(const Pixels& pixels);

}  // namespace kiro::assets
