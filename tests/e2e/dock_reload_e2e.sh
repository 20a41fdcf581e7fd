#!/bin/sh
# Outside edits of quaylet.ini shown by the running dock: an item appended
# through quaylet-profile and a file saved the way editors save (a new file
# renamed over the old one) each make the dock one button taller within a
# second, measured from the X server; the dock's own write reaches the file
# by one rename, seen by an inotify listener. (That the dock does not read
# its own writes again is counted on the real engine and watch by the GUI
# test DockReload.OwnWritesAreNotReadAgainButAnOutsideSaveRightAfterIs: a
# reload now reads the file once, as one whole, so opens no longer tell it.)
# Needs $QUAYLET, $QUAYLET_PROFILE, $CLOSE_REQUEST and $INI_OPENS.
. "$(dirname "$0")/x11_session.sh"
start_x 1024x768x24

ini="$QUAYLET_WINDIR/quaylet.ini"
events="$work/events"
height() { xwininfo -id "$window" | awk '/Height:/ {print $NF}'; }
is_height() { [ "$(height)" = "$1" ]; }
# Waits up to a second for the command "$@" to succeed.
within_a_second() {
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ "$tries" -gt 20 ] && return 1
        sleep 0.05
    done
}
write_ini "[Main Dock]" "Number Of Items=2" "Item #1=,-1,/bin/one,,,,0,1~" \
    "Item #2=,-1,/bin/two,,,,0,1~"
"$INI_OPENS" "$QUAYLET_WINDIR" quaylet.ini >"$events" &
pids="$pids $!"
wait_until grep -q ready "$events" || fail "the inotify listener did not start"
start_dock
wait_for_dock
is_height 150 || fail "the dock starts $(height) pixels high"

# An item appended through the profile engine: the line, then the count.
mark=$(($(wc -l <"$events") + 1))
"$QUAYLET_PROFILE" set "Main Dock" "Item #3" ",-1,/bin/three,,,,0,1~"
"$QUAYLET_PROFILE" set "Main Dock" "Number Of Items" 3
within_a_second is_height 200 || fail "after quaylet-profile set the dock is $(height) pixels high"

# Saved as an editor saves: a new file beside it, renamed over it.
sed 's/^Number Of Items=3$/Number Of Items=4/' "$ini" >"$QUAYLET_WINDIR/.quaylet.ini.swp"
printf '%s\n' "Item #4=,-1,/bin/four,,,,0,1~" >>"$QUAYLET_WINDIR/.quaylet.ini.swp"
mv "$QUAYLET_WINDIR/.quaylet.ini.swp" "$ini"
within_a_second is_height 250 || fail "after a rename over the file the dock is $(height) pixels high"

# The dock's own writes: Append in the item menu writes the new line and the
# count.
mark=$(($(wc -l <"$events") + 1))
at=$(geometry_of "$window")
xdotool mousemove $((${at%% *} + 25)) $(($(echo "$at" | cut -d' ' -f2) + 75)) click 3
wait_until sh -c "[ \$(xdotool search --onlyvisible --pid $dock | wc -l) -ge 2 ]" ||
    fail "the item menu did not open"
xdotool key a
wait_until is_height 300 || fail "after Append the dock is $(height) pixels high"
wait_until sh -c "tail -n +$mark '$events' | grep -q moved" || fail "Append wrote nothing"
[ "$("$QUAYLET_PROFILE" getint "Main Dock" "Number Of Items" 0)" = 5 ] ||
    fail "Append did not reach the file"
is_height 300 || fail "after its own write the dock is $(height) pixels high"

close_dock "$window" "$dock"
[ "$exit_status" = 0 ] || fail "the dock exited with $exit_status"
echo "PASS: outside edits shown, the dock's own write reached the file"
