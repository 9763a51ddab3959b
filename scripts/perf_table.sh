#!/usr/bin/env bash
# Prints KIRO's performance table in Markdown, everything measured in this one
# run on this machine under a private Xvfb: start-up to the first painted frame
# and peak memory against an empty Qt Widgets window, the idle main window's
# processor use, the farewell animation against the same frames run as a busy
# loop, and the core's micro-benchmarks (medians). Ratios matter more than
# times here: the machines are noisy, the two sides of a ratio share the noise.
#
#   scripts/perf_table.sh
#
# KIRO_PERF_BUILD (build-perf), KIRO_PERF_RUNS (15 start-ups of each program),
# KIRO_PERF_IDLE_SECONDS (10) change what it does. Needs what `./kiro test`
# installs, and python3.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
# A desktop session has a session bus, and Qt asks it about a global menu bar
# when a window has a menu; without one, Qt would start a bus of its own.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- "$0" "$@"
fi
build="${KIRO_PERF_BUILD:-build-perf}"
runs="${KIRO_PERF_RUNS:-15}"
idle="${KIRO_PERF_IDLE_SECONDS:-10}"

for tool in cmake ninja Xvfb python3; do
    command -v "$tool" >/dev/null || { echo "perf_table: $tool is missing" >&2; exit 1; }
done

echo "perf_table: building in $build" >&2
cmake -S . -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DKIRO_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target kiro kiro_bench_empty_window \
    kiro_bench_launch kiro_bench_core farewell_bench >/dev/null

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A private X server, as the end-to-end tests use; it prints its display number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "perf_table: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY XAUTHORITY

# Runs a measurement with its chatter kept aside, shown only if it fails.
quiet() {
    "$@" 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
}

launch="$build/bench/kiro_bench_launch"
kiro="$build/app/kiro"
empty="$build/bench/kiro_bench_empty_window"

echo "perf_table: $runs start-ups of KIRO, the empty window and the one with a label" >&2
"$launch" "$kiro" >/dev/null  # warms the caches for all three
"$launch" "$empty" --label >/dev/null
for _ in $(seq "$runs"); do
    "$launch" "$kiro" >>"$work/kiro.start"
    "$launch" "$empty" >>"$work/empty.start"
    "$launch" "$empty" --label >>"$work/label.start"
done

echo "perf_table: ${idle} s idle of each program" >&2
"$launch" --idle "$idle" "$kiro" >"$work/kiro.idle"
"$launch" --idle "$idle" "$empty" >"$work/empty.idle"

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

echo "perf_table: the core's micro-benchmarks" >&2
quiet "$build/bench/kiro_bench_core" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$work/core.json"

cpu_field() { sed -n "s/^$1[[:space:]]*: //p" /proc/cpuinfo | head -n1; }
cpu="$(cpu_field 'model name') (family $(cpu_field 'cpu family'), model $(cpu_field model))"
qt="$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null | sed 's/[+-].*//' || true)"
python3 - "$work" "$runs" "$idle" "$cpu" "$(nproc)" "$(uname -r)" "$qt" <<'EOF'
import json, statistics, sys

work, runs, idle, cpu, nproc, kernel, qt = sys.argv[1:]

def records(name):
    with open(f"{work}/{name}") as f:
        return [dict(kv.split("=") for kv in line.split()) for line in f if line.strip()]

def median(rows, key):
    return statistics.median(float(r[key]) for r in rows)

def mib(kb):
    return f"{kb / 1024:.1f} MiB"

def verdict(ok):
    return "met" if ok else "**missed**"

kiro_start, empty_start, label_start = records("kiro.start"), records("empty.start"), records("label.start")
kiro_idle, empty_idle = records("kiro.idle")[0], records("empty.idle")[0]

rows = []

def against(measure, kiro, other, shown, other_name, limit=None):
    ratio = kiro / other
    goal = f"≤ {limit}×: {verdict(ratio <= limit)}" if limit else "for comparison"
    rows.append((measure, shown(kiro), f"{shown(other)} ({other_name})", f"{ratio:.2f}×", goal))

ms = lambda v: f"{v:.1f} ms"
start = lambda rows: median(rows, "first_frame_ms")
peak = lambda rows: median(rows, "max_rss_kb")
against(f"Start-up to the first painted frame, median of {runs}", start(kiro_start),
        start(empty_start), ms, "empty window", 1.3)
against("Start-up, against a window with one bold Arial label", start(kiro_start),
        start(label_start), ms, "one label")
against(f"Peak memory (max RSS) at the first frame, median of {runs}", peak(kiro_start),
        peak(empty_start), mib, "empty window", 1.3)
against("Peak memory at the first frame, against a window with one label", peak(kiro_start),
        peak(label_start), mib, "one label")
against(f"Peak memory (max RSS) after {idle} s idle", float(kiro_idle["max_rss_kb"]),
        float(empty_idle["max_rss_kb"]), mib, "empty window", 1.3)
k, e = float(kiro_idle["cpu_percent"]), float(empty_idle["cpu_percent"])
rows.append((f"Processor, idle main window (marquee running), {kiro_idle['idle_seconds']} s",
             f"{k:.2f} % of a core ({kiro_idle['cpu_ticks']} ticks)",
             f"{e:.2f} % (empty window, {empty_idle['cpu_ticks']} ticks)", "—",
             f"< 0.5 %: {verdict(k < 0.5)}"))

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
                 f"within 5 % of the constant: {verdict(abs(off) <= 5)}"))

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

print(f"Measured on {cpu}, {nproc} processors, Linux {kernel}"
      + (f", Qt {qt}" if qt else "") + ", Xvfb, Release build.")
print()
print("| Measure | KIRO | Yardstick | Ratio | Goal |")
print("|---|---|---|---|---|")
for row in rows:
    print("| " + " | ".join(row) + " |")
EOF
