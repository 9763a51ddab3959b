// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace kiro::platform::qt {

// Runs fontconfig's FcInit() on a thread begun at construction; wait() or the jthread's destructor
// joins it.
FontConfigurationReader::FontConfigurationReader() : thread_([] { FcInit(); }) {}

void FontConfigurationReader::wait() {
    // Joining twice would throw, so a repeated wait() returns at once.
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace kiro::platform::qt
