#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where KIRO's start-up goes, in instructions to the first frame, beside its
# yardsticks: an empty window of KIRO's client size, the same with one bold
# Arial label, and a window with KIRO's widgets and fonts and nothing else
# (bench/widgets_window.cpp). Each program runs under valgrind's callgrind
# with the first-frame mark preloaded (bench/first_frame_mark.cpp), which ends
# it once its first frame has been sent to the X server, and slows its clock
# a hundredfold so that its timers fire no earlier, relative to its work, than
# at full speed. The program itself is not changed.
#
#   scripts/startup_profile.sh
#
# Prints two Markdown tables: instructions per program with their ratios, and
# the phases (inclusive cost of the Qt functions named; phases nest, so they
# do not add up). KIRO_PERF_BUILD (build-perf), KIRO_PERF_CALLGRIND_RUNS
# (3 runs of each program, median) and KIRO_PERF_SCALE (1, Qt's scale
# factor) change what it does; KIRO_PERF_JSON=FILE
# also writes the figures there, for scripts/perf_table.sh. Needs what
# `./kiro test` installs; installs valgrind where it is missing.
set -euo pipefail

# shellcheck source=scripts/perf_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/perf_session.sh"
runs="${KIRO_PERF_CALLGRIND_RUNS:-3}"

ensure_packages valgrind python3
perf_need cmake ninja Xvfb python3 valgrind callgrind_annotate
perf_build kiro kiro_bench_empty_window kiro_bench_widgets_window kiro_bench_launch
perf_start_x

mark="$build/bench/kiro_first_frame_mark.so"
programs=(
    "empty|$build/bench/kiro_bench_empty_window"
    "label|$build/bench/kiro_bench_empty_window --label"
    "widgets|$build/bench/kiro_bench_widgets_window"
    "kiro|$build/app/kiro"
)
echo "startup_profile: $runs callgrind runs of each of ${#programs[@]} programs" >&2
for run in $(seq "$runs"); do
    for entry in "${programs[@]}"; do
        name="${entry%%|*}"
        read -r -a command <<<"${entry#*|}"
        KIRO_BENCH_FRAME_EXIT=1 KIRO_BENCH_CLOCK_SCALE=100 LD_PRELOAD="$PWD/$mark" \
            quiet valgrind --tool=callgrind --callgrind-out-file="$work/$name.$run.out" "${command[@]}"
    done
done

python3 - "$work" "$runs" "$(perf_machine)" "${KIRO_PERF_JSON:-}" <<'PY'
import json, re, statistics, subprocess, sys

work, runs, machine, json_out = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
names = {"empty": "empty window", "label": "one bold label",
         "widgets": "KIRO's widgets alone", "kiro": "KIRO"}

# Phase: Qt functions whose inclusive cost is added up.
phases = [
    ("Font configuration read (on whichever thread)", ["FcInitLoadConfigAndFonts"]),
    ("Qt's font database filled (with that read, if Qt does it)",
     ["QFontconfigDatabase::populateFontDatabase()"]),
    ("Font matching and faces opened", ["QFontDatabasePrivate::load(QFontPrivate const*, int)"]),
    ("First paint, every widget to the flush", ["QWidgetRepaintManager::paintAndFlush()"]),
    ("  of it: text (shaping, glyphs)", ["QPainter::drawText(QRect const&, int, QString const&, QRect*)"]),
    ("  of it: button faces", ["QFusionStyle::drawPrimitive(QStyle::PrimitiveElement, QStyleOption const*, QPainter*, QWidget const*) const"]),
    ("Pictures made or read", ["QPixmap::load(QString const&, char const*, QFlags<Qt::ImageConversionFlag>)",
                               "QPixmap::fromImage(QImage const&, QFlags<Qt::ImageConversionFlag>)"]),
    ("Plugins loaded (platform, input, images)", ["QFactoryLoader::instance(int) const"]),
    ("Menu bar: made, sized, painted", ["QMenuBar::QMenuBar(QWidget*)", "QMenuBar::sizeHint() const",
                                        "QMenuBar::paintEvent(QPaintEvent*)"]),
    ("Qt's translation loaded", ["QTranslator::load(QString const&, QString const&, QString const&, QString const&)"]),
]

def profile(path):
    text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", path],
                          capture_output=True, text=True, check=True).stdout
    total = int(re.search(r"^\s*([\d,]+) \S* *PROGRAM TOTALS", text, re.M).group(1).replace(",", ""))
    cost = {}
    for m in re.finditer(r"^\s*([\d,]+) \(\s*[\d.]+%\)\s+[^:\n]*:(.+?) \[", text, re.M):
        cost.setdefault(m.group(2), int(m.group(1).replace(",", "")))
    return total, cost

figures = {}
for key in names:
    runs_of = sorted((profile(f"{work}/{key}.{r}.out") for r in range(1, runs + 1)), key=lambda p: p[0])
    total, cost = runs_of[len(runs_of) // 2]  # the median run
    figures[key] = {
        "total": total,
        "spread": (runs_of[-1][0] - runs_of[0][0]) / total,
        "phases": {label: sum(cost.get(f, 0) for f in funcs) for label, funcs in phases},
    }

M = lambda n: f"{n / 1e6:.1f} M"
print(f"Instructions to the first frame, valgrind's callgrind, median of {runs} runs; {machine}, Xvfb, Release build.")
print()
print("| Program | Instructions | Spread | × empty window | × KIRO's widgets alone |")
print("|---|---|---|---|---|")
for key, name in names.items():
    f = figures[key]
    print(f"| {name} | {M(f['total'])} | ±{100 * f['spread'] / 2:.2f} % | "
          f"{f['total'] / figures['empty']['total']:.2f}× | {f['total'] / figures['widgets']['total']:.3f}× |")
print()
print("Where it goes (inclusive instructions of the Qt functions in each phase; phases nest):")
print()
print("| Phase | " + " | ".join(names.values()) + " | KIRO − widgets alone |")
print("|---|" + "---|" * (len(names) + 1))
for label, _ in phases:
    cells = [M(figures[k]["phases"][label]) for k in names]
    delta = figures["kiro"]["phases"][label] - figures["widgets"]["phases"][label]
    print(f"| {label} | " + " | ".join(cells) + f" | {delta / 1e6:+.1f} M |")
total_delta = figures["kiro"]["total"] - figures["widgets"]["total"]
print(f"| Whole start-up | " + " | ".join(M(figures[k]["total"]) for k in names) + f" | {total_delta / 1e6:+.1f} M |")

if json_out:
    with open(json_out, "w") as f:
        json.dump({"runs": runs, "figures": figures}, f)
PY
