#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tests with every core kept busy: `./kiro test` (the README's test
# command) SUITE times, then the end-to-end label (ctest -L '^e2e$', from the
# build `./kiro test` left) E2E times, each while stress-ng runs one worker
# per core. Prints one line a run and a summary; exits 1 if any run failed.
#
#   scripts/under_load.sh [--suite N] [--e2e N] [--idle]
#
# Defaults: --suite 3 --e2e 10. --idle runs the same without stress-ng, for
# the figures beside. Each run's output is kept in a folder it names.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
. scripts/debian_packages.sh

suite_runs=3
e2e_runs=10
load=1
while [ $# -gt 0 ]; do
    case "$1" in
    --suite) suite_runs="$2"; shift 2 ;;
    --e2e) e2e_runs="$2"; shift 2 ;;
    --idle) load=0; shift ;;
    *) echo "usage: scripts/under_load.sh [--suite N] [--e2e N] [--idle]" >&2; exit 2 ;;
    esac
done

cores="$(nproc)"
logs="$(mktemp -d /tmp/kiro-under-load.XXXXXX)"
stress_pid=""
stop_load() {
    if [ -n "$stress_pid" ]; then
        kill -TERM -- "-$stress_pid" 2>/dev/null || true
        wait "$stress_pid" 2>/dev/null || true
        stress_pid=""
    fi
}
trap stop_load EXIT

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
echo "== $((suite_runs + e2e_runs)) runs, $failed failed ($how)"
[ "$failed" -eq 0 ]
