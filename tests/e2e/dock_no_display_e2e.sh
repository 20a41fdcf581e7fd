#!/bin/sh
# Without an X display the real dock says so in one line, with how to name
# one, and ends with status 1 before it makes anything: with DISPLAY unset
# or empty and with a DISPLAY where no server answers. A Qt platform of
# another kind named in QT_QPA_PLATFORM (the offscreen one) needs none.
. "$(dirname "$0")/x11_session.sh"
rmdir "$QUAYLET_WINDIR"

check_refused() { # what, then the environment as env takes it
    what=$1
    shift
    status=0
    env "$@" "$QUAYLET" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = 1 ] || fail "$what: exit status $status, not 1: $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" = 1 ] && [ ! -s "$work/out" ] ||
        fail "$what: not one line on standard error: $(cat "$work/out" "$work/err")"
    grep -q '^quaylet: no X display could be opened.*; set DISPLAY to a running X server' \
        "$work/err" || fail "$what: $(cat "$work/err")"
    [ ! -e "$QUAYLET_WINDIR" ] || fail "$what: the Windows directory was made"
}

check_refused "DISPLAY unset" -u DISPLAY
check_refused "DISPLAY empty" DISPLAY=
display=900
while [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
check_refused "no server at :$display" DISPLAY=":$display"
grep -qF "at DISPLAY=:$display;" "$work/err" || fail "the display is not named: $(cat "$work/err")"

# Offscreen: a first dock runs and holds its lock, so a second one on the
# same Windows directory ends at once with status 0, as a second dock does.
env -u DISPLAY QT_QPA_PLATFORM=offscreen "$QUAYLET" >>"$work/dock.log" 2>&1 &
first=$!
pids="$pids $first"
# The dock holds its instance lock once a lock file among its open files
# can no longer be locked.
holds_lock() {
    for fd in /proc/$first/fd/*; do
        lock=$(readlink "$fd") || continue
        case $lock in
        */quaylet-*.lock) flock -n "$lock" true || return 0 ;;
        esac
    done
    return 1
}
wait_until holds_lock ||
    fail "the offscreen dock did not start"
env -u DISPLAY QT_QPA_PLATFORM=offscreen "$QUAYLET" >"$work/out" 2>"$work/err" &
second=$!
pids="$pids $second"
wait_exit "$second"
[ "$exit_status" = 0 ] || fail "a second offscreen dock: status $exit_status: $(cat "$work/err")"
kill -0 "$first" || fail "the offscreen dock ended"
echo "PASS"
