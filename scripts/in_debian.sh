#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs what a new user runs, on a fresh Debian machine: a minimal root of
# SUITE made by debootstrap, a clone of this checkout's commit in it, and
# nothing else installed but what the commands install themselves.
#
#     scripts/in_debian.sh bookworm|trixie|sid [STEP...]
#
# The steps run in the order given, all in the one root (`test` alone when
# none is given):
#   run      `./kiro run` on a private Xvfb of this machine with xfwm4 on it,
#            as on a desktop: it must show the KIRO window, and Ctrl+X then
#            Return (to FINAL, and out) must end it with exit status 0
#   test     `./kiro test`
#   idle     `./kiro test` three times, beside a player's Orca
#   load     the same with stress-ng on every core, then the end-to-end
#            label ten times so (scripts/under_load.sh --orca)
#   package  the Debian package as a build daemon makes it: `apt-get
#            build-dep ./` and `dpkg-buildpackage -us -uc -b` in the clone,
#            then lintian on it and its source, and its autopkgtests (null
#            runner); run it alone in a root, so the build has its
#            Build-Depends and nothing more
#
# Needs root (or sudo) and the network to Debian's archive; installs
# debootstrap where it is missing, and what the run step needs on this machine.
# Uncommitted changes are not in the clone. The root lives in a private mount
# namespace, so its mounts end with the run whatever way it ends, and is then
# deleted. Kept between runs, in KIRO_DEBIAN_CACHE (/var/cache/kiro-debian):
# debootstrap's tarball of the base system's packages, remade after a week,
# and the packages apt downloads. debootstrap checked the tarball against the
# signed archive when it made it, and apt checks a kept package against its
# signed lists before it installs it: a stale one costs a download, no more.
set -euo pipefail

usage() {
    echo "usage: scripts/in_debian.sh bookworm|trixie|sid [run|test|idle|load|package]..." >&2
    exit 2
}

# Inside the root's namespaces (the script runs itself there): the steps.
if [ "${1:-}" = --inside ]; then
    shift
    . "$(dirname "${BASH_SOURCE[0]}")/in_debian_steps.sh"
    inside "$@"
    exit
fi

suite="${1:-}"
case "$suite" in
bookworm | trixie | sid) ;;
*) usage ;;
esac
shift
steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(test)
for step in "${steps[@]}"; do
    case "$step" in
    run | test | idle | load | package) ;;
    *) usage ;;
    esac
done

if [ "$(id -u)" -ne 0 ]; then
    exec sudo -- "$0" "$suite" "$@"
fi
if ! command -v debootstrap >/dev/null; then
    echo "in_debian: installing debootstrap" >&2
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends debootstrap; } >/tmp/kiro-apt.log 2>&1 ||
        { echo "in_debian: could not install debootstrap (see /tmp/kiro-apt.log)" >&2; exit 1; }
fi

checkout="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
commit="$(git -C "$checkout" rev-parse HEAD)"
cache="${KIRO_DEBIAN_CACHE:-/var/cache/kiro-debian}"
tarball="$cache/$suite.tgz"
archives="$cache/$suite-archives"
mkdir -p "$cache" "$archives/partial"
# One run of a suite at a time: they share its tarball and apt's downloads.
exec 9>"$cache/$suite.lock"
if ! flock -n 9; then
    echo "in_debian: waiting for another $suite run to end"
    flock 9
fi

