#!/usr/bin/env bash
# The Debian package, from a clean copy of the tracked sources to a started
# game and back:
#   package.sh build WORK          copies the tracked files of this source tree
#                                  into WORK, builds the .deb there, checks its
#                                  hardening
#   package.sh lint WORK           lintian on the binary upload and the source
#   package.sh install WORK TEST   installs the .deb on this machine, runs the
#                                  end-to-end TEST on /usr/games/kiro, purges it
# Exit status 77: skipped (installing needs root or passwordless sudo).
set -euo pipefail

step="$1"
work="$2"
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
name=kiro
version="$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)"

fail() {
    echo "package: $*" >&2
    exit 1
}

# The tracked files only, as a clean checkout has them: nothing built, nothing untracked.
copy_tracked() {
    local source="$1" into="$2"
    mkdir -p "$into"
    git -C "$source" ls-files -z | (cd "$source" && tar --null -T - -cf -) | tar -xf - -C "$into"
}

build() {
    rm -rf "$work"
    # dpkg-buildpackage writes its results beside the tree it builds: into $work.
    local tree="$work/$name-$version"
    copy_tracked "$source_dir" "$tree"
    local jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-2}"
    if ! (cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b) \
        >"$work/build.log" 2>&1; then
        cat "$work/build.log" >&2
        fail "dpkg-buildpackage failed"
    fi
    local deb
    deb="$(ls "$work"/${name}_"$version"_*.deb)" || fail "no ${name}_${version}_*.deb was built"
    dpkg-deb -x "$deb" "$work/contents"
    local program="$work/contents/usr/games/kiro"
    [ -x "$program" ] || fail "the package has no /usr/games/kiro"
    [ ! -e "$work/contents/usr/bin" ] || fail "the package installs into /usr/bin"
    # hardening=+all: a position-independent program, bound now, read-only
    # after relocation, with stack protection.
    # (Whole outputs read first: grep -q would cut readelf's pipe short.)
    local header dynamic segments symbols
    header="$(readelf -h "$program")"
    dynamic="$(readelf -d "$program")"
    segments="$(readelf -lW "$program")"
    symbols="$(readelf -sW --dyn-syms "$program")"
    grep -q 'DYN (Position-Independent Executable' <<<"$header" || fail "not PIE"
    grep -q 'FLAGS.*NOW' <<<"$dynamic" || fail "not linked with -z now"
    grep -q GNU_RELRO <<<"$segments" || fail "not linked with -z relro"
    grep -q __stack_chk_fail <<<"$symbols" || fail "no stack protector"
}

lint() {
    # The source package too, made from a second clean copy: its checks cover debian/.
    rm -rf "$work/source"
    copy_tracked "$source_dir" "$work/source/$name-$version"
    (cd "$work/source" && dpkg-source -b "$name-$version" >/dev/null)
    local changes dsc out
    changes="$(ls "$work"/${name}_"$version"_*.changes)"
    dsc="$work/source/${name}_$version.dsc"
    out="$(lintian --info --display-info --pedantic "$changes" "$dsc" 2>&1 |
        grep -v '^running with root privileges is not recommended!$' || true)"
    [ -z "$out" ] || echo "$out"
    if grep -qE '^[EW]: ' <<<"$out"; then
        fail "lintian reports errors or warnings"
    fi
}

install_and_start() {
    local test="$1"
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
            as_root=(sudo -n)
        else
            echo "package: skipped: installing the package needs root or passwordless sudo"
            exit 77
        fi
    fi
    local deb
    deb="$(ls "$work"/${name}_"$version"_*.deb)"
    # One package test at a time on this machine: they share the installed package.
    exec 9>"${TMPDIR:-/tmp}/kiro-package-test.lock"
    flock 9
    if dpkg -s "$name" >/dev/null 2>&1; then
        echo "package: note: a $name package is installed; this test replaces it and then purges it"
    fi
    local apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600
        -y -q --no-install-recommends)
    trap '"${apt[@]}" purge "$name" >/dev/null 2>&1 || true' EXIT
    "${apt[@]}" install --reinstall "$deb" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log" >&2; fail "apt-get install failed"; }

    [ -x /usr/games/kiro ] || fail "/usr/games/kiro is not installed"
    [ "$(man -w 6 kiro)" = /usr/share/man/man6/kiro.6.gz ] || fail "man 6 kiro finds no page"
    KIRO_INSTALLED_PROGRAM=/usr/games/kiro "$test" >"$work/start.log" 2>&1 ||
        { cat "$work/start.log" >&2; fail "the installed game did not start"; }
    cat "$work/start.log"
    grep -q '^\[  PASSED  \] 1 test' "$work/start.log" ||
        { echo "package: skipped: no X server to start the game on"; exit 77; }

    "${apt[@]}" purge "$name" >"$work/purge.log" 2>&1 ||
        { cat "$work/purge.log" >&2; fail "apt-get purge failed"; }
    trap - EXIT
    ! dpkg -s "$name" >/dev/null 2>&1 || fail "the package is still installed after purging"
    [ ! -e /usr/games/kiro ] || fail "/usr/games/kiro is left after purging"
}

case "$step" in
build) build ;;
lint) lint ;;
install) install_and_start "$3" ;;
*) fail "unknown step $step" ;;
esac
