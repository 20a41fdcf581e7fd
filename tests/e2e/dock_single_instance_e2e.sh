#!/bin/sh
# One dock per Windows directory: a second start ends at once and leaves
# the first one as it was; of twenty simultaneous starts exactly one runs.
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
close_dock "$window" "$first"

# Twenty at once on a fresh directory.
rm -f "$QUAYLET_WINDIR/quaylet.ini"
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
echo "PASS"
