#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tests with every core kept busy: `./kiro test` (the README's test
# command) SUITE times, then the end-to-end label (ctest -L '^e2e$', from the
# build `./kiro test` left) E2E times, each while stress-ng runs one worker
# per core. Prints one line a run and a summary; exits 1 if any run failed.
#
#   scripts/under_load.sh [--suite N] [--e2e N] [--idle] [--orca]
#
# Defaults: --suite 3 --e2e 10. --idle runs the same without stress-ng, for
# the figures beside. --orca keeps a player's Orca running beside the runs,
# as a blind developer's is: on an X server, session bus and home of its own,
# as this user; the runs fail if it is gone at their end. Each run's output is
# kept in a folder it names.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
. scripts/debian_packages.sh
. scripts/private_x.sh

suite_runs=3
e2e_runs=10
load=1
orca=0
while [ $# -gt 0 ]; do
    case "$1" in
    --suite) suite_runs="$2"; shift 2 ;;
    --e2e) e2e_runs="$2"; shift 2 ;;
    --idle) load=0; shift ;;
    --orca) orca=1; shift ;;
    *) echo "usage: scripts/under_load.sh [--suite N] [--e2e N] [--idle] [--orca]" >&2; exit 2 ;;
    esac
done

cores="$(nproc)"
logs="$(mktemp -d /tmp/kiro-under-load.XXXXXX)"
stress_pid=""
orca_pids=()
stop_load() {
    local pid
    for pid in $stress_pid "${orca_pids[@]}"; do
        kill -TERM -- "-$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    stress_pid=""
    orca_pids=()
}
trap stop_load EXIT

# Whether an Orca of this user runs, as Orca itself asks.
orca_runs() {
    pgrep -u "$(id -u)" -x orca >/dev/null
}

if [ "$orca" -eq 1 ]; then
    ensure_packages orca speech-dispatcher xvfb dbus-daemon
    player="$logs/player"
    mkdir -p -m 700 "$player"
    start_private_x "$player" || { echo "the player's X server did not start" >&2; exit 1; }
    orca_pids+=("$x_pid")
    setsid env DISPLAY="$x_display" HOME="$player" XDG_RUNTIME_DIR="$player" \
        XDG_CONFIG_HOME="$player/.config" XDG_DATA_HOME="$player/.local/share" \
        XDG_CACHE_HOME="$player/.cache" dbus-run-session -- orca \
        >"$player/orca.log" 2>&1 &
    orca_pids+=($!)
    tries=0
    until orca_runs; do
        kill -0 "${orca_pids[1]}" 2>/dev/null && [ $tries -lt 300 ] ||
            { echo "the player's Orca did not start: $(tail -n 5 "$player/orca.log")" >&2; exit 1; }
        sleep 0.1
        tries=$((tries + 1))
    done
fi

if [ "$load" -eq 1 ]; then
    ensure_packages stress-ng
    # A process group of its own, so that its workers end with it.
    setsid stress-ng --cpu "$cores" --cpu-method all --quiet >"$logs/stress-ng.log" 2>&1 &
    stress_pid=$!
    # Its workers are its children: the load is on once there is one a core.
    tries=0
    until [ "$(pgrep -c -P "$stress_pid" || true)" -ge "$cores" ]; do
        kill -0 "$stress_pid" 2>/dev/null && [ $tries -lt 100 ] ||
            { echo "stress-ng did not start: $(cat "$logs/stress-ng.log")" >&2; exit 1; }
        sleep 0.1
        tries=$((tries + 1))
    done
    how="with stress-ng on all $cores cores"
else
    how="without added load"
fi
[ "$orca" -eq 0 ] || how="$how, a player's Orca beside"

failed=0
# Runs a command as run NAME; one line with its status, time and the load.
run() {
    local name="$1" start status
    shift
    start=$SECONDS
    status=0
    "$@" >"$logs/$name.log" 2>&1 || status=$?
    local result=passed
    if [ "$status" -ne 0 ]; then
        # CTest's list of the failed tests, each line "<tab>NUMBER - NAME (Failed)".
        result="FAILED: $(grep -E '^[[:space:]]+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess aborted|Not Run)\)' \
            "$logs/$name.log" | sed 's/^[[:space:]]*//' | tr '\n' ' ' || true)"
        failed=$((failed + 1))
    fi
    printf '%-8s %s in %ds, load average %s\n' "$name" "$result" $((SECONDS - start)) \
        "$(cut -d' ' -f1-3 /proc/loadavg)"
}

echo "== $how; logs in $logs"
for i in $(seq 1 "$suite_runs"); do
    run "test-$i" ./kiro test
done
if [ "$e2e_runs" -gt 0 ]; then
    [ -d build ] || { echo "no build folder: run ./kiro test first" >&2; exit 1; }
    for i in $(seq 1 "$e2e_runs"); do
        run "e2e-$i" ctest --test-dir build --no-tests=error --output-on-failure --parallel "$cores" -L '^e2e$'
    done
fi
if [ "$orca" -eq 1 ] && ! orca_runs; then
    echo "the player's Orca is gone: $(tail -n 5 "$player/orca.log")"
    failed=$((failed + 1))
fi
echo "== $((suite_runs + e2e_runs)) runs, $failed failed ($how)"
[ "$failed" -eq 0 ]
