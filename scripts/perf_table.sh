#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints KIRO's performance table in Markdown, everything measured in this one
# run on this machine under a private Xvfb:
#   - start-up: wall time to the first frame and peak memory against an empty
#     Qt Widgets window and against a window with KIRO's widgets and fonts and
#     nothing else (bench/widgets_window.cpp), interleaved runs, medians;
#     instructions to the first frame under callgrind against the same, with
#     where they go (scripts/startup_profile.sh);
#   - the idle main window's processor use;
#   - the farewell animation, and the real program's farewell window against
#     a window that only pushes its image (scripts/farewell_floor.py);
#   - the core's micro-benchmarks (medians).
# The programs are measured from outside: a preloaded library marks their
# first frame (bench/first_frame_mark.cpp). Instruction counts repeat within
# a fraction of a percent whatever else the machine runs; wall times do not,
# and ratios matter more than times: the two sides of a ratio share the noise.
#
#   scripts/perf_table.sh
#
# KIRO_PERF_BUILD (build-perf), KIRO_PERF_RUNS (15 start-ups of each program),
# KIRO_PERF_IDLE_SECONDS (10), KIRO_PERF_CALLGRIND_RUNS (3),
# KIRO_PERF_FAREWELL_ROUNDS (8 rounds of KIRO_PERF_FAREWELL_SECONDS, 15) and
# KIRO_PERF_SCALE (1, Qt's scale factor for every program measured) change
# what it does. Needs what `./kiro test` installs; installs valgrind and
# python3-xlib where they are missing.
set -euo pipefail

# shellcheck source=scripts/perf_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/perf_session.sh"
runs="${KIRO_PERF_RUNS:-15}"
idle="${KIRO_PERF_IDLE_SECONDS:-10}"
farewell_rounds="${KIRO_PERF_FAREWELL_ROUNDS:-8}"
farewell_seconds="${KIRO_PERF_FAREWELL_SECONDS:-15}"

ensure_packages valgrind python3 python3-xlib
perf_need cmake ninja Xvfb python3 valgrind
perf_build kiro kiro_bench_empty_window kiro_bench_widgets_window kiro_bench_launch \
    kiro_bench_core farewell_bench kiro_bench_image_window
perf_start_x

# --- Start-up ---
launch="$build/bench/kiro_bench_launch"
kiro="$build/app/kiro"
empty="$build/bench/kiro_bench_empty_window"
widgets="$build/bench/kiro_bench_widgets_window"

echo "perf_table: $runs start-ups of KIRO and each yardstick, interleaved" >&2
"$launch" "$kiro" >/dev/null  # warms the caches for all of them
"$launch" "$widgets" >/dev/null
for _ in $(seq "$runs"); do
    "$launch" "$kiro" >>"$work/kiro.start"
    "$launch" "$empty" >>"$work/empty.start"
    "$launch" "$empty" --label >>"$work/label.start"
    "$launch" "$widgets" >>"$work/widgets.start"
done

echo "perf_table: instructions to the first frame" >&2
KIRO_PERF_BUILD="$build" KIRO_PERF_JSON="$work/profile.json" scripts/startup_profile.sh \
    >"$work/profile.md" 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }

# --- Idle ---

echo "perf_table: ${idle} s idle of each program" >&2
"$launch" --idle "$idle" "$kiro" >"$work/kiro.idle"
"$launch" --idle "$idle" "$empty" >"$work/empty.idle"

# --- The farewell animation ---
# On Xvfb as the player sees it, and offscreen, where the busy loop is not
# held back by the X server and takes the whole core it would take.
echo "perf_table: the farewell animation, timer-paced and busy, on Xvfb and offscreen (4 x 10 s)" >&2
for platform in xcb offscreen; do
    QT_QPA_PLATFORM="$platform" quiet "$build/bench/farewell_bench" --benchmark_filter='BM_FarewellWindow' \
        --benchmark_format=json >"$work/farewell_window.$platform.json"
