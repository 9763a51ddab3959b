#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's test command, `./kiro test`, on a fresh Debian machine:
# a minimal root of SUITE made by debootstrap, a clone of this checkout's
# commit in it, and nothing else installed but what ./kiro installs itself.
#
#     scripts/in_debian.sh bookworm|trixie|sid
#
# Needs root (or sudo) and the network to Debian's archive; installs
# debootstrap where it is missing.
# Uncommitted changes are not in the clone. The root lives in a private mount
# namespace, so its mounts end with the run whatever way it ends, and is then
# deleted. Kept between runs, in KIRO_DEBIAN_CACHE (/var/cache/kiro-debian):
# debootstrap's tarball of the base system's packages, remade after a week,
# and the packages apt downloads. debootstrap checked the tarball against the
# signed archive when it made it, and apt checks a kept package against its
# signed lists before it installs it: a stale one costs a download, no more.
set -euo pipefail

suite="${1:-}"
case "$suite" in
bookworm | trixie | sid) ;;
*)
    echo "usage: scripts/in_debian.sh bookworm|trixie|sid" >&2
    exit 2
    ;;
esac

if [ "$(id -u)" -ne 0 ]; then
    exec sudo -- "$0" "$@"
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

# Inside: the kernel's file systems, apt's download cache, then the test
# command as root on a login with nothing set but PATH and HOME. A pid
# namespace of its own ends every program the tests leave behind.
inner='
set -e
mount -t proc proc "$ROOT/proc"
mount -t sysfs sysfs "$ROOT/sys"
mount --bind /dev "$ROOT/dev"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$ROOT/dev/pts"
mount --bind "$ROOT/dev/pts/ptmx" "$ROOT/dev/ptmx"
mount -t tmpfs tmpfs "$ROOT/dev/shm"
mount -t tmpfs tmpfs "$ROOT/run"
mount --bind "$ARCHIVES" "$ROOT/var/cache/apt/archives"
exec chroot "$ROOT" /usr/bin/env -i HOME=/root CI=true \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/kiro && ./kiro test"
'
echo "in_debian: ./kiro test on $suite, commit $commit"
start=$SECONDS
status=0
ROOT="$root" ARCHIVES="$archives" unshare --mount --propagation private --pid --fork --kill-child \
    /bin/bash -c "$inner" || status=$?
echo "in_debian: $suite: ./kiro test exited $status after $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
exit "$status"
