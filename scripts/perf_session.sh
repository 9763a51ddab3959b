# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the performance scripts (sourced, not run): a Release build with
# the benchmarks, and a private Xvfb and session bus to measure in. Sourcing
# it moves to the project's folder, runs the script again inside a session
# bus where there is none, and sets $build (KIRO_PERF_BUILD, else build-perf)
# and $work (a temporary folder, removed at exit).
#
#   ensure_packages PKG...   installs Debian packages where they are missing
#   perf_need TOOL...        stops with a message where a tool is missing
#   perf_build TARGET...     configures and builds $build
#   perf_start_x             starts Xvfb; sets DISPLAY, QT_QPA_PLATFORM and a
#                            private XDG_RUNTIME_DIR, and with KIRO_PERF_SCALE
#                            (1) Qt's scale factor, on a screen large enough
#                            for the windows at that scale; stopped at exit
#   quiet COMMAND...         runs COMMAND with its standard error kept aside,
#                            shown only if it fails
#   perf_machine             the processor, kernel and Qt, for a table's first line

perf_script="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# A desktop session has a session bus, and Qt asks it about a global menu bar
# when a window has a menu; without one, Qt would start a bus of its own.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- "$perf_script" "$@"
fi
# shellcheck source=scripts/debian_packages.sh
. scripts/debian_packages.sh
build="${KIRO_PERF_BUILD:-build-perf}"
work="$(mktemp -d)"

perf_need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null ||
            { echo "$(basename "$0" .sh): $tool is missing (./kiro test installs the build tools)" >&2; exit 1; }
    done
}

perf_build() {
    echo "$(basename "$0" .sh): building in $build" >&2
    # The benchmarks are off by default; the performance scripts need them.
    cmake -S . -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DKIRO_BENCH=ON >/dev/null
    cmake --build "$build" --parallel "$(nproc)" --target "$@" >/dev/null
}

perf_xvfb_pid=""
perf_stop_x() {
    if [ -n "$perf_xvfb_pid" ]; then
        kill "$perf_xvfb_pid" 2>/dev/null || true
        wait "$perf_xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}

trap perf_stop_x EXIT

perf_start_x() {
    # A private X server, as the end-to-end tests use; it prints its display number.
    local screen=1024x768x24
    if [ "${KIRO_PERF_SCALE:-1}" != 1 ]; then
        screen=3072x2304x24
        export QT_SCALE_FACTOR="$KIRO_PERF_SCALE"
    fi
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    perf_xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "$(basename "$0" .sh): Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY XAUTHORITY
}

quiet() {
    "$@" 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
}

# The machine, for the tables' first line.
perf_machine() {
    local cpu qt
    cpu_field() { sed -n "s/^$1[[:space:]]*: //p" /proc/cpuinfo | head -n1; }
    cpu="$(cpu_field 'model name') (family $(cpu_field 'cpu family'), model $(cpu_field model))"
    qt="$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null | sed 's/[+-].*//' || true)"
    echo "$cpu, $(nproc) processors, Linux $(uname -r)${qt:+, Qt $qt}, scale ${KIRO_PERF_SCALE:-1}"
}
