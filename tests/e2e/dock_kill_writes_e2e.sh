#!/bin/bash
# kill -9 of the real dock after each single write of Insert, Append and
# Delete: the rename_kill shim ends the dock right after its Nth replacement
# of quaylet.ini, for every N the command makes. At the next start, read
# through quaylet-profile, the list must still hold every item that was
# there before (save the deleted one), in order, at worst one of them twice
# or the new empty item not yet there; and the line that an earlier
# deletion left beyond the count must not come back.
# Needs $QUAYLET, $QUAYLET_PROFILE, $CLOSE_REQUEST and $RENAME_KILL.
. "$(dirname "$0")/x11_session.sh"
start_x 1024x768x24

ini="$QUAYLET_WINDIR/quaylet.ini"
height() { xwininfo -id "$window" 2>/dev/null | awk '/Height:/ {print $NF}'; }

# Every preference (so that closing writes nothing), three items, and the
# line a deletion of a fourth left beyond the count.
start_file() {
    write_ini "[Preferences]" "Double Click On Dock=1" "Keep Dock In Front=0" "Drop Files=1" \
        "Prompt Upon Exiting Windows=1" "Enable Sound Support=1" "Dock Position=0" \
        "Dock Offset=0" "Button Size=50" "INI Version=4.0" "[Main Dock]" \
        "Number Of Items=3" "Item #1=,-1,/bin/one,,,,0,1~" "Item #2=,-1,/bin/two,,,,0,1~" \
        "Item #3=,-1,/bin/three,,,,0,1~" "Item #4=,-1,/bin/gone,,,,0,1~"
}

# Starts the dock under the shim, to die after rename $1 (0: never), and
# gives it the command key $2 on button $3; the renames it made go to
# $work/renames.
run_command() {
    rm -f "$work/renames"
    LD_PRELOAD="$RENAME_KILL" QUAYLET_KILL_NAME=quaylet.ini QUAYLET_KILL_AFTER="$1" \
        QUAYLET_KILL_LOG="$work/renames" "$QUAYLET" >>"$work/dock.log" 2>&1 &
    dock=$!
    pids="$pids $dock"
    wait_for_dock
    # shellcheck disable=SC2046
    set -- "$@" $(geometry_of "$window")
    xdotool mousemove $(($4 + 25)) $(($5 + $3 * 50 + 25)) click 3
    wait_until sh -c "[ \$(xdotool search --onlyvisible --pid $dock | wc -l) -ge 2 ]" ||
        fail "key $2: the item menu did not open"
    xdotool key "$2"
}

# The programs of the list as the next start reads it, one a line.
programs() {
    count=$("$QUAYLET_PROFILE" getint "Main Dock" "Number Of Items" 0)
    for ((i = 1; i <= count; i++)); do
        "$QUAYLET_PROFILE" get "Main Dock" "Item #$i" | cut -d, -f3
    done
}

# Fails unless the lines of $2 hold those of $1 in order, others between.
holds_in_order() {
    local rest=$2 program
    while IFS= read -r program; do
        case $'\n'$rest$'\n' in
        *$'\n'"$program"$'\n'*) rest=${rest#*"$program"} ;;
        *) return 1 ;;
        esac
    done <<<"$1"
}

kept_all=$'/bin/one\n/bin/two\n/bin/three'
kept_two=$'/bin/two\n/bin/three'
runs=0
for command in "i 1 4 kept_all" "a 2 4 kept_all" "d 1 2 kept_two"; do
    read -r key button buttons kept <<<"$command"
    kept=${!kept}
    # The whole command once, to count its writes.
    start_file
    run_command 0 "$key" "$button"
    wait_until sh -c "[ \"\$(xwininfo -id $window | awk '/Height:/ {print \$NF}')\" = $(((buttons + 1) * 50)) ]" ||
        fail "key $key: the dock is $(height) pixels high"
    writes=$(wc -l <"$work/renames")
    close_dock "$window" "$dock"
    [ "$(wc -l <"$work/renames")" = "$writes" ] || fail "closing the dock wrote quaylet.ini"
    [ "$writes" -ge 2 ] || fail "key $key made $writes writes"
    holds_in_order "$kept" "$(programs)" || fail "key $key: the list is $(programs)"

    for ((n = 1; n <= writes; n++)); do
        start_file
        run_command "$n" "$key" "$button"
        wait_exit "$dock"
        [ "$exit_status" = 137 ] || fail "key $key, kill after write $n: status $exit_status"
        wait_until sh -c '[ "$(xdotool search --onlyvisible --name "^Quaylet\$" | wc -l)" = 0 ]' ||
            fail "the killed dock's window stays"
        held=$(programs)
        holds_in_order "$kept" "$held" ||
            fail "key $key on button $button, killed after write $n of $writes: an item is lost:
$(cat "$ini")"
        ! grep -qx /bin/gone <<<"$held" ||
            fail "key $key on button $button, killed after write $n of $writes: a deleted item is back:
$(cat "$ini")"
        runs=$((runs + 1))
    done
    echo "key $key on button $button: killed after each of its $writes writes, no item lost"
done
echo "PASS: $runs kills"