root="$(mktemp -d "${TMPDIR:-/var/tmp}/kiro-$suite.XXXXXX")"
# A system's / is open to all (0755); under mktemp's 0700 sway could not
# load its libraries.
chmod 755 "$root"
cleanup() {
    # The mounts were made in the namespace, which has ended; refuse to
    # delete through one that is somehow still there.
    if findmnt -rno TARGET | grep -q "^$root"; then
        echo "in_debian: $root still has mounts, left in place" >&2
        return
    fi
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT

log="$cache/$suite-debootstrap.log"
bootstrap=(debootstrap --variant=minbase --include=git,ca-certificates)
if [ -z "$(find "$tarball" -mtime -7 2>/dev/null)" ]; then
    echo "in_debian: fetching $suite's base system"
    "${bootstrap[@]}" --make-tarball="$tarball.new" "$suite" "$root/make" >"$log" 2>&1 ||
        { echo "in_debian: debootstrap failed (see $log)" >&2; exit 1; }
    mv "$tarball.new" "$tarball"
    rm -rf --one-file-system "$root/make"
fi
echo "in_debian: a fresh $suite root in $root"
"${bootstrap[@]}" --unpack-tarball="$tarball" "$suite" "$root" >"$log" 2>&1 ||
    { echo "in_debian: debootstrap failed (see $log)" >&2; exit 1; }

cp /etc/resolv.conf "$root/etc/resolv.conf"
if [ "$suite" = sid ]; then
    # Unstable's package lists here can be a dated copy, past their Valid-Until.
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99kiro-dated-lists"
fi
git clone -q --no-checkout "$checkout" "$root/root/kiro"
git -C "$root/root/kiro" checkout -q --detach "$commit"

# The run step's desktop, on this machine: a private X server and a window
# manager, which gives the game's windows the keyboard as a desktop does.
display=""
desktop_pids=()
end_desktop() {
    local pid
    for pid in "${desktop_pids[@]}"; do
        kill -- "-$pid" 2>/dev/null || true
    done
    rm -rf "$root.desktop"
}
trap 'end_desktop; cleanup' EXIT
case " ${steps[*]} " in
*" run "*)
    . "$checkout/scripts/debian_packages.sh"
    . "$checkout/scripts/private_x.sh"
    ensure_packages xvfb xdotool x11-utils xfwm4 dbus-daemon
    desktop_dir="$root.desktop"
    mkdir -p -m 700 "$desktop_dir"
    start_private_x "$desktop_dir" || { echo "in_debian: Xvfb did not start" >&2; exit 1; }
    desktop_pids+=("$x_pid")
    display="$x_display"
    # Its own D-Bus session and settings, as the end-to-end tests start it.
    setsid env DISPLAY="$display" XDG_CONFIG_HOME="$desktop_dir" XDG_RUNTIME_DIR="$desktop_dir" \
        NO_AT_BRIDGE=1 dbus-run-session -- xfwm4 --compositor=off --sm-client-disable \
        >"$desktop_dir/xfwm4.log" 2>&1 &
    desktop_pids+=($!)
    for _ in $(seq 300); do
        ! DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || break
        sleep 0.1
    done
    DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        { echo "in_debian: xfwm4 did not start (see $desktop_dir/xfwm4.log)" >&2; exit 1; }
    # xfwm4 focuses a new window with the time of the last event it has seen,
    # and the X server ignores that when it is older than xfwm4's own focus
    # change at its start: on a desktop where nothing has happened since, the
    # game's window would now and then never have the keyboard. Once xfwm4
    # has focused its own window, a property change on the root window gives
    # it a later event, as the end-to-end tests' sessions do.
    check="$(DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK | sed -n 's/.*# //p')"
    for _ in $(seq 300); do
        [ "$(DISPLAY="$display" xdotool getwindowfocus 2>/dev/null)" != "$((check))" ] || break
        sleep 0.1
    done
    DISPLAY="$display" xprop -root -f _KIRO_SESSION 8s -set _KIRO_SESSION ready
    ;;
esac

echo "in_debian: ${steps[*]} on $suite, commit $commit"
start=$SECONDS
status=0
# A pid namespace of its own ends every program the steps leave behind. The
# steps are the clone's, of the commit they run.
unshare --mount --propagation private --pid --fork --kill-child \
    "$root/root/kiro/scripts/in_debian.sh" --inside "$suite" "$root" "$archives" "$display" "${steps[@]}" ||
    status=$?
echo "in_debian: $suite: the root of ${steps[*]} done, exit status $status after $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
exit "$status"
