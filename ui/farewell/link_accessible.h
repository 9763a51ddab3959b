// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;

namespace kiro::ui {

// Makes a label that opens an address on a click read as a link by screen
// readers, with a Press action that clicks it. Call it before the label has
// any text: the first question about the label fixes its accessible kind.
void make_accessible_link(QLabel* label);

}  // namespace kiro::ui
