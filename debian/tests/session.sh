# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests beside it: the installed program on a private X server
# of its own, started through xvfb-run, and the X tools to find its windows.
program=/usr/games/kiro
work="${AUTOPKGTEST_TMP:-$(mktemp -d)}"

fail() {
    echo "$test_name: $*" >&2
    [ ! -s "$work/stderr" ] || { echo "$test_name: the game's standard error:" >&2; cat "$work/stderr" >&2; }
    exit 1
}

# Runs the calling test again inside xvfb-run; returns in the copy that runs there.
in_x_server() {
    if [ "${1:-}" != --in-x-server ]; then
        exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" --in-x-server
    fi
    # A desktop session gives every program a private runtime folder.
    XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
}

start_game() {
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

expect_no_stderr() {
    [ ! -s "$work/stderr" ] || fail "the game wrote to its standard error"
}
