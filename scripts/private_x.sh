# SPDX-License-Identifier: GPL-3.0-or-later
# A private X server for a script (sourced, not run), by scripts/in_debian.sh
# and scripts/under_load.sh alike:
#
#   start_private_x DIR   starts Xvfb (1280 x 1024) in a session of its own,
#                         its log in DIR; sets x_pid and x_display, or
#                         returns 1 where it did not start within 10 s
#
# -displayfd takes the first display whose sockets are all free, so two
# roots side by side never meet each other's server.
start_private_x() {
    local dir="$1" tries=0
    setsid Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 \
        3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    x_pid=$!
    until [ -s "$dir/display" ]; do
        [ $tries -lt 100 ] || return 1
        sleep 0.1
        tries=$((tries + 1))
    done
    x_display=":$(cat "$dir/display")"
}
