#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, from a clean copy of the tracked sources to a started
# game and back:
#   package.sh build WORK          copies the tracked files of this source tree
#                                  into WORK, builds the .deb there (running
#                                  the tests that need no display), checks its
#                                  hardening
#   package.sh nocheck WORK HOW    builds it again without tests, with the
#                                  nocheck build option or profile (HOW is
#                                  option or profile), into WORK/nocheck-HOW
#   package.sh lint WORK           lintian on the binary upload and the source
#   package.sh install WORK        installs the .deb on this machine and runs
#                                  its installed-package tests (debian/tests)
#                                  with autopkgtest, then purges it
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

# dpkg-buildpackage on a clean copy of the tracked files in INTO, with the
# build options and profiles given; its log is INTO/build.log.
package_in() {
    local into="$1" options="$2" profiles="$3"
    rm -rf "$into"
    # dpkg-buildpackage writes its results beside the tree it builds: into $into.
    local tree="$into/$name-$version"
    copy_tracked "$source_dir" "$tree"
    local jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-2}"
    # No empty word in the options: newer dpkg warns of it as a bad flag.
    if ! (cd "$tree" && env DEB_BUILD_OPTIONS="${options:+$options }parallel=$jobs" \
        ${profiles:+DEB_BUILD_PROFILES="$profiles"} dpkg-buildpackage -us -uc -b) \
        >"$into/build.log" 2>&1; then
        cat "$into/build.log" >&2
        fail "dpkg-buildpackage failed"
    fi
}

# The names of the files a .deb installs.
deb_files() {
    dpkg-deb -c "$1" | awk '{ print $6 }' | sort
}

build() {
    package_in "$work" "" ""
    # The tests that need no display ran, and they alone.
    grep -qE '^100% tests passed, 0 tests failed out of [1-9]' "$work/build.log" ||
        fail "the package build ran no tests"
    local labels
    labels="$(sed -n '/^Label Time Summary:/,/^$/{/=/p}' "$work/build.log" | awk '{ print $1 }' | sort | xargs)"
    [ "$labels" = "core release widget" ] || fail "the package build ran tests labelled: $labels"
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

    # autopkgtest installs the .deb and the tests' dependencies on this machine
    # (its null runner) and runs debian/tests from a clean copy of the sources.
    local tests="$work/autopkgtest-source/$name-$version"
    rm -rf "$work/autopkgtest-source" "$work/autopkgtest"
    copy_tracked "$source_dir" "$tests"
    local status=0
    "${as_root[@]}" autopkgtest --no-built-binaries --output-dir "$work/autopkgtest" \
        "$deb" "$tests" -- null >"$work/autopkgtest.log" 2>&1 || status=$?
    cat "$work/autopkgtest.log"
    [ "$status" -eq 0 ] || fail "autopkgtest failed with exit status $status"
    grep -qE '^smoke +PASS' "$work/autopkgtest/summary" || fail "the smoke test did not pass"
    grep -qE '^play +PASS' "$work/autopkgtest/summary" || fail "the play test did not pass"

    [ -x /usr/games/kiro ] || fail "/usr/games/kiro is not installed"
    [ "$(man -w 6 kiro)" = /usr/share/man/man6/kiro.6.gz ] || fail "man 6 kiro finds no page"
    [ -f /usr/share/doc/kiro/NEWS.gz ] || [ -f /usr/share/doc/kiro/NEWS ] || fail "the package has no NEWS"

    "${apt[@]}" purge "$name" >"$work/purge.log" 2>&1 ||
        { cat "$work/purge.log" >&2; fail "apt-get purge failed"; }
    trap - EXIT
    ! dpkg -s "$name" >/dev/null 2>&1 || fail "the package is still installed after purging"
    [ ! -e /usr/games/kiro ] || fail "/usr/games/kiro is left after purging"
}

# Without tests: none built or run, the same files packaged.
nocheck() {
    local how="$1" into="$work/nocheck-$1"
    case "$how" in
    option) package_in "$into" nocheck "" ;;
    profile) package_in "$into" "" nocheck ;;
    *) fail "nocheck takes option or profile, not $how" ;;
    esac
    grep -q -- '-DBUILD_TESTING=OFF' "$into/build.log" || fail "the tests were configured"
    ! grep -qE 'tests passed|No tests were found' "$into/build.log" || fail "tests ran"
    [ ! -e "$into/$name-$version/obj-"*/tests ] || fail "the tests were built"
    diff <(deb_files "$work"/${name}_"$version"_*.deb) <(deb_files "$into"/${name}_"$version"_*.deb) ||
        fail "the package built with nocheck ($how) holds other files"
}

case "$step" in
build) build ;;
nocheck) nocheck "$3" ;;
lint) lint ;;
install) install_and_start ;;
*) fail "unknown step $step" ;;
esac
