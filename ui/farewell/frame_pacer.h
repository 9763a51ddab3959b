// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kiro::ui {

// Turns elapsed time into a number of animation frames at a fixed rate, so
// the animation runs at the same speed on any machine. A tick that comes late
// (a stalled window) runs at most `max_frames_per_tick` and forgets the rest
// rather than catching up in a burst.
class FramePacer {
  public:
    FramePacer(int frames_per_second, int max_frames_per_tick)
        : frames_per_second_(frames_per_second), max_frames_per_tick_(max_frames_per_tick) {}

    // Frames to run now, `elapsed_ns` after the animation started.
    int frames_due(std::int64_t elapsed_ns);

  private:
    int frames_per_second_;
    int max_frames_per_tick_;
    std::int64_t frames_counted_ = 0;  // handed out so far, and those forgotten after stalls
};

}  // namespace kiro::ui
