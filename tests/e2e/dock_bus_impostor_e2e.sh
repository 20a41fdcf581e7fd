#!/bin/sh
# Another program of the user's holds the dock's session-bus name before the
# dock starts. The dock says so on stderr, naming that program's process,
# and runs on; each command to it, and a plain second start, says that the
# name's owner is not the dock holding the lock and ends with status 1; the
# other program gets none of them.
. "$(dirname "$0")/x11_session.sh"
start_xvfb
start_session_bus

"$BUS_IMPOSTOR" "$QUAYLET_WINDIR" "$work/calls" >"$work/impostor.out" 2>&1 &
impostor=$!
pids="$pids $impostor"
wait_until grep -qx owned "$work/impostor.out" ||
    fail "the impostor took no name: $(cat "$work/impostor.out")"
name=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.ListNames | grep -o "org\.quaylet\.Quaylet\.D[0-9a-f]*")

start_dock
wait_until grep -q "bus name $name is taken by process $impostor" "$work/dock.log" ||
    fail "the dock did not say its name is taken"

for options in "--run xterm -e ssh secret@host" "--activate" "--start 1" "--reload" "--quit" ""; do
    status=0
    # shellcheck disable=SC2086
    "$QUAYLET" $options >"$work/said" 2>&1 || status=$?
    [ "$status" = 1 ] || fail "'$options' ended with $status: $(cat "$work/said")"
    said="$name is owned by process $impostor (:[0-9.]*), not by the dock that holds the lock"
    grep -q "$said .* (process $dock); nothing was sent" "$work/said" ||
        fail "'$options' said: $(cat "$work/said")"
done
[ ! -s "$work/calls" ] || fail "the impostor got: $(cat "$work/calls")"
kill -0 "$dock" || fail "the dock is gone"
echo "PASS"
