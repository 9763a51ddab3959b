# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests beside it: the installed program on a private X server
# of its own, and the X tools to find its windows.
program=/usr/games/kiro
work="${AUTOPKGTEST_TMP:-$(mktemp -d)}"

fail() {
    echo "$test_name: $*" >&2
    [ ! -s "$work/stderr" ] || { echo "$test_name: the game's standard error:" >&2; cat "$work/stderr" >&2; }
    exit 1
}

# Starts the test's X server and points DISPLAY at it. Xvfb takes the first
# display whose sockets are all free (-displayfd): xvfb-run picks one by its
# lock file alone, and so could take one whose abstract socket the server of
# another root beside holds, and the game then met that server.
in_x_server() {
    mkdir -p -m 700 "$work/x"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/x/display" \
        >"$work/x/log" 2>&1 &
    x_pid=$!
    trap 'kill "$x_pid" 2>/dev/null || true' EXIT
    tries=0
    until [ -s "$work/x/display" ]; do
        kill -0 "$x_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/x/log")"
        [ $tries -lt 300 ] || fail "Xvfb did not start within 30 s"
        sleep 0.1
        tries=$((tries + 1))
    done
    DISPLAY=":$(cat "$work/x/display")"
    export DISPLAY
    # A desktop session gives every program a private runtime folder.
    XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
}

start_game() {
    # No session bus here, and none started for the X server (dbus-launch
    # --autolaunch), which would outlive it.
    DBUS_SESSION_BUS_ADDRESS=disabled: \
    "$program" 2>"$work/stderr" &
    game_pid=$!
}

# The visible windows of that title, one id a line.
windows_named() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}

# Waits up to 30 s for a visible window of that title other than the ones
# given, and prints its id.
wait_for_window() {
    title="$1"
    shift
    tries=0
    while [ $tries -lt 300 ]; do
        for id in $(windows_named "$title"); do
            case " $* " in
            *" $id "*) ;;
            *) echo "$id"; return 0 ;;
            esac
        done
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before a $title window showed"
        sleep 0.1
        tries=$((tries + 1))
    done
    fail "no $title window within 30 s"
}

# Waits up to 30 s for the game to end and sets game_status to its exit status.
wait_for_end() {
    tries=0
    while kill -0 "$game_pid" 2>/dev/null; do
        [ $tries -lt 300 ] || fail "the game did not end within 30 s"
        sleep 0.1
        tries=$((tries + 1))
    done
    game_status=0
    wait "$game_pid" || game_status=$?
}

# Presses keys as a keyboard sends them (XTest, by keycode, with exactly the
# modifiers named), as the end-to-end tests do: xdotool's key adds Alt to F1,
# F2, F3 and KP_Add with newer keyboard data. Debian's python, for which
# python3-xlib is.
press() {
    /usr/bin/python3 tests/e2e/x_keys.py press "$@"
}

# Waits up to 30 s for the window to have the keyboard focus.
wait_for_focus() {
    tries=0
    until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; do
        [ $tries -lt 300 ] || fail "window $1 did not take the keyboard focus within 30 s"
        sleep 0.1
        tries=$((tries + 1))
    done
}

# A left click at a point of a window, from its top-left corner.
click() {
    xdotool mousemove --sync --window "$1" "$2" "$3" click 1
}

# Waits up to 30 s for sparks on FINAL: more than ten lit pixels on its black
# background, outside the title, the banner and the two links.
wait_for_sparks() {
    /usr/bin/python3 - "$1" <<'PYTHON' || fail "no sparks on FINAL within 30 s"
import sys, time
from Xlib import X, display
captions = [(84, 7, 230, 29), (17, 42, 364, 39), (12, 112, 375, 22), (76, 147, 246, 22)]
d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
deadline = time.monotonic() + 30
while time.monotonic() < deadline:
    size = window.get_geometry()
    data = window.get_image(0, 0, size.width, size.height, X.ZPixmap, 0xFFFFFFFF).data
    lit = 0
    for y in range(size.height):
        for x in range(size.width):
            if any(cx <= x < cx + w and cy <= y < cy + h for cx, cy, w, h in captions):
                continue
            i = 4 * (y * size.width + x)
            lit += any(data[i:i + 3])
    if lit > 10:
        sys.exit(0)
    time.sleep(0.1)
sys.exit(1)
PYTHON
}

# What the game printed itself: its standard error without the lines the
# libraries under it print by themselves, listed in the tests' one table.
own_stderr() {
    awk 'NR == FNR {
            if ($0 == "" || substr($0, 1, 1) == "#") next
            if (substr($0, length($0)) == "*") begins[++n] = substr($0, 1, length($0) - 1)
            else exact[$0]
            next
        }
        $0 in exact { next }
        { for (i = 1; i <= n; i++) if (index($0, begins[i]) == 1) next; print }' \
        tests/support/third_party_lines.txt "$work/stderr"
}

expect_no_stderr() {
    [ -z "$(own_stderr)" ] || fail "the game wrote to its standard error"
}