done
# The frame and the repaint as processor work alone, with no X server in them.
QT_QPA_PLATFORM=offscreen quiet "$build/bench/farewell_bench" \
    --benchmark_filter='BM_FarewellFrame|BM_FarewellRepaint' \
    --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$work/farewell_frame.json"

# --- The farewell window against its floor ---
# Each side on an X server of its own, so that each server's share is its
# window's; the python that has Debian's Xlib (a python of one's own may not).
xlib_python=""
for python in python3 /usr/bin/python3; do
    if "$python" -c 'import Xlib' 2>/dev/null; then
        xlib_python="$python"
        break
    fi
done
[ -n "$xlib_python" ] || { echo "perf_table: python3-xlib is missing" >&2; exit 1; }
echo "perf_table: the farewell window against a window that only pushes its image" \
    "($farewell_rounds x ${farewell_seconds} s)" >&2
quiet "$xlib_python" scripts/farewell_floor.py "$kiro" "$build/bench/kiro_bench_image_window" \
    "$farewell_rounds" "$farewell_seconds" >"$work/farewell_floor.json"

# --- The core ---
echo "perf_table: the core's micro-benchmarks" >&2
quiet "$build/bench/kiro_bench_core" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$work/core.json"

python3 - "$work" "$runs" "$idle" "$(perf_machine)" <<'EOF'
import json, statistics, sys

work, runs, idle, machine = sys.argv[1:]

def records(name):
    with open(f"{work}/{name}") as f:
        return [dict(kv.split("=") for kv in line.split()) for line in f if line.strip()]

def median(rows, key):
    return statistics.median(float(r[key]) for r in rows)

def mib(kb):
    return f"{kb / 1024:.1f} MiB"

def verdict(ok):
    return "met" if ok else "**missed**"

starts = {k: records(f"{k}.start") for k in ("kiro", "empty", "label", "widgets")}
kiro_idle, empty_idle = records("kiro.idle")[0], records("empty.idle")[0]
with open(f"{work}/profile.json") as f:
    profile = json.load(f)

rows = []

def against(measure, kiro, other, shown, other_name, limit=None, digits=2):
    ratio = kiro / other
    goal = f"≤ {limit}×: {verdict(ratio <= limit)}" if limit else "for comparison"
    rows.append((measure, shown(kiro), f"{shown(other)} ({other_name})", f"{ratio:.{digits}f}×", goal))

ms = lambda v: f"{v:.1f} ms"
millions = lambda v: f"{v / 1e6:.1f} M"
start = lambda k: median(starts[k], "first_frame_ms")
peak = lambda k: median(starts[k], "max_rss_kb")
instructions = lambda k: profile["figures"][k]["total"]
widgets = "KIRO's widgets alone"
# --- Start-up rows ---
against(f"Instructions to the first frame (callgrind, median of {profile['runs']})",
        instructions("kiro"), instructions("widgets"), millions, widgets, 1.05, 3)
against("Instructions to the first frame, against the empty window", instructions("kiro"),
        instructions("empty"), millions, "empty window")
against(f"Start-up to the first frame, median of {runs}", start("kiro"), start("empty"), ms,
        "empty window", 1.45)
against("Start-up to the first frame, against KIRO's widgets alone", start("kiro"),
        start("widgets"), ms, widgets)
against("Start-up to the first frame, against a window with one bold Arial label",
        start("kiro"), start("label"), ms, "one label")
against(f"Peak memory (max RSS) at the first frame, median of {runs}", peak("kiro"),
        peak("empty"), mib, "empty window", 1.25)
against("Peak memory at the first frame, against KIRO's widgets alone", peak("kiro"),
        peak("widgets"), mib, widgets)
against(f"Peak memory (max RSS) after {idle} s idle", float(kiro_idle["max_rss_kb"]),
        float(empty_idle["max_rss_kb"]), mib, "empty window", 1.25)
k, e = float(kiro_idle["cpu_percent"]), float(empty_idle["cpu_percent"])
rows.append((f"Processor, idle main window (marquee running), {kiro_idle['idle_seconds']} s",
             f"{k:.2f} % of a core ({kiro_idle['cpu_ticks']} ticks)",
             f"{e:.2f} % (empty window, {empty_idle['cpu_ticks']} ticks)", "—",
             f"< 0.5 %: {verdict(k < 0.5)}"))

