#pragma once

class QWidget;

namespace kiro::app {

// Where KIRO_REPORT_FIRST_PAINT names a file, writes to it the monotonic
// clock in nanoseconds once the window's first frame has been painted and
// handed to the window system; the start-up benchmark reads it. Unset, it
// does nothing.
void report_first_paint(QWidget& window);

}  // namespace kiro::app
