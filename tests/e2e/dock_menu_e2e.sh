#!/bin/sh
# The real dock's popup menus under Xvfb and openbox, with real input: a
# right click and entries chosen by their keys. Append, insert and delete
# change the dock's height and quaylet.ini; Help, Contents opens the help
# window; Keep Dock In Front switched on and off in the Preferences dialog
# takes effect at once; the middle button opens Edit Item, which takes keys
# while the dock waits.
. "$(dirname "$0")/x11_session.sh"
. "$(dirname "$0")/dock_use.sh"
start_x 1024x768x24

ini="$QUAYLET_WINDIR/quaylet.ini"
write_ini "[Preferences]" "Button Size=50" "Keep Dock In Front=0" "[Main Dock]" \
    "Number Of Items=2" "Item #1=,-1,/bin/first,,,,0,1~" "Item #2=,-1,/bin/second,,,,0,1~"
start_dock
wait_for_dock

height() { geometry_of "$window" | cut -d' ' -f4; }
count() { sed -n 's/^Number Of Items=//p' "$ini"; }
line() { sed -n "s/^Item #$1=//p" "$ini"; }

# Waits for the dock to be $1 buttons high with $2 items in the file.
expect_dock() {
    wait_until sh -c "[ \"\$(xwininfo -id $window | awk '/Height:/ {print \$NF}')\" = $(($1 * 50)) ]" ||
        fail "the dock is $(height) pixels high, not $(($1 * 50))"
    [ "$(count)" = "$2" ] || fail "quaylet.ini counts $(count) items, not $2"
}

from_menu 2 a
expect_dock 4 3
[ "$(line 3)" = ",-1,,,,,0,1~" ] || fail "appended line: $(line 3)"

from_menu 1 i
expect_dock 5 4
[ "$(line 1)" = ",-1,,,,,0,1~" ] && [ "$(line 2)" = ",-1,/bin/first,,,,0,1~" ] ||
    fail "after insert: $(cat "$ini")"

from_menu 2 d
expect_dock 4 3
[ "$(line 1)" = ",-1,,,,,0,1~" ] && [ "$(line 2)" = ",-1,/bin/second,,,,0,1~" ] ||
    fail "after delete: $(cat "$ini")"

# Help, Contents from the main menu opens the help window.
from_menu 0 h c
wait_until sh -c 'xdotool search --onlyvisible --name "^Contents - Quaylet Help$" | grep -q .' ||
    fail "Help, Contents did not open the help window"

# Keep Dock In Front: on, then off again, at the dialog's OK.
above() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
for want in on off; do
    from_menu 0 p
    wait_for_dialog "Quaylet Preferences" "the Preferences dialog"
    # The mnemonic clicks the check box a moment later, as the box shows
    # the press.
    xdotool key alt+k
    sleep 0.3
    xdotool key Return
    if [ "$want" = on ]; then
        wait_until above || fail "the dock is not kept in front"
        grep -q '^Keep Dock In Front=1' "$ini" || fail "keep in front not written"
    else
        wait_until sh -c "! xprop -id $window _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE" ||
            fail "the dock is still kept in front"
        grep -q '^Keep Dock In Front=0' "$ini" || fail "keep in front not cleared"
    fi
done
# The middle button opens Edit Item over the dock; what is typed there
# reaches the item's line at OK, and the dock takes clicks again.
# shellcheck disable=SC2046
set -- $(geometry_of "$window")
xdotool mousemove $(($1 + 25)) $(($2 + 2 * 50 + 25)) click 2
wait_for_dialog "Edit Item[.][.][.]" "the Edit Item dialog"
xdotool key alt+o
xdotool type -- "-typed"
xdotool key Return
wait_until sh -c "grep -qx 'Item #2=,-1,/bin/second,-typed,,,0,1~' '$ini'" ||
    fail "Edit Item did not write: $(cat "$ini")"
from_menu 2 d
expect_dock 3 2
close_dock "$window" "$dock"
echo "PASS"
