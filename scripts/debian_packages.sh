# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what a script needs from Debian's archive (sourced, not run), by
# ./kiro and the performance scripts alike:
#
#   ensure_packages PACKAGE...   installs the packages not yet installed
#   ensure_locales LOCALE...     generates the locales not yet generated
#
# Both need root, or sudo to become it, only where something is missing.

# Root, or sudo to become it.
can_be_root() {
    [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null 2>&1
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    can_be_root || { echo "${0##*/}: please install these Debian packages as root: ${missing[*]}" >&2; exit 1; }
    echo "${0##*/}: installing ${missing[*]}" >&2
    if ! { as_root apt-get update -qq && as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >/tmp/kiro-apt.log 2>&1; then
        echo "${0##*/}: could not install ${missing[*]} (see /tmp/kiro-apt.log)" >&2
        exit 1
    fi
}

# Generates the locales that `locale -a` does not list yet (it writes es_ES.utf8).
ensure_locales() {
    local missing=() l
    for l in "$@"; do
        locale -a 2>/dev/null | grep -qix "${l%.UTF-8}.utf8" || missing+=("$l")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    can_be_root || { echo "${0##*/}: please generate these locales as root: ${missing[*]}" >&2; exit 1; }
    echo "${0##*/}: generating the locales ${missing[*]}" >&2
    for l in "${missing[@]}"; do
        as_root sed -i "s/^# *\(${l//./\\.} UTF-8\)$/\1/" /etc/locale.gen
        grep -qx "$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    done
    as_root locale-gen >/tmp/kiro-locale-gen.log 2>&1 ||
        { echo "${0##*/}: locale-gen failed (see /tmp/kiro-locale-gen.log)" >&2; exit 1; }
}
