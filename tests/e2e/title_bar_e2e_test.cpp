// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own title bar under headless weston, which draws no title
// bars: this process is the Wayland client, and reads and presses the title
// bar Qt made for its window (weston takes no input here).
#include <gtest/gtest.h>

#include <QtWaylandClient/private/qwaylandabstractdecoration_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/qt/fixed_size.h"
#include "platform/qt/title_bar.h"
#include "tests/e2e/processes.h"
#include "tests/e2e/x_test.h"

namespace kiro::e2e {
namespace {

// Starts one weston for the whole run, turns this process into its client, and checks the
// decoration object Qt attaches to each shown window. main prepares the environment before it
// creates the QApplication, because the platform and the compositor's socket are taken from there.
// Each test then gets a fresh window, reads the ink in the decoration's picture and feeds mouse
// events straight into the decoration. Two things are shared: the reason for skipping, and
// QT_WAYLAND_DECORATION, which a test that changes it must put back.
QString why_not_here;  // set where weston cannot run

// A fixed-size window that counts its close requests, as KIRO and AYUDA are.
class Window final : public QWidget {
  public:
    explicit Window(const QString& title) {
        setWindowTitle(title);
        platform::qt::set_fixed_size(*this, QSize(400, 200));
    }
    int closes = 0;

  protected:
    // Accepting the event lets Qt hide the window, so a test can check both the number of requests
    // and that the window went away.
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        event->accept();
    }
};

// The window must be exposed first, as its platform handle does not exist before it is shown. The
// static_cast holds only because main selects the wayland platform. Null means that the window was
// not exposed within ten seconds, or that it has no platform window or no decoration.
QtWaylandClient::QWaylandAbstractDecoration* shown_title_bar(Window& window) {
    window.show();
    if (!QTest::qWaitFor(
            [&] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); },
            10000)) {
        return nullptr;
    }
    auto* surface = static_cast<QtWaylandClient::QWaylandWindow*>(window.windowHandle()->handle());
    return surface != nullptr ? surface->decoration() : nullptr;
}

// The runs of columns with marks in the title bar's middle rows, where
// marks closer than 4 pixels are one (a word's letters), in the window's units.
struct Mark {
    double left;
    double right;
};

std::vector<Mark> title_bar_marks(QtWaylandClient::QWaylandAbstractDecoration& title_bar) {
    const QImage& picture = title_bar.contentImage();
    const double scale = picture.devicePixelRatio();
    // Margins are in window units and the picture in device pixels. With a top margin of 30 at
    // scale 2, the bar is 60 pixels high and rows 15 to 44 are searched, which keeps the bar's
    // edges out.
    const int bar = int(title_bar.margins().top() * scale);
    const int side = int(title_bar.margins().left() * scale);
    // The ground colour is sampled just inside the left frame, so this spot must stay free of any
    // mark.
    const QRgb ground = picture.pixel(side + 2, bar / 2);
    std::vector<Mark> marks;
    // Far enough left that the first inked column opens a mark; marks.back() is therefore not
    // reached on an empty vector.
    int last = -100;
    for (int x = side + 1; x < picture.width() - side - 1; ++x) {
        bool ink = false;
        for (int y = bar / 4; y < bar * 3 / 4 && !ink; ++y) {
            ink = picture.pixel(x, y) != ground;
        }
        if (!ink) {
            continue;
        }
        // At scale 1, ink in columns 10, 11 and 14 is one mark, since 14 - 11 is 3; ink next at
        // column 18 would open a second. The right end is exclusive, so the first mark runs from
        // 10 to 15.
        if (x - last >= int(4 * scale)) {
            marks.push_back({x / scale, x / scale});
        }
        marks.back().right = (x + 1) / scale;
        last = x;
    }
    return marks;
}

// The buttons passed are those held down, so the second call, with none, is the release. Both
// points are in the decoration's coordinates, margins included.
void press(QtWaylandClient::QWaylandAbstractDecoration& title_bar, QPointF at, QPointF release) {
    title_bar.handleMouse(nullptr, at, at, Qt::LeftButton, Qt::NoModifier);
    title_bar.handleMouse(nullptr, release, release, Qt::NoButton, Qt::NoModifier);
}

// Skipped where weston cannot run (failed under CI).
class OwnTitleBar : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!why_not_here.isEmpty()) {
            cannot_run_here(why_not_here);
            return;
        }
        // A QWidget needs a QApplication, which main creates only once weston runs, hence the
        // return above.
        shown = std::make_unique<Window>(QStringLiteral("PRUEBA"));
    }

    std::unique_ptr<Window> shown;
};

