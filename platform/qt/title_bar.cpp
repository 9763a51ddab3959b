// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/title_bar.h"

#include <QByteArray>
#include <QtGlobal>
#if KIRO_OWN_TITLE_BAR
#include <QtPlugin>

// The title bar's plugin, built into the program (wayland_title_bar.cpp).
Q_IMPORT_PLUGIN(KiroTitleBarPlugin)
#endif

namespace kiro::platform::qt {

namespace {

constexpr char kVariable[] = "QT_WAYLAND_DECORATION";
constexpr char kKey[] = "kiro";  // as in title_bar.json

// Whether the program, not the player, chose the title bar.
bool chosen_here = false;

}  // namespace

void use_own_title_bar() {
#if KIRO_OWN_TITLE_BAR
    // Qt takes the first title bar it finds unless one is named: its own.
    if (qEnvironmentVariableIsEmpty(kVariable)) {
        qputenv(kVariable, kKey);
        chosen_here = true;
    }
#endif
}

void without_own_title_bar(const std::function<void()>& start) {
    if (!chosen_here) {
        start();
        return;
    }
    // Emptied, which Qt takes for unset, rather than removed: a variable
    // that stays in the environment is rewritten in place, never moving
    // the environment under another thread that reads it.
    qputenv(kVariable, QByteArray(""));
    start();
    qputenv(kVariable, kKey);
}

}  // namespace kiro::platform::qt
