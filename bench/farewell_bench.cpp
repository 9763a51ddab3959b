// SPDX-License-Identifier: GPL-3.0-or-later
// The farewell animation: the cost of one frame, and the farewell window's
// processor use and frame rate, paced by its timer and as a busy loop.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "platform/random.h"
#include "tests/support/scripted_random.h"
#include "ui/farewell/final_window.h"
#include "ui/farewell/image_sink.h"
#include "ui/farewell/sparks.h"

namespace {

using namespace kiro;

// One frame: the ball step, one spark's update and its 11 pixel writes into
// the window's image, with clock-seeded draws.
void BM_FarewellFrame(benchmark::State& state) {
    platform::ClockRandom random;
    ui::Ball ball;
    ui::Sparks sparks;
    ui::ImageSink sink(QSize(404, 209));
    for (auto _ : state) {
        ui::mambo_frame(ball, sparks, random, sink);
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_FarewellFrame)->Repetitions(9)->ReportAggregatesOnly(true);

class NoOpener final : public platform::qt::UrlOpener {
  public:
    void open(const QString&) override {}
};

// A whole repaint of the window: the sparks' image, the labels, the banner.
void BM_FarewellRepaint(benchmark::State& state) {
    platform::ClockRandom random;
    NoOpener opener;
    ui::FinalWindow window(random, opener, [] {});
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.repaint();
    }
}
BENCHMARK(BM_FarewellRepaint)->Unit(benchmark::kMicrosecond);

double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wall_seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Sample {
    double wall = 0, cpu = 0;
    std::int64_t frames = 0;
};

// Shows FINAL, waits for its animation to start, then measures the given
// seconds of it as a share of one core and as frames per second. Arg 1 stops
// the window's timer and runs the frames back to back instead, each after an
// event pump, as a loop that never waits would.
void BM_FarewellWindow(benchmark::State& state) {
    const bool busy = state.range(0) != 0;
    const double seconds = 10;
    for (auto _ : state) {
        platform::ClockRandom clock;
        // Each frame draws twice: the draws tell the frames run.
        test_support::CountingRandom random(clock);
        const auto frames_run = [&random] { return random.draws() / 2; };
        NoOpener opener;
        bool ended = false;
        ui::FinalWindow window(random, opener, [&ended] {
            ended = true;
            QCoreApplication::exit(0);
        });
        Sample start, end;
        QTimer poll;
        // The poll stops once the animation runs, so that it does not count
        // in what is measured.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (frames_run() == 0) {
                return;
            }
            poll.stop();
            if (busy) {
                window.findChild<QTimer*>(QStringLiteral("mambo"))->stop();
                QCoreApplication::exit(0);
            }
            start = {wall_seconds(), process_cpu_seconds(), frames_run()};
            QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, [&] {
                end = {wall_seconds(), process_cpu_seconds(), frames_run()};
                window.close();
            });
        });
        poll.start(2);
        window.show();
        QApplication::exec();
        while (busy && !ended) {
            QCoreApplication::processEvents();
            if (!ended) {
                window.run_frames(1);
            }
        }

        const double wall = end.wall - start.wall;
        state.SetIterationTime(wall);
        const double fps = static_cast<double>(end.frames - start.frames) / wall;
        state.counters["cpu_%"] = 100 * (end.cpu - start.cpu) / wall;
        state.counters["fps"] = fps;
        if (!busy) {
            state.counters["fps_off_%"] = 100 * (fps - ui::kFramesPerSecond) / ui::kFramesPerSecond;
        }
    }
}
BENCHMARK(BM_FarewellWindow)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("busy")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
