// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "assets/farewell/banner.h"
#include "platform/qt/fonts.h"
#include "platform/qt/window_frame.h"
#include "tests/support/player_facts.h"
#include "tests/support/scripted_random.h"
#include "tests/support/window_facts.h"
#include "ui/farewell/final_window.h"
#include "ui/farewell/image_sink.h"
#include "ui/farewell/sparks.h"

namespace kiro::ui {
namespace {

// Trail point `point` of the promised spark palette `palette`, as a pixel.
QRgb shade(int palette, int point) {
    const test_support::Shade& s =
        test_support::kSparkPalettes.at(std::size_t(palette)).at(std::size_t(point));
    return qRgb(s.red, s.green, s.blue);
}

// What the sink shows on a screen of one pixel per client-area pixel, as the
// window paints it.
QImage shown_at_one(ImageSink& sink) {
    sink.set_ratio(1);
    QImage image(test_support::kFinalSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    sink.paint(painter, image.rect());
    return image;
}

class RecordingOpener final : public platform::qt::UrlOpener {
  public:
    explicit RecordingOpener(QStringList& opened) : opened_(opened) {}
    void open(const QString& address) override { opened_.append(address); }

  private:
    QStringList& opened_;
};

// Whether a point of FINAL's client area lies under one of its controls or
// the ball, where the sparks do not show.
bool under_a_control(const FinalWindow& window, QPoint p) {
    if (window.ball_rect().contains(p)) {
        return true;
    }
    const QList<QWidget*> children = window.findChildren<QWidget*>();
    for (const QWidget* child : children) {
        if (child->geometry().contains(p)) {
            return true;
        }
    }
    return false;
}

bool ball_clear_of_the_labels(const FinalWindow& window) {
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    return std::none_of(labels.begin(), labels.end(), [&window](const QLabel* label) {
        return label->geometry().intersects(window.ball_rect());
    });
}

// FINAL with its links recorded and its ways out counted, its draws from a
// clock-seeded source as in the program, counted.
struct Farewell {
    QStringList opened;
    int ended = 0;
    platform::ClockRandom clock;
    test_support::CountingRandom random{clock};
    RecordingOpener opener{opened};
    FinalWindow window{random, opener, [this] { ++ended; }};

    // Frames of the animation run so far: the load draws the ball's first
    // direction, and every frame then draws twice for the spark it updates.
    std::int64_t frames() const { return random.draws() > 1 ? (random.draws() - 1) / 2 : 0; }
    // Whether the animation still runs: it goes on drawing frames. With both
    // its timers stopped no frame can come.
    bool frames_go_on() const {
        if (!find<QTimer>("Timer1")->isActive() && !find<QTimer>("mambo")->isActive()) {
            return false;
        }
        const std::int64_t before = frames();
        return QTest::qWaitFor([&] { return frames() > before; });
    }

    bool show() {
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }
    template <typename T>
    T* find(const char* name) const {
        T* child = window.findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) {
            qFatal("no control named %s", name);
        }
        return child;
    }
    QLabel* label(const char* name) const { return find<QLabel>(name); }
    QColor text_colour(const char* name) const {
        return label(name)->palette().color(QPalette::WindowText);
    }
    QPoint centre_of(const char* name) const {
        if (qstrcmp(name, "PICBALL") == 0) {
            return window.ball_rect().center();
        }
        return find<QWidget>(name)->geometry().center();
    }
    bool under_a_control(QPoint p) const { return ui::under_a_control(window, p); }
    int coloured_background_pixels(const QImage& image) const {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += !under_a_control({x, y}) && (image.pixel(x, y) & 0xffffff) != 0;
            }
        }
        return count;
    }
    // Clicks go through the window system, which finds the control under the pointer.
    void click_at(QPoint at) const {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    }
    void click_on(const char* name) const { click_at(centre_of(name)); }
    // A spot of bare background: left of the e-mail link, below the web link.
    static QPoint background() { return {20, 150}; }
};

const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);

}  // namespace

class FarewellWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { platform::qt::install_font_substitutes(); }

    // Any warning fails, but the offscreen platform's own note that it cannot
    // raise a tool window.
    void init() {
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("^(?!This plugin does not support raise\\(\\)$)")));
    }

    void startsWithItsLayoutAndCaptions() {
        Farewell f;
        QVERIFY(f.show());
        const QWidget& w = f.window;
        QCOMPARE(w.size(), test_support::kFinalSize);
        QCOMPARE(w.windowTitle(), QStringLiteral("FINAL"));  // named, though no title bar shows it
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
        // An ordinary window, which window managers focus as it maps; the
        // end-to-end tests see it kept off the taskbar.
        QCOMPARE(w.windowType(), Qt::Window);
        QCOMPARE(w.frameGeometry().center(), QGuiApplication::primaryScreen()->geometry().center());
        QCOMPARE(w.palette().color(QPalette::Window), test_support::kBlack);

        QCOMPARE(f.label("L1")->text(), QStringLiteral("Otro programa de ..."));
        QCOMPARE(f.label("L1")->pos(), QPoint(84, 7));
        QCOMPARE(f.text_colour("L1"), test_support::kRed);
        QCOMPARE(f.label("lblwww")->text(), QStringLiteral(KIRO_WEB_ADDRESS));
        QCOMPARE(f.label("lblwww")->pos(), QPoint(12, 112));
        QCOMPARE(f.label("lblmail")->text(), QStringLiteral(KIRO_CONTACT_EMAIL));
        QCOMPARE(f.label("lblmail")->pos(), QPoint(76, 147));
        QCOMPARE(f.text_colour("lblwww"), kBlue);
        QCOMPARE(f.text_colour("lblmail"), kBlue);
        for (const char* name : {"L1", "lblwww", "lblmail"}) {
            QLabel* label = f.label(name);
            QVERIFY2(label->font().bold(), name);
            QCOMPARE(label->size(), label->sizeHint());  // sized to its caption
            QVERIFY2(w.rect().contains(label->geometry()), name);
        }

        QLabel* banner = f.label("Image1");
        QCOMPARE(banner->geometry(), test_support::kImage1);
        const QImage picture = banner->pixmap().toImage();
        QCOMPARE(picture.size(), test_support::kImage1.size());
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                colours.insert(picture.pixel(x, y) & 0xffffff);
            }
        }
        QCOMPARE(colours, (QSet<QRgb>{0x000000, 0xff0000, 0xffff00}));
        QVERIFY(!banner->accessibleName().isEmpty());

        auto* salir = f.find<QPushButton>("salir");
        QCOMPARE(salir->text(), QStringLiteral("salir"));
        QCOMPARE(salir->geometry(), QRect(287, 336, 50, 22));
        QVERIFY(!w.rect().intersects(salir->geometry()));  // never seen
        QCOMPARE(QApplication::focusWidget(), salir);
        // Beside it only the links take the focus, and only from the keyboard.
        const QList<QWidget*> children = w.findChildren<QWidget*>();
        for (QWidget* child : children) {
            const bool link = child->objectName() == "lblwww" || child->objectName() == "lblmail";
            QVERIFY2(child == salir || child->focusPolicy() == (link ? Qt::TabFocus : Qt::NoFocus),
                     qPrintable(child->objectName()));
        }

        QCOMPARE(f.window.ball_rect(), QRect(210, 98, 8, 8));
        QCOMPARE(f.random.draws(), 1);  // the ball's first direction
        auto* timer = f.find<QTimer>("Timer1");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
    }

    // As a screen reader meets the window: every control named, the links
    // and the exit button pressed through their accessible Press action.
    void screenReaderReadsAndOperatesIt() {
        Farewell f;
        QVERIFY(f.show());
        const auto accessible = [&f](const char* name) {
            return QAccessible::queryAccessibleInterface(f.find<QWidget>(name));
        };
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&f.window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("FINAL"));
        // A dialog, whose labels a screen reader reads as it opens: the heading is one.
        QCOMPARE(window->role(), QAccessible::Dialog);
        QStringList labels;
        for (int i = 0; i < window->childCount(); ++i) {
            if (window->child(i)->role() == QAccessible::StaticText) {
                labels << window->child(i)->text(QAccessible::Name);
            }
        }
        QCOMPARE(labels, QStringList{QStringLiteral("Otro programa de ...")});
        QCOMPARE(accessible("L1")->text(QAccessible::Name), QStringLiteral("Otro programa de ..."));
        QCOMPARE(accessible("Image1")->role(), QAccessible::Graphic);
        QCOMPARE(accessible("Image1")->text(QAccessible::Name),
                 QString::fromUtf8(assets::kFarewellBannerWords));

        const struct {
            const char* name;
            QString caption;
            QString description;
            QString opened;
        } links[] = {
            {"lblwww", QStringLiteral(KIRO_WEB_ADDRESS), QStringLiteral("PAGINA WEB"),
             web_link(QStringLiteral(KIRO_WEB_ADDRESS))},
            {"lblmail", QStringLiteral(KIRO_CONTACT_EMAIL), QStringLiteral("CORREO ELECTRONICO"),
             mail_link(QStringLiteral(KIRO_CONTACT_EMAIL))},
        };
        for (const auto& link : links) {
            QAccessibleInterface* iface = accessible(link.name);
            QCOMPARE(iface->role(), QAccessible::Link);
            QCOMPARE(iface->text(QAccessible::Name), link.caption);
            QCOMPARE(iface->text(QAccessible::Description), link.description);
            QAccessibleActionInterface* actions = iface->actionInterface();
            QVERIFY(actions != nullptr);
            QCOMPARE(actions->actionNames(),
                     QStringList{QAccessibleActionInterface::pressAction()});
            f.opened.clear();
            actions->doAction(QAccessibleActionInterface::pressAction());
            QCOMPARE(f.opened, QStringList{link.opened});
            QCOMPARE(f.ended, 0);
        }

        QAccessibleInterface* salir = accessible("salir");
        QCOMPARE(salir->role(), QAccessible::Button);
        QCOMPARE(salir->text(QAccessible::Name), QStringLiteral("salir"));
        salir->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(f.ended, 1);
    }

    // Tab goes from the exit button to the web link, the e-mail link and back;
    // Enter or Space opens the focused link and the window stays.
    void keyboardReachesAndOpensTheLinks() {
        Farewell f;
        QVERIFY(f.show());
        const auto focused = [] {
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                               : QString();
        };
        QCOMPARE(focused(), QStringLiteral("salir"));
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            QString then_focused;
            QStringList opened;
        } steps[] = {
            {Qt::Key_Tab, Qt::NoModifier, "lblwww", {}},
            {Qt::Key_Return, Qt::NoModifier, "lblwww", {web_link(KIRO_WEB_ADDRESS)}},
            {Qt::Key_Space, Qt::NoModifier, "lblwww", {web_link(KIRO_WEB_ADDRESS)}},
            {Qt::Key_Tab, Qt::NoModifier, "lblmail", {}},
            {Qt::Key_Enter, Qt::KeypadModifier, "lblmail", {mail_link(KIRO_CONTACT_EMAIL)}},
            {Qt::Key_Return, Qt::ControlModifier, "lblmail", {}},
            {Qt::Key_Tab, Qt::NoModifier, "salir", {}},
            {Qt::Key_Backtab, Qt::ShiftModifier, "lblmail", {}},
        };
        for (const auto& step : steps) {
            f.opened.clear();
            QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
            QCOMPARE(focused(), step.then_focused);
            QCOMPARE(f.opened, step.opened);
            QCOMPARE(f.ended, 0);
        }
        QVERIFY(f.window.isVisible());
    }

    // The link with the keyboard's focus is framed in white, plainly seen on
    // the black ground; the other is not, and the frame follows the focus.
    void focusedLinkIsFramed() {
        Farewell f;
        QVERIFY(f.show());
        const auto framed = [&](const char* name) {
            const auto* link = f.window.findChild<QWidget*>(QString::fromLatin1(name));
            const QRect frame = link->geometry().adjusted(-2, -2, 2, 2);
            const QImage shot = f.window.grab().toImage();
            for (int x = frame.left(); x <= frame.right(); ++x) {
                for (const int y : {frame.top(), frame.bottom()}) {
                    if (platform::qt::contrast_ratio(shot.pixelColor(x, y), Qt::black) < 3) {
                        return false;
                    }
                }
            }
            return true;
        };
        QVERIFY(!framed("lblwww") && !framed("lblmail"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(framed("lblwww"));
        QVERIFY(!framed("lblmail"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(framed("lblmail"));
        QVERIFY(!framed("lblwww"));
    }

    void linksTurnYellowUntilThePointerCrossesTheBackground() {
        Farewell f;
        QVERIFY(f.show());
        // Each step: where the pointer moves, then the colours of both links.
        struct Step {
            const char* over;  // a control's name, or nullptr for the background
            QColor www, mail;
        };
        const Step steps[] = {
            {"lblwww", kYellow, kBlue},    {"L1", kYellow, kBlue},  {"Image1", kYellow, kBlue},
            {"lblmail", kYellow, kYellow}, {nullptr, kBlue, kBlue}, {"lblmail", kBlue, kYellow},
            {"PICBALL", kBlue, kBlue},  // the ball is background to the pointer
        };
        for (const Step& step : steps) {
            const QPoint at = step.over ? f.centre_of(step.over) : Farewell::background();
            QTest::mouseMove(&f.window, at);
            const QByteArray where = step.over ? step.over : "background";
            QVERIFY2(f.text_colour("lblwww") == step.www, where);
            QVERIFY2(f.text_colour("lblmail") == step.mail, where);
        }
    }

    // What reaches the screen, painted as the window goes (the offscreen
    // screen shows what the window last painted), is the window drawn afresh:
    // the banner as its picture, the captions in their colours, the sparks.
    void theScreenShowsTheWindowAsItIsNow() {
        Farewell f;
        QVERIFY(f.show());
        const auto on_screen = [&f] {
            return f.window.screen()
                ->grabWindow(f.window.winId())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const auto drawn = [&f] {
            return f.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const auto pixels_of = [](const QImage& image, QRect area, QRgb colour) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
                }
            }
            return count;
        };
        const QRect www = f.label("lblwww")->geometry();
        QTRY_COMPARE(on_screen(), drawn());
        const QRect banner = f.label("Image1")->geometry();
        QCOMPARE(on_screen().copy(banner),
                 f.label("Image1")->pixmap().toImage().convertToFormat(QImage::Format_RGB32));
        QVERIFY(pixels_of(on_screen(), f.label("L1")->geometry(), test_support::kRed.rgb()) > 50);
        QVERIFY(pixels_of(on_screen(), www, kBlue.rgb()) > 50);
        QCOMPARE(pixels_of(on_screen(), www, kYellow.rgb()), 0);

        // Before the sparks start, nothing else repaints the window.
        QTest::mouseMove(&f.window, f.centre_of("lblwww"));
        QTRY_VERIFY_WITH_TIMEOUT(pixels_of(on_screen(), www, kYellow.rgb()) > 50, 500);
        QCOMPARE(f.frames(), 0);
        QCOMPARE(pixels_of(on_screen(), www, kBlue.rgb()), 0);
        QCOMPARE(on_screen(), drawn());

        QTRY_VERIFY(f.frames() > 2000);
        QCOMPARE(on_screen(), drawn());
        QVERIFY(f.coloured_background_pixels(on_screen()) > 50);
    }

    void linksOpenThroughTheDesktopAndTheAnimationGoesOn() {
        Farewell f;
        QVERIFY(f.show());
        QTRY_VERIFY_WITH_TIMEOUT(f.frames() > 0, 2000);

        f.click_on("lblwww");
        f.click_on("lblmail");
        QCOMPARE(f.opened, (QStringList{QStringLiteral(KIRO_WEB_ADDRESS),
                                        QStringLiteral("mailto:" KIRO_CONTACT_EMAIL)}));
        QCOMPARE(f.ended, 0);
        QVERIFY(f.window.isVisible());
        const std::int64_t frames = f.frames();
        QTRY_VERIFY(f.frames() > frames + 1000);
    }

    void linksAreEncoded_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("mail");
        QTest::addColumn<QString>("link");
        QTest::newRow("plain e-mail") << "kiro@example.org" << true << "mailto:kiro@example.org";
        QTest::newRow("e-mail with a space")
            << "a b@example.org" << true << "mailto:a%20b@example.org";
        QTest::newRow("e-mail with an accent")
            << QStringLiteral("jos\u00e9@example.org") << true << "mailto:jos%C3%A9@example.org";
        QTest::newRow("plain web")
            << "https://www.example.org/kiro" << false << "https://www.example.org/kiro";
        QTest::newRow("web with a space and an accent")
            << QStringLiteral("https://www.example.org/a\u00f1o 1") << false
            << "https://www.example.org/a%C3%B1o%201";
    }

    void linksAreEncoded() {
        QFETCH(QString, address);
        QFETCH(bool, mail);
        QFETCH(QString, link);
        QCOMPARE(mail ? mail_link(address) : web_link(address), link);
        QVERIFY(QUrl(link, QUrl::StrictMode).isValid());  // as the desktop opener reads it
    }

    void waysOut_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("ends");
        QTest::newRow("background click") << "background" << 1;
        QTest::newRow("click on the ball") << "PICBALL" << 1;
        QTest::newRow("Enter on salir") << "enter" << 1;
        QTest::newRow("Space on salir") << "space" << 1;
        QTest::newRow("window system close") << "close" << 1;
        QTest::newRow("Alt+F4") << "alt-f4" << 1;
        QTest::newRow("click on L1") << "L1" << 0;
        QTest::newRow("click on Image1") << "Image1" << 0;
    }

    void waysOut() {
        QFETCH(QString, how);
        QFETCH(int, ends);
        Farewell f;
        QVERIFY(f.show());
        QTRY_VERIFY_WITH_TIMEOUT(f.frames() > 0, 2000);  // they work inside the animation

        if (how == "background") {
            f.click_at(Farewell::background());
        } else if (how == "enter" || how == "space") {
            QTest::keyClick(QApplication::focusWidget(),
                            how == "enter" ? Qt::Key_Return : Qt::Key_Space);
        } else if (how == "close") {
            f.window.windowHandle()->close();
        } else if (how == "alt-f4") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
        } else {
            if (how == "PICBALL") {
                // The ball wanders under the labels too, which take a click
                // of their own: it is clicked where it shows by itself.
                QTRY_VERIFY(ball_clear_of_the_labels(f.window));
            }
            f.click_on(how.toLatin1().constData());
        }

        QCOMPARE(f.ended, ends);
        QCOMPARE(f.window.isVisible(), ends == 0);
        QVERIFY(f.opened.isEmpty());
        QCOMPARE(f.frames_go_on(), ends == 0);
    }

    void staysStillForASecondThenAnimates() {
        Farewell f;
        auto* delay = f.find<QTimer>("Timer1");
        QCOMPARE(delay->interval(), 1000);
        // The window as it stands when the second is up, before the first frame.
        bool delay_over = false;
        std::int64_t frames_then = -1;
        QPoint ball_then;
        int pixels_then = -1;
        QObject::connect(delay, &QTimer::timeout, &f.window, [&] {
            if (!delay_over) {
                delay_over = true;
                frames_then = f.frames();
                ball_then = f.window.ball_rect().topLeft();
                pixels_then = f.coloured_background_pixels(f.window.grab().toImage());
            }
        });
        QVERIFY(f.show());
        QTRY_VERIFY(delay_over);
        QCOMPARE(frames_then, 0);
        QCOMPARE(ball_then, QPoint(210, 98));
        QCOMPARE(pixels_then, 0);

        QTRY_VERIFY_WITH_TIMEOUT(f.frames() > 0, 400);
        QVERIFY(!f.find<QTimer>("Timer1")->isActive());
        QTRY_VERIFY(f.frames() > 2000);
        QVERIFY(f.window.ball_rect().topLeft() != QPoint(210, 98));

        // What the sparks drew shows on the window, under the labels, and
        // survives a repaint.
        QTRY_VERIFY(f.coloured_background_pixels(f.window.grab().toImage()) > 50);
        const QImage shown = f.window.grab().toImage();
        f.window.repaint();
        QCOMPARE(f.window.grab().toImage(), shown);
    }

    // The ball's first direction and every draw of the sparks scripted: after
    // 81 frames the ball, the spark tables and the window's pixels stand
    // exactly where the rules put them.
    void scriptedFramesLandExactly() {
        test_support::ScriptedRandom random;
        random.push(0.5f);  // Int(0.5 * 4 + 1): 3, down and to the right
        // Frames 1 to 81 update sparks 1 to 81 once each, from the top-left
        // corner with speed 1: sideways Int(r * 5) + 0 - 2.4 rounded, then
        // down Int((r * 10 + 1) / 5).
        random.push(0.1f);  // spark 1: -2, off the left edge
        random.push(0.0f);  // and 0 down
        for (int e = 2; e <= 81; ++e) {
            const bool group3 = e >= 80;
            random.push(e < 40 ? 0.7f : 0.9f);   // +1 for group 1, +2 for the others
            random.push(group3 ? 0.95f : 0.5f);  // 2 down for group 3, 1 for the others
        }
        QStringList opened;
        RecordingOpener opener(opened);
        int ended = 0;
        FinalWindow window(random, opener, [&ended] { ++ended; });

        window.run_frames(81);
        QCOMPARE(random.remaining(), std::size_t{0});

        // 0.1 a step from (210, 98), down and to the right: the top first
        // reaches 100 at step 21, which turns the ball up and to the right.
        QCOMPARE(window.ball_rect(), QRect(218, 94, 8, 8));

        // Each spark's older points all lie at the corner, blacked out last;
        // the last head drawn in each place shows in its group's first shade,
        // and the sparks have drawn nothing else.
        const QImage shown = window.grab().toImage();
        QCOMPARE(shown.pixel(1, 1), shade(2, 0));  // spark 39, group 1
        QCOMPARE(shown.pixel(2, 1), shade(1, 0));  // spark 79, group 2
        QCOMPARE(shown.pixel(2, 2), shade(0, 0));  // spark 81, group 3
        int coloured = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                coloured += !under_a_control(window, {x, y}) && (shown.pixel(x, y) & 0xffffff) != 0;
            }
        }
        QCOMPARE(coloured, 3);
        QCOMPARE(ended, 0);
    }

    // On a screen of any scale every spark point is a square of the same
    // whole number of the screen's pixels, the scale rounded up, where its
    // client-area pixel begins (or whole at the window's edge); points drawn
    // before the scale is known are kept.
    void sparkPointsAreOneSizeAtAnyScale_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("side");
        QTest::newRow("1") << qreal(1) << 1;
        QTest::newRow("1.25") << qreal(1.25) << 2;
        QTest::newRow("1.5") << qreal(1.5) << 2;
        QTest::newRow("1.75") << qreal(1.75) << 2;
        QTest::newRow("2") << qreal(2) << 2;
        QTest::newRow("3") << qreal(3) << 3;
    }
    void sparkPointsAreOneSizeAtAnyScale() {
        QFETCH(qreal, ratio);
        QFETCH(int, side);
        // Apart from each other, odd and even places, the corners.
        const QPoint points[] = {{0, 0},     {3, 3},     {7, 10},  {101, 33}, {200, 104},
                                 {333, 203}, {403, 208}, {0, 208}, {403, 0},  {57, 150}};
        const std::size_t count = std::size(points);
        ImageSink sink(test_support::kFinalSize);
        const auto colour = [](std::size_t i) {
            return Rgb{static_cast<std::uint8_t>(20 * (i + 1)), 50, 250};
        };
        for (std::size_t i = 0; i < count / 2; ++i) {
            sink.set_pixel(points[i].x(), points[i].y(), colour(i));
        }
        sink.set_ratio(ratio);
        for (std::size_t i = count / 2; i < count; ++i) {
            sink.set_pixel(points[i].x(), points[i].y(), colour(i));
        }
        QCOMPARE(sink.ratio(), ratio);

        QImage screen(test_support::kFinalSize * ratio, QImage::Format_RGB32);
        screen.setDevicePixelRatio(ratio);
        screen.fill(Qt::black);
        QPainter painter(&screen);
        sink.paint(painter, QRect(QPoint(0, 0), test_support::kFinalSize));
        painter.end();
        for (std::size_t i = 0; i < count; ++i) {
            const Rgb c = colour(i);
            const QRgb want = qRgb(c.red, c.green, c.blue);
            QRect covered;
            int pixels = 0;
            for (int y = 0; y < screen.height(); ++y) {
                for (int x = 0; x < screen.width(); ++x) {
                    if (screen.pixel(x, y) == want) {
                        covered |= QRect(x, y, 1, 1);
                        ++pixels;
                    }
                }
            }
            // At the last edge, moved back so that the square stays whole.
            const QPoint at(
                std::min(int(std::floor(points[i].x() * ratio)), screen.width() - side),
                std::min(int(std::floor(points[i].y() * ratio)), screen.height() - side));
            QCOMPARE(covered, QRect(at, QSize(side, side)));
            QCOMPARE(pixels, side * side);
        }
        // What the sparks drew is kept in client-area pixels, whatever the scale.
        const QImage drawn = shown_at_one(sink);
        QCOMPARE(drawn.pixel(101, 33), qRgb(80, 50, 250));
    }

    // The sparks as they fall, at each scale: every lit patch on the screen
    // is at least a whole spark square across and down (none a sliver that a
    // neighbour's square or the black tail left), and no column or row of
    // the screen is one that no spark can light.
    void sparksAreWholeAtAnyScale_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("side");
        QTest::newRow("1") << qreal(1) << 1;
        QTest::newRow("1.25") << qreal(1.25) << 2;
        QTest::newRow("1.5") << qreal(1.5) << 2;
        QTest::newRow("2") << qreal(2) << 2;
        QTest::newRow("3") << qreal(3) << 3;
    }
    void sparksAreWholeAtAnyScale() {
        QFETCH(qreal, ratio);
        QFETCH(int, side);
        const QSize size = test_support::kFinalSize;
        const auto screen_of = [&](const ImageSink& sink) {
            QImage screen(size * ratio, QImage::Format_RGB32);
            screen.setDevicePixelRatio(ratio);
            screen.fill(Qt::black);
            QPainter painter(&screen);
            sink.paint(painter, QRect(QPoint(0, 0), size));
            return screen;
        };

        test_support::SeededRandom random(30);
        Ball ball;
        Sparks sparks;
        ImageSink falling(size);
        falling.set_ratio(ratio);
        for (int frame = 0; frame < 4000; ++frame) {
            mambo_frame(ball, sparks, random, falling);
        }
        QImage screen = screen_of(falling);
        // Lit patches, each found whole by a flood over its four neighbours.
        int patches = 0;
        int fragments = 0;
        std::vector<QPoint> todo;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                if ((screen.pixel(x, y) & 0xffffff) == 0) {
                    continue;
                }
                QRect extent;
                todo.assign(1, QPoint(x, y));
                screen.setPixel(x, y, qRgb(0, 0, 0));
                while (!todo.empty()) {
                    const QPoint p = todo.back();
                    todo.pop_back();
                    extent |= QRect(p, QSize(1, 1));
                    for (const QPoint n :
                         {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                        if (screen.rect().contains(n) && (screen.pixel(n) & 0xffffff) != 0) {
                            screen.setPixel(n, qRgb(0, 0, 0));
                            todo.push_back(n);
                        }
                    }
                }
                ++patches;
                fragments += extent.width() < side || extent.height() < side;
            }
        }
        QVERIFY2(patches > 20, qPrintable(QString::number(patches)));
        QCOMPARE(fragments, 0);

        // Every client-area pixel lit: the whole screen is.
        ImageSink everywhere(size);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                everywhere.set_pixel(x, y, {250, 250, 250});
            }
        }
        everywhere.set_ratio(ratio);
        const QImage lit = screen_of(everywhere);
        int dark = 0;
        for (int y = 0; y < lit.height(); ++y) {
            for (int x = 0; x < lit.width(); ++x) {
                dark += (lit.pixel(x, y) & 0xffffff) == 0;
            }
        }
        QCOMPARE(dark, 0);
    }

    void sparksOutsideTheWindowAreSkipped() {
        ImageSink sink(test_support::kFinalSize);
        const int w = test_support::kFinalSize.width(), h = test_support::kFinalSize.height();
        for (QPoint p :
             {QPoint(-1, 5), QPoint(w, 5), QPoint(5, -1), QPoint(5, h), QPoint(-100000, 100000)}) {
            sink.set_pixel(p.x(), p.y(), {250, 0, 250});
        }
        const QImage before = shown_at_one(sink);
        QImage black(before.size(), before.format());
        black.fill(Qt::black);
        QCOMPARE(before, black);
        sink.set_pixel(w - 1, h - 1, {250, 0, 250});
        sink.set_pixel(0, 0, {0, 0, 20});
        const QImage after = shown_at_one(sink);
        QCOMPARE(after.pixel(w - 1, h - 1), shade(2, 0));
        QCOMPARE(after.pixel(0, 0), shade(1, 9));
        QCOMPARE(sink.height(), h);
    }
};

}  // namespace kiro::ui

QTEST_MAIN(kiro::ui::FarewellWindowTest)
#include "farewell_window_test.moc"