TEST_F(OwnTitleBar, ShowsTheTitleAndACloseBoxOnly) {
    auto* title_bar = shown_title_bar(*shown);
    ASSERT_NE(title_bar, nullptr) << "no title bar";
    EXPECT_EQ(shown->size(), QSize(400, 200));
    const std::vector<Mark> marks = title_bar_marks(*title_bar);
    ASSERT_EQ(marks.size(), 2U) << "the title and the close box, nothing else";
    // Marks are measured from the picture's left edge, so the left margin is added. With a margin
    // of 5 and a width of 400 the middle is 205, and the close box must begin beyond 305.
    const double middle = shown->width() / 2.0 + title_bar->margins().left();
    EXPECT_LT(marks[0].left, middle);
    EXPECT_GT(marks[0].right, middle) << "the title in the middle";
    EXPECT_GT(marks[1].left, middle + shown->width() / 4.0) << "the close box at the right end";
}

TEST_F(OwnTitleBar, ItsCloseBoxAsksToCloseWhereThePressEndsOnIt) {
    auto* title_bar = shown_title_bar(*shown);
    ASSERT_NE(title_bar, nullptr) << "no title bar";
    const std::vector<Mark> marks = title_bar_marks(*title_bar);
    ASSERT_EQ(marks.size(), 2U);
    const QPointF close((marks[1].left + marks[1].right) / 2, title_bar->margins().top() / 2.0);
    const QPointF title((marks[0].left + marks[0].right) / 2, title_bar->margins().top() / 2.0);

    press(*title_bar, close, title);  // slid off the box: no close
    // Lets a queued close request arrive, so that the zero below means something.
    QApplication::processEvents();
    EXPECT_EQ(shown->closes, 0);
    press(*title_bar, close, close);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->closes == 1; }, 5000)) << "no close request";
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(OwnTitleBar, APlayersChoiceOfTitleBarStays) {
    const QByteArray ours = qgetenv("QT_WAYLAND_DECORATION");
    qputenv("QT_WAYLAND_DECORATION", "bradient");
    platform::qt::use_own_title_bar();
    EXPECT_EQ(qgetenv("QT_WAYLAND_DECORATION"), "bradient");
    auto* title_bar = shown_title_bar(*shown);
    // The variable matters while the window is being shown. It is put back before the assertion,
    // which could otherwise leave the test early and pass the choice on to later tests.
    qputenv("QT_WAYLAND_DECORATION", ours);
    ASSERT_NE(title_bar, nullptr) << "no title bar";
    // Qt's own: its minimise and maximise buttons beside the close box.
    EXPECT_GE(title_bar_marks(*title_bar).size(), 4U);
}

TEST_F(OwnTitleBar, ProgramsStartedFromTheGameDoNotLookForIt) {
    // The starting value tells a callback that never ran from one that read an empty variable.
    QByteArray inherited = "unread";
    platform::qt::without_own_title_bar([&] { inherited = qgetenv("QT_WAYLAND_DECORATION"); });
    EXPECT_EQ(inherited, "") << "empty, as Qt takes for unset";
    EXPECT_EQ(qgetenv("QT_WAYLAND_DECORATION"), "kiro") << "the game's own windows keep it";
}

}  // namespace
}  // namespace kiro::e2e

int main(int argc, char* argv[]) {
    using namespace kiro::e2e;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no compositor, so none is started for it.
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QTemporaryDir dir;
    const QString runtime = make_runtime_folder(dir);
    QProcessEnvironment env = desktop_environment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const pid_t weston =
        spawn_group({QStringLiteral("weston"), QStringLiteral("--backend=headless-backend.so"),
                     QStringLiteral("--use-pixman"), QStringLiteral("--width=1024"),
                     QStringLiteral("--height=768"), QStringLiteral("--socket=kiro-test"),
                     QStringLiteral("--idle-time=0")},
                    env.toStringList(), dir.filePath(QStringLiteral("weston.log")), &why_not_here);
    std::unique_ptr<QApplication> app;  // kept to the end
    if (weston != 0) {
        // The wait also stops when weston ends, so has_ended is asked again before the socket is
        // relied on.
        if (poll_until(10000,
                       [&] {
                           return QFile::exists(runtime + QStringLiteral("/kiro-test")) ||
                                  has_ended(weston);
                       }) &&
            !has_ended(weston)) {
            qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
            qputenv("WAYLAND_DISPLAY", "kiro-test");
            qputenv("QT_QPA_PLATFORM", "wayland");
            // An inherited choice would be kept by use_own_title_bar, so it is cleared first.
            qunsetenv("QT_WAYLAND_DECORATION");
            kiro::platform::qt::use_own_title_bar();
            app = std::make_unique<QApplication>(argc, argv);
        } else {
            why_not_here =
                QStringLiteral("weston did not start: ") +
                QString::fromLocal8Bit(read_file(dir.filePath(QStringLiteral("weston.log"))));
        }
    }
    const int status = RUN_ALL_TESTS();
    if (weston != 0) {
        end_process_group(weston);
    }
    // Past Qt's Wayland teardown, whose wait for its event thread now and
    // then never ends (as the program does).
    std::fflush(nullptr);
    // _Exit runs no destructors and flushes no streams, so weston must be ended and the output
    // flushed before this point.
    std::_Exit(status);
}
