// SPDX-License-Identifier: GPL-3.0-or-later
// Marks, from outside a Qt program, the moment its first frame reaches the
// screen: loaded with LD_PRELOAD into a program on the xcb platform, it wraps
// the two calls that put a window's backing store on the screen
// (xcb_shm_put_image, and xcb_copy_area from the server-side pixmap when the
// X server has no shared memory), and at the first xcb_flush after the first
// of them, once the frame has been sent, it
//   - writes the monotonic clock in nanoseconds, as text, to the file
//     descriptor named by KIRO_BENCH_FRAME_FD, and closes it;
//   - ends the program at once with status 0 where KIRO_BENCH_FRAME_EXIT is
//     set, so that a profiler's totals stop at the first frame.
// Under a profiler the program runs some fifty times slower, and a timer
// due 150 ms after start would fire before the first frame, which it never
// does at full speed. Where KIRO_BENCH_CLOCK_SCALE is N > 1, the monotonic
// clock the program reads runs N times slower than the real one, so that its
// timers keep their place relative to its work.
// The program itself is not changed and knows nothing of it.
#include <dlfcn.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using ClockGetTime = int (*)(clockid_t, timespec*);

ClockGetTime real_clock_gettime() {
    static const auto real = reinterpret_cast<ClockGetTime>(dlsym(RTLD_NEXT, "clock_gettime"));
    return real;
}

bool sent = false;    // a frame has been handed to libxcb
bool marked = false;  // and flushed: the mark is done

// The xcb libraries come with Qt's platform plugin, opened privately after
// this library, so the real calls are looked up in the library itself.
template <typename Function>
Function next(const char* library, const char* name) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    void* symbol = handle != nullptr ? dlsym(handle, name) : nullptr;
    if (symbol == nullptr) {
        std::fprintf(stderr, "first_frame_mark: no %s to wrap\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(symbol);
}

void mark() {
    marked = true;
    timespec now{};
    real_clock_gettime()(CLOCK_MONOTONIC, &now);
    if (const char* fd_text = std::getenv("KIRO_BENCH_FRAME_FD")) {
        const int fd = std::atoi(fd_text);
        char line[32];
        const int n =
            std::snprintf(line, sizeof line, "%lld\n",
                          static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
        if (n > 0 && write(fd, line, static_cast<std::size_t>(n)) != n) {
            std::perror("first_frame_mark");
        }
        close(fd);
    }
    if (std::getenv("KIRO_BENCH_FRAME_EXIT") != nullptr) {
        _exit(0);
    }
}

}  // namespace

extern "C" {

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x,
                                    uint16_t src_y, uint16_t src_width, uint16_t src_height,
                                    int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
                                    uint8_t send_event, uint32_t shmseg, uint32_t offset) {
    using Put = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t, uint16_t,
                                      uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, int16_t,
                                      int16_t, uint8_t, uint8_t, uint8_t, uint32_t, uint32_t);
    static const Put real = next<Put>("libxcb-shm.so.0", "xcb_shm_put_image");
    sent = true;
    return real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height,
                dst_x, dst_y, depth, format, send_event, shmseg, offset);
}

xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, xcb_drawable_t src_drawable,
                                xcb_drawable_t dst_drawable, xcb_gcontext_t gc, int16_t src_x,
                                int16_t src_y, int16_t dst_x, int16_t dst_y, uint16_t width,
                                uint16_t height) {
    using Copy =
        xcb_void_cookie_t (*)(xcb_connection_t*, xcb_drawable_t, xcb_drawable_t, xcb_gcontext_t,
                              int16_t, int16_t, int16_t, int16_t, uint16_t, uint16_t);
    static const Copy real = next<Copy>("libxcb.so.1", "xcb_copy_area");
    sent = true;
    return real(c, src_drawable, dst_drawable, gc, src_x, src_y, dst_x, dst_y, width, height);
}

int clock_gettime(clockid_t clock, timespec* time) {
    static const long long scale = [] {
        const char* text = std::getenv("KIRO_BENCH_CLOCK_SCALE");
        return text != nullptr ? std::max(1LL, std::atoll(text)) : 1LL;
    }();
    const int result = real_clock_gettime()(clock, time);
    if (result != 0 || scale == 1 || clock != CLOCK_MONOTONIC) {
        return result;
    }
    static const long long origin = time->tv_sec * 1'000'000'000LL + time->tv_nsec;
    const long long now = time->tv_sec * 1'000'000'000LL + time->tv_nsec;
    const long long slow = origin + (now - origin) / scale;
    time->tv_sec = static_cast<time_t>(slow / 1'000'000'000LL);
    time->tv_nsec = static_cast<long>(slow % 1'000'000'000LL);
    return 0;
}

int xcb_flush(xcb_connection_t* c) {
    using Flush = int (*)(xcb_connection_t*);
    static const Flush real = next<Flush>("libxcb.so.1", "xcb_flush");
    const int result = real(c);
    if (sent && !marked) {
        mark();
    }
    return result;
}

}  // extern "C"
