#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tells whether two builds draw the same pixels: every picture at every side
# from 4 to 260, through its icon at five scales, and every button of the
# main window in three states at Qt's scales 1, 1.25, 1.5, 2 and 3, offscreen
# (bench/picture_digest.cpp). For a change meant to make drawing cheaper and
# nothing else: build the program before it in a tree of its own, then
#
#   scripts/pixels_unchanged.sh BUILD_BEFORE BUILD_AFTER
#
# Each build needs -DKIRO_BENCH=ON (target kiro_bench_picture_digest). Prints
# the digests that differ, and exits 1 if any does.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 BUILD_BEFORE BUILD_AFTER" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for side in before after; do
    build="$1"
    shift
    program="$build/bench/kiro_bench_picture_digest"
    [ -x "$program" ] || { echo "$(basename "$0" .sh): no $program" >&2; exit 2; }
    for scale in 1 1.25 1.5 2 3; do
        QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR="$scale" XDG_RUNTIME_DIR="$work" \
            "$program" | sed "s/^/$scale /" >>"$work/$side"
    done
done
if diff "$work/before" "$work/after"; then
    echo "pixels_unchanged: the same pixels ($(wc -l <"$work/after") digests)"
else
    exit 1
fi
