#!/bin/sh
# quaylet and quaylet-profile started without a home folder (HOME unset or
# empty, and no entry in the password database, by a preloaded shim) and
# no directory named in its place: each says why and ends with status 1
# before anything is made; a file named with its directory needs no home.
# Usage: no_home_test.sh QUAYLET QUAYLET_PROFILE NO_PASSWORD_ENTRY
set -u
quaylet=$1
profile=$2
shim=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
reason="no Windows directory: neither HOME nor the password database names a home folder for user $(id -u); set QUAYLET_WINDIR or HOME"

. "$(dirname "$0")/../support/checks.sh"

# Runs "$@" without a home, HOME as $home ("unset": not set); its status
# and what it printed, one line each.
homeless() {
    if [ "$home" = unset ]; then
        set -- env -u HOME "$@"
    else
        set -- env HOME="$home" "$@"
    fi
    env -u QUAYLET_WINDIR -u XDG_CONFIG_HOME -u DISPLAY LD_PRELOAD="$shim" \
        XDG_RUNTIME_DIR="$work/run" "$@" >"$work/out" 2>&1
    echo $?
    cat "$work/out"
}

mkdir -m 700 "$work/run"
printf '[S]\nk=from the file\n' >"$work/named.ini"
for home in unset ""; do
    check "quaylet, HOME $home" "1
quaylet: $reason" "$(homeless "$quaylet")"
    check "quaylet --run, HOME $home" "1
quaylet: $reason" "$(homeless "$quaylet" --run xterm)"
    check "quaylet --quit, HOME $home" "1
quaylet: $reason" "$(homeless "$quaylet" --quit)"
    check "quaylet-profile get, HOME $home" "1
quaylet-profile: $reason" "$(homeless "$profile" get Preferences "Dock Offset")"
    check "quaylet-profile get --file, HOME $home" "0
from the file" "$(homeless "$profile" get --file "$work/named.ini" S k)"
done
# With the directory named, no home is needed.
home="unset"
check "quaylet-profile with QUAYLET_WINDIR" "0
7" "$(homeless env QUAYLET_WINDIR="$work/windir" "$profile" getint S k 7)"
[ ! -e "$work/windir" ] || check "a read made the directory" "" "made"

checks_end
