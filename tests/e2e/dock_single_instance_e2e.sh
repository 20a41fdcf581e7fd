#!/bin/sh
# One dock per Windows directory: a second start ends at once and leaves
# the first one as it was, whatever its runtime and temporary directories
# and however it spells the directory; a dock of another Windows directory runs beside
# it on the same display; of twenty simultaneous starts on a directory not
# made yet exactly one runs, and none makes the directory.
. "$(dirname "$0")/x11_session.sh"
start_x

start_dock
first=$dock
wait_for_dock
before=$(geometry_of "$window")
start_dock
wait_exit "$dock"
[ "$exit_status" = 0 ] || fail "the second start ended with status $exit_status"
kill -0 "$first" || fail "the first dock is gone"
[ "$(geometry_of "$window")" = "$before" ] || fail "the first dock moved"
[ "$(dock_windows)" = 1 ] || fail "more than one dock window"

# The same directory from another environment: another runtime directory,
# none, another temporary directory, a symlink to it.
mkdir -m 700 "$work/runtime2" "$work/tmp2"
ln -s "$QUAYLET_WINDIR" "$work/windir-link"
for env in "XDG_RUNTIME_DIR=$work/runtime2" "-u XDG_RUNTIME_DIR TMPDIR=$work/tmp2" \
    "-u XDG_RUNTIME_DIR -u TMPDIR" "QUAYLET_WINDIR=$work/windir-link/"; do
    # shellcheck disable=SC2086
    env $env "$QUAYLET" >>"$work/dock.log" 2>&1 &
    again=$!
    pids="$pids $again"
    wait_exit "$again"
    [ "$exit_status" = 0 ] || fail "the start with $env ended with status $exit_status"
done
[ "$(dock_windows)" = 1 ] || fail "$(dock_windows) dock windows on one Windows directory"

# Another Windows directory, not made yet, on the same display: its dock
# runs, and a second start on it ends at once.
other="$work/other-windir"
QUAYLET_WINDIR="$other" "$QUAYLET" >>"$work/dock.log" 2>&1 &
second=$!
pids="$pids $second"
wait_until sh -c '[ "$(xdotool search --onlyvisible --name "^Quaylet\$" | wc -l)" = 2 ]' ||
    fail "the dock of another Windows directory did not appear"
QUAYLET_WINDIR="$other" "$QUAYLET" >>"$work/dock.log" 2>&1 &
third=$!
pids="$pids $third"
wait_exit "$third"
[ "$exit_status" = 0 ] || fail "the second start on the other directory ended with status $exit_status"
kill -0 "$first" && kill -0 "$second" || fail "a dock is gone"
[ "$(dock_windows)" = 2 ] || fail "$(dock_windows) dock windows, not 2"
[ ! -e "$other" ] || fail "the dock made its Windows directory at start-up"
kill "$second"
wait_exit "$second"
close_dock "$window" "$first"

# Twenty at once on a Windows directory not made yet.
rm -rf "$QUAYLET_WINDIR"
racers=""
i=0
while [ "$i" -lt 20 ]; do
    "$QUAYLET" >>"$work/dock.log" 2>&1 &
    racers="$racers $!"
    pids="$pids $!"
    i=$((i + 1))
done
wait_for_dock
sleep 2
running=0
for pid in $racers; do
    if kill -0 "$pid" 2>/dev/null && ! grep -q '^State:.*Z' "/proc/$pid/status"; then
        running=$((running + 1))
    fi
done
[ "$running" = 1 ] || fail "$running docks run"
[ "$(dock_windows)" = 1 ] || fail "more than one dock window"
[ ! -e "$QUAYLET_WINDIR" ] || fail "the dock made its Windows directory at start-up"
echo "PASS"
