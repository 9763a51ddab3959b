// SPDX-License-Identifier: GPL-3.0-or-later
// The help box after a paste of one long paragraph (words, no line break):
// the paste with its first paint, then one cursor blink's repaint, and how
// many characters the box holds.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <chrono>
#include <string>

#include "tests/support/paragraph.h"
#include "ui/main/help_window.h"

namespace {

using kiro::test_support::paragraph;
using kiro::ui::HelpWindow;

double max_rss_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// The help window open, the text box focused, with `size` characters pasted.
struct PastedHelp {
    explicit PastedHelp(qsizetype size) {
        help->show();
        QCoreApplication::processEvents();
        box = help->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        QApplication::clipboard()->setText(paragraph(size));
    }
    ~PastedHelp() {
        help->close();  // deletes itself
        QCoreApplication::processEvents();
    }
    void paste() const {
        box->paste();  // what Ctrl+V and the context menu run
        box->viewport()->repaint();
    }
    void report(benchmark::State& state) const {
        state.counters["held_chars"] = double(box->document()->characterCount() - 1);
        state.counters["max_rss_mb"] = max_rss_mb();
    }

    HelpWindow* help = new HelpWindow;
    QPlainTextEdit* box = nullptr;
};

void BM_HelpPaste(benchmark::State& state) {
    for (auto _ : state) {
        const PastedHelp pasted(state.range(0));
        const auto start = std::chrono::steady_clock::now();
        pasted.paste();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        pasted.report(state);
    }
}
BENCHMARK(BM_HelpPaste)
    ->Arg(0)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Round after round of Ctrl+A and Ctrl+V of one paragraph, as a clipboard
// storm does: how much the program grows by, which the undo history bounds.
void BM_HelpRepeatedPastes(benchmark::State& state) {
    for (auto _ : state) {
        const PastedHelp pasted(40000);
        const double before = max_rss_mb();
        for (int round = 0; round < state.range(0); ++round) {
            pasted.box->selectAll();
            pasted.box->paste();
            QCoreApplication::processEvents();
        }
        state.counters["growth_mb"] = max_rss_mb() - before;
        pasted.report(state);
    }
}
BENCHMARK(BM_HelpRepeatedPastes)->Arg(100)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

// A blink repaints the cursor's rectangle, which draws its paragraph's lines there.
void BM_HelpCursorBlink(benchmark::State& state) {
    const PastedHelp pasted(state.range(0));
    pasted.paste();
    for (auto _ : state) {
        pasted.box->viewport()->repaint(pasted.box->cursorRect());
    }
    pasted.report(state);
}
BENCHMARK(BM_HelpCursorBlink)->Arg(0)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
