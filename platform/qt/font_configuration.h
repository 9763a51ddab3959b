// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace kiro::platform::qt {

// Reads the desktop's font configuration on a thread of its own, from
// construction on. Made before the application object, the reading (a fifth
// of the start-up's work, most of it parsing the configuration's XML) runs
// while Qt connects to the display; Qt's font database then finds it read.
// Should Qt ask for it before wait(), both read it and the font
// configuration keeps one: slower, never wrong.
class FontConfigurationReader {
  public:
    FontConfigurationReader();
    // Waits until the configuration is read.
    void wait();

  private:
    std::jthread thread_;
};

}  // namespace kiro::platform::qt
