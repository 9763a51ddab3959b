// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/qt/fonts.h"
#include "tests/support/player_facts.h"
#include "tests/support/scripted_random.h"
#include "tests/support/window_facts.h"
#include "ui/main/main_window.h"

namespace kiro::test {

// Runs whatever the event queue holds, deferred deletions too, and whatever
// that queues in turn: after it only a running timer can still change a thing.
inline void run_queued_events() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// KIRO with a scripted random source and a count of farewell hand-overs.
struct Kiro {
    // As the program does at start-up, before any window exists.
    struct Fonts {
        Fonts() { platform::qt::install_font_substitutes(); }
    } fonts;
    test_support::ScriptedRandom random;
    int leaves = 0;
    ui::MainWindow window{random, [this] { ++leaves; }};

    // Shows the window and makes it the active one, as after start-up.
    bool show() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    template <typename T>
    T* find(const QString& name) const {
        T* child = window.findChild<T*>(name);
        if (child == nullptr) {
            qFatal("no control named %s", qPrintable(name));
        }
        return child;
    }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
    QLabel* label(const QString& name) const { return find<QLabel>(name); }
    QTimer* timer(const QString& name) const { return find<QTimer>(name); }
    QString text(const QString& name) const { return label(name)->text(); }

    void click(const QString& name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

    // Queues the draws of one accepted deal: four numbers with the level's factors, three codes.
    void deal(std::string_view nivel, test_support::Numbers numbers, test_support::Codes codes) {
        test_support::script_deal(random, nivel, numbers, {codes});
    }
};

// Runs `act` on the next modal message box, from inside its event loop, as
// soon as it is open (looking every 10 ms, 200 times at most); `act` closes it.
inline void on_next_box(std::function<void(QMessageBox&)> act, int tries = 200, int delay_ms = 0) {
    QTimer::singleShot(delay_ms, [act = std::move(act), tries]() mutable {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            act(*box);
        } else if (tries > 0) {
            on_next_box(std::move(act), tries - 1, 10);
        }
    });
}

// The end of the rules' last line, the penalties, in AYUDA's text box.
inline QTextCursor end_of_rules(const QPlainTextEdit& box) {
    QTextCursor last(box.document());
    last.movePosition(QTextCursor::End);
    last.movePosition(QTextCursor::PreviousBlock);
    last.movePosition(QTextCursor::EndOfBlock);
    return last;
}
// The rules' last line, the points a wrong formula costs at each level.
inline const QString kPenalties = test_support::shown(test_support::kHelpPenalties);

inline QString numero(int i) {
    return QStringLiteral("NUMERO(%1)").arg(i);
}
inline QString operador(int i) {
    return QStringLiteral("OPERADOR(%1)").arg(i);
}
inline QString valor(int i) {
    return QStringLiteral("VALOR(%1)").arg(i);
}
inline QString signo(int i) {
    return QStringLiteral("SIGNO(%1)").arg(i);
}

}  // namespace kiro::test
