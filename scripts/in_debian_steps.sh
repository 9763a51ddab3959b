# SPDX-License-Identifier: GPL-3.0-or-later
# The steps of scripts/in_debian.sh (sourced by it, not run): run inside its
# private mount and pid namespaces, on this machine's tools, against the
# fresh root.
#
#   inside SUITE ROOT ARCHIVES DISPLAY STEP...

# A command in the root, as root on a login with nothing set but PATH and
# HOME, and what else is given as NAME=VALUE first.
in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root CI=true \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

# Waits up to SECONDS for the visible window of that title while the game
# runs, and prints its id.
wait_for_window() {
    local title="$1" seconds="$2" id
    local until=$((SECONDS + seconds))
    while [ $SECONDS -lt $until ]; do
        id="$(DISPLAY="$display" xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)"
        [ -z "$id" ] || { echo "$id"; return 0; }
        [ ! -e "$log.status" ] || return 1
        sleep 0.2
    done
    return 1
}

# Waits up to 30 s for the window manager to give that window the keyboard;
# if it never does, says whether xfwm4 still runs and where the focus is.
wait_for_focus() {
    local tries=0 check
    until [ "$(DISPLAY="$display" xdotool getactivewindow 2>/dev/null)" = "$1" ]; do
        if [ $tries -ge 300 ]; then
            check="$(DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
                sed -n 's/.*# //p')"
            if [ -n "$check" ]; then check="$((check))"; else check="none, xfwm4 has gone"; fi
            echo "in_debian: run: window $1; xfwm4's own window: $check;" \
                "active window: $(DISPLAY="$display" xdotool getactivewindow 2>/dev/null || echo none);" \
                "X input focus: $(DISPLAY="$display" xdotool getwindowfocus 2>/dev/null || echo none)" >&2
            echo "in_debian: run: the last lines of xfwm4's log:" >&2
            tail -n 20 "$root.desktop/xfwm4.log" >&2 || true
            return 1
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
}

run_step_fail() {
    echo "in_debian: run: $*" >&2
    echo "in_debian: run: the last lines of ./kiro run:" >&2
    tail -n 40 "$log" >&2
    return 1
}

# ./kiro run as a new user starts it in a desktop session, until the game's
# window shows; Ctrl+X goes to FINAL, Return there ends the game.
step_run() {
    mkdir -p -m 700 "$root/run/user/0" "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    log="$(mktemp)"
    # Its exit status lands beside its output when it ends; what is left of it
    # if it does not ends with the pid namespace.
    {
        local status=0
        in_root DISPLAY="$display" XDG_RUNTIME_DIR=/run/user/0 \
            /bin/bash -c "cd /root/kiro && ./kiro run" >"$log" 2>&1 || status=$?
        echo "$status" >"$log.status"
    } &
    local main farewell
    # Installing and building come first.
    main="$(wait_for_window KIRO 2700)" || run_step_fail "no KIRO window" || return 1
    echo "in_debian: run: the KIRO window shows"
    wait_for_focus "$main" || run_step_fail "the KIRO window never had the keyboard" || return 1
    DISPLAY="$display" xdotool key ctrl+x
    farewell="$(wait_for_window FINAL 30)" || run_step_fail "no FINAL window after Ctrl+X" || return 1
    wait_for_focus "$farewell" || run_step_fail "the FINAL window never had the keyboard" || return 1
    DISPLAY="$display" xdotool key Return
    local tries=0
    while [ ! -e "$log.status" ]; do
        [ $tries -lt 300 ] || run_step_fail "the game did not end within 30 s of Return" || return 1
        sleep 0.1
        tries=$((tries + 1))
    done
    local status
    status="$(cat "$log.status")"
    [ "$status" = 0 ] || run_step_fail "the game ended with exit status $status" || return 1
    echo "in_debian: run: Ctrl+X then Return ended it with exit status 0"
    umount "$root/tmp/.X11-unix"
    rm -f "$log" "$log.status"
}

step_test() {
    in_root /bin/bash -c "cd /root/kiro && ./kiro test"
}

# The suite's proof, each beside a player's Orca: `./kiro test` three times
# as it is, or three times with every core busy and then the end-to-end
# label ten times so.
step_idle() {
    in_root /bin/bash -c "cd /root/kiro && scripts/under_load.sh --idle --orca --e2e 0"
}
step_load() {
    in_root /bin/bash -c "cd /root/kiro && scripts/under_load.sh --orca"
}

# As a build daemon builds the package, from a clean clone with only its
# Build-Depends installed; then the checks of a package that is uploaded.
step_package() {
    in_root /bin/bash -c '
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt=(apt-get -y -q --no-install-recommends)
cd /root/kiro
apt-get update -qq
"${apt[@]}" build-dep ./ >/root/build-dep.log 2>&1 || { cat /root/build-dep.log; exit 1; }
echo "in_debian: package: the Build-Depends installed"
echo "in_debian: package: dpkg-buildpackage -us -uc -b"
DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b >/root/build.log 2>&1 ||
    { cat /root/build.log; exit 1; }
# The tests the build ran.
sed -n "/tests passed/p;/^Label Time Summary:/,/^\$/p" /root/build.log
version="$(dpkg-parsechangelog -S Version)"
"${apt[@]}" install lintian autopkgtest >/root/tools.log 2>&1 || { cat /root/tools.log; exit 1; }
# The source package from a second clean clone: its checks cover debian/.
mkdir /root/source
git clone -q /root/kiro "/root/source/kiro-$version"
(cd /root/source && dpkg-source -b "kiro-$version" >/dev/null)
echo "in_debian: package: lintian"
out="$(lintian --info --display-info --pedantic /root/kiro_"$version"_*.changes \
    "/root/source/kiro_$version.dsc" 2>&1 |
    grep -v "^running with root privileges is not recommended!$" || true)"
[ -z "$out" ] || echo "$out"
if grep -qE "^[EW]: " <<<"$out"; then
    echo "in_debian: package: lintian reports errors or warnings" >&2
    exit 1
fi
echo "in_debian: package: autopkgtest"
autopkgtest --no-built-binaries /root/kiro_"$version"_*.deb "/root/source/kiro-$version" -- null
'
}

inside() {
    suite="$1" root="$2" display="$4"
    local archives="$3"
    shift 4
    set -e
    # The root a mount of its own, as a machine's / is: a program that makes
    # a mount namespace of its own (unshare) changes its propagation.
    mount --bind "$root" "$root"
    # The kernel's file systems, apt's download cache.
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --bind /dev "$root/dev"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
    mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mount -t tmpfs tmpfs "$root/run"
    mount --bind "$archives" "$root/var/cache/apt/archives"
    set +e
    local step start status=0 step_status
    for step in "$@"; do
        echo "in_debian: $suite: $step"
        start=$SECONDS
        step_status=0
        "step_$step" || step_status=$?
        echo "in_debian: $suite: $step exited $step_status after $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
        if [ "$step_status" -ne 0 ]; then
            status=1
            # Later steps would only run on what failed.
            break
        fi
    done
    return "$status"
}