# --- Farewell rows ---
for platform, where in (("xcb", "Xvfb"), ("offscreen", "offscreen")):
    with open(f"{work}/farewell_window.{platform}.json") as f:
        window = {("busy" if "busy:1" in b["name"] else "paced"): b
                  for b in json.load(f)["benchmarks"]}
    paced, busy = window["paced"], window["busy"]
    rows.append((f"Processor, farewell animation, {paced['real_time']:.0f} s, {where}",
                 f"{paced['cpu_%']:.2f} % of a core", f"{busy['cpu_%']:.1f} % (busy loop)",
                 f"{paced['cpu_%'] / busy['cpu_%']:.3f}×",
                 f"< 3 %: {verdict(paced['cpu_%'] < 3)}"))
    off = paced["fps_off_%"]
    rows.append((f"Farewell frame rate, {where}", f"{paced['fps']:.0f} frames/s ({off:+.2f} %)",
                 f"{busy['fps']:.0f} frames/s (busy loop)", f"{busy['fps'] / paced['fps']:.1f}×",
                 f"within 1 % of the constant: {verdict(abs(off) <= 1)}"))

# --- The farewell window against its floor ---
with open(f"{work}/farewell_floor.json") as f:
    floor = json.load(f)
shares, updates = floor["shares"], floor["updates"]
floor_name = "image pushed every 16 ms"
rows.append((f"Processor, the program's farewell window, median of {floor['rounds']} × "
             f"{floor['seconds']:.0f} s side by side, Xvfb", f"{shares['final']:.2f} % of a core",
             f"{shares['floor']:.2f} % ({floor_name})", f"{floor['ratio']:.2f}×",
             f"≤ 1.1×: {verdict(floor['ratio'] <= 1.1)}"))
rows.append(("Processor of the X server, the same runs", f"{shares['final_x']:.2f} % of a core",
             f"{shares['floor_x']:.2f} % ({floor_name})", f"{floor['x_ratio']:.2f}×",
             "for comparison"))
rows.append(("Processor of the floor itself, program", f"{shares['floor']:.2f} % of a core", "",
             "", f"≤ 2 %: {verdict(shares['floor'] <= 2)}"))
rows.append(("Screen updates of the farewell window", f"{updates['final']:.1f} a second",
             f"{updates['floor']:.1f} a second ({floor_name})",
             f"{updates['final'] / updates['floor']:.2f}×",
             f"≥ 50 a second: {verdict(updates['final'] >= 50)}"))

# --- The core's rows ---
def medians(name):
    with open(f"{work}/{name}") as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("aggregate_name") == "median":
                yield b["run_name"].replace("/repeats:9", ""), b["real_time"], b["time_unit"]

to_ns = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
goals = {"BM_Deal/": 50e3, "BM_FarewellFrame": 100}
for name, time, unit in list(medians("core.json")) + list(medians("farewell_frame.json")):
    ns = time * to_ns[unit]
    shown = f"{ns:.0f} ns" if ns < 1e4 else f"{ns / 1e3:.1f} µs" if ns < 1e7 else f"{ns / 1e6:.1f} ms"
    goal = next((g for prefix, g in goals.items() if name.startswith(prefix)), None)
    goal_text = "" if goal is None else (
        f"< {goal / 1e3:.0f} µs: " if goal >= 1e3 else f"< {goal:.0f} ns: ") + verdict(ns < goal)
    where = " (offscreen)" if name.startswith("BM_FarewellRepaint") else ""
    rows.append((f"`{name}`{where}, median of 9", shown, "", "", goal_text))

print(f"Measured on {machine}, Xvfb, Release build.")
print()
print("| Measure | KIRO | Yardstick | Ratio | Goal |")
print("|---|---|---|---|---|")
for row in rows:
    print("| " + " | ".join(row) + " |")
print()
print("### Where the start-up goes")
print()
with open(f"{work}/profile.md") as f:
    print(f.read().rstrip())
EOF
