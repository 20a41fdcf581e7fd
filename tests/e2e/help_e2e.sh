#!/bin/sh
# The real dock's help window under Xvfb and openbox, with real input.
#   help_e2e.sh use: opened by the Help button of Preferences, the window
#     scrolls, follows a link, searches its index and goes back while the
#     dialog stays open, and stays when the dialog closes; a size the user
#     gives it by dragging its frame is kept when it is closed with its
#     close box and opened again; a viewer that was killed is started anew;
#     the viewer ends with the dock.
#   help_e2e.sh fit WIDTHxHEIGHTxDEPTH: the window's frame fits the screen
#     (QT_SCALE_FACTOR from the environment); the dock is given a -style,
#     and its viewer is started with it.
. "$(dirname "$0")/x11_session.sh"
. "$(dirname "$0")/dock_use.sh"
mode=$1
start_x "${2:-1024x768x24}"

write_ini "[Preferences]" "Button Size=50" "[Main Dock]" "Number Of Items=1" \
    "Item #1=,-1,/bin/first,,,,0,1~"
if [ "$mode" = fit ]; then start_dock -style Fusion; else start_dock; fi
wait_for_dock

# The visible help window; its caption names the page it shows.
help_window() {
    xdotool search --onlyvisible --name ' - Quaylet Help$' 2>/dev/null | head -n 1
}
caption() { xdotool getwindowname "$help" 2>/dev/null; }

# Waits for the help window to show page $1 ($2: what showed it); its id in
# $help.
wait_for_page() {
    wait_until sh -c "xdotool search --onlyvisible --name '^$1 - Quaylet Help\$' | grep -q ." ||
        fail "$2: help does not show '$1' but '$(xdotool getwindowname "$(help_window)")'"
    help=$(help_window)
}

# "X Y WIDTH HEIGHT" of window $1 with its frame, from the client's place
# and the frame the window manager announces.
outer_of() {
    wait_until sh -c "xprop -id $1 _NET_FRAME_EXTENTS | grep -q =" || fail "window $1 has no frame"
    # shellcheck disable=SC2046
    set -- $(geometry_of "$1") $(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo $(($1 - $5)) $(($2 - $7)) $(($3 + $5 + $6)) $(($4 + $7 + $8))
}

# A checksum of what the help window's page area shows.
page_pixels() {
    # shellcheck disable=SC2046
    set -- $(geometry_of "$help")
    import -window "$help" -crop "$(($3 - 60))x$(($4 - 120))+20+80" rgb:- | md5sum
}

if [ "$mode" = fit ]; then
    from_menu 0 h c
    wait_for_page Contents "Help, Contents"
    screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
    # shellcheck disable=SC2046
    set -- $(outer_of "$help") $(echo "$screen" | tr x ' ')
    [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$5" ] && [ $(($2 + $4)) -le "$6" ] ||
        fail "the help window's frame ($3x$4 at $1,$2) runs off the $screen screen"
    viewer=$(xprop -id "$help" _NET_WM_PID | sed 's/.*= //')
    tr '\0' ' ' <"/proc/$viewer/cmdline" | grep -q -- '-style Fusion' ||
        fail "the help viewer was started as '$(tr '\0' ' ' <"/proc/$viewer/cmdline")'"
    close_dock "$window" "$dock"
    echo "PASS"
    exit 0
fi

# Preferences' Help button opens help on Preferences, over the open dialog.
from_menu 0 p
wait_for_dialog "Quaylet Preferences" "the Preferences dialog"
prefs=$dialog
xdotool key alt+h
wait_for_page Preferences "the Help button of Preferences"
wait_until sh -c "[ \$(xdotool getactivewindow) = $help ]" || fail "help has no focus"
[ "$(geometry_of "$help" | cut -d' ' -f3-)" = "720 520" ] ||
    fail "help is $(geometry_of "$help"), not 720 x 520 on a screen with room for it"

# The wheel scrolls the page while the dialog is open.
# shellcheck disable=SC2046
set -- $(geometry_of "$help")
before=$(page_pixels)
xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 5 click 5 click 5
wait_until sh -c "[ \"\$(page_pixels)\" != '$before' ]" || fail "the wheel did not scroll help"

# A click in the page puts the text cursor there; Tab picks the next link
# and Enter follows it.
xdotool click 1
xdotool key Tab Return
wait_until sh -c "[ \"\$(xdotool getwindowname $help)\" != 'Preferences - Quaylet Help' ]" ||
    fail "no link was followed"
linked=$(caption)

# The index: its search box narrows the keywords as they are typed, and
# Enter opens the first one left.
xdotool key alt+i
xdotool type --delay 20 sounds
xdotool key Return
wait_for_page Sounds "the index searched for 'sounds'"
xdotool key alt+b
wait_until sh -c "[ \"\$(xdotool getwindowname $help)\" = '$linked' ]" ||
    fail "Back did not return to '$linked' but to '$(caption)'"

# The dialog closes; help stays, and takes input still.
xdotool windowactivate --sync "$prefs" key Escape
wait_until sh -c "! xdotool search --onlyvisible --name '^Quaylet Preferences\$'" ||
    fail "Preferences did not close"
[ "$(help_window)" = "$help" ] || fail "help closed with the dialog"
# shellcheck disable=SC2046
set -- $(geometry_of "$help")
xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 1 key alt+c
wait_for_page Contents "Contents after the dialog closed"

# A size given by dragging the frame's corner, kept across the close box.
# shellcheck disable=SC2046
set -- $(outer_of "$help")
right=$(($1 + $3 - 2)) bottom=$(($2 + $4 - 2))
xdotool mousemove "$right" "$bottom" mousedown 1
for step in 1 2 3 4 5; do
    xdotool mousemove $((right - step * 30)) $((bottom - step * 20))
    sleep 0.05
done
xdotool mouseup 1
wait_until sh -c "[ \"\$(geometry_of $help | cut -d' ' -f3-)\" != '720 520' ]" ||
    fail "dragging the frame's corner did not resize help"
sleep 0.3
resized=$(geometry_of "$help" | cut -d' ' -f3-)
viewer=$(xprop -id "$help" _NET_WM_PID | sed 's/.*= //')
# The close box sits at the right end of openbox's title bar.
# shellcheck disable=SC2046
set -- $(outer_of "$help")
xdotool mousemove $(($1 + $3 - 10)) $(($2 + 10)) click 1
wait_until sh -c "[ -z \"\$(help_window)\" ]" || fail "the close box did not close help"
from_menu 0 h c
wait_for_page Contents "Help, Contents after the close box"
[ "$(geometry_of "$help" | cut -d' ' -f3-)" = "$resized" ] ||
    fail "help came back at $(geometry_of "$help"), not at the user's $resized"

# A viewer that was killed is started again at the next call.
kill -KILL "$viewer"
wait_until sh -c "[ -z \"\$(help_window)\" ]" || fail "the killed viewer's window stayed"
from_menu 0 h c
wait_for_page Contents "Help, Contents after the viewer was killed"
viewer=$(xprop -id "$help" _NET_WM_PID | sed 's/.*= //')

# The viewer does not outlive the dock.
close_dock "$window" "$dock"
# Ended means gone or a zombie that whoever inherited it has not reaped yet.
wait_until sh -c "! kill -0 $viewer || grep -q '^State:.*Z' /proc/$viewer/status" ||
    fail "the help viewer outlived the dock"
echo "PASS"
