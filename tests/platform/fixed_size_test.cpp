// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/qt/fixed_size.h"

namespace {

// A fixed-size window that a window manager or the user makes full screen
// or maximised asks to be shown normally again; other states it keeps.
class FixedSizeTest : public QObject {
    Q_OBJECT

  private slots:
    void sizeChangingStatesAreUndone_data() {
        QTest::addColumn<Qt::WindowState>("asked");
        QTest::addColumn<Qt::WindowStates>("kept");
        QTest::newRow("full screen") << Qt::WindowFullScreen << Qt::WindowStates();
        QTest::newRow("maximised") << Qt::WindowMaximized << Qt::WindowStates();
        QTest::newRow("minimised") << Qt::WindowMinimized << Qt::WindowStates(Qt::WindowMinimized);
    }

    void sizeChangingStatesAreUndone() {
        QFETCH(Qt::WindowState, asked);
        QFETCH(Qt::WindowStates, kept);
        QWidget window;
        kiro::platform::qt::set_fixed_size(window, QSize(300, 200));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        window.setWindowState(asked);
        QCOMPARE(window.windowState(), Qt::WindowStates(asked));  // taken at first
        QTRY_COMPARE(window.windowState(), kept);
        // The undo runs from the event queue; once the queue is empty, whatever
        // it set going has run, and the state must still be the kept one.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(window.windowState(), kept);
        QCOMPARE(window.size(), QSize(300, 200));
    }

    // icewm and fluxbox resize the window to the screen for full screen, and
    // leave it at that size once they take the state back.
    void aSizeLeftByTheWindowSystemIsTakenBack() {
        QWidget window;
        kiro::platform::qt::set_fixed_size(window, QSize(300, 200));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        window.windowHandle()->resize(QSize(1024, 768));
        QTRY_COMPARE(window.size(), QSize(300, 200));
        QTest::qWait(50);
        QCOMPARE(window.size(), QSize(300, 200));
        QCOMPARE(window.windowState(), Qt::WindowStates());
    }
};

}  // namespace

QTEST_MAIN(FixedSizeTest)
#include "fixed_size_test.moc"
