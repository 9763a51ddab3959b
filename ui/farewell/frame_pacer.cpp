// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/farewell/frame_pacer.h"

namespace kiro::ui {

int FramePacer::frames_due(std::int64_t elapsed_ns) {
    // Whole seconds and the rest apart, so the product cannot overflow.
    constexpr std::int64_t kNsPerSecond = 1'000'000'000;
    const std::int64_t target = elapsed_ns / kNsPerSecond * frames_per_second_ +
                                elapsed_ns % kNsPerSecond * frames_per_second_ / kNsPerSecond;
    std::int64_t due = target - frames_counted_;
    if (due <= 0) {
        return 0;
    }
    frames_counted_ = target;
    if (due > max_frames_per_tick_) {
        due = max_frames_per_tick_;
    }
    return static_cast<int>(due);
}

}  // namespace kiro::ui
