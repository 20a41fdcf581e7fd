#!/bin/sh
# The real dock driven by real keys under Xvfb and openbox: it takes no
# focus at start; activated by `quaylet --activate` (over a session bus of
# the test's own), one button holds the focus, Down, Down, Enter starts item 2, Shift+F10 opens the item's menu
# at its button, and Escape gives the focus back to the window that had it.
# A dialog or message box opened from the keys hands the focus back to the
# dock when it closes, so the keys go on where they were.
. "$(dirname "$0")/x11_session.sh"
. "$(dirname "$0")/dock_use.sh"
start_x 1024x768x24
start_session_bus

# A window of another program holds the focus before the dock starts.
QUAYLET_WINDOW_FILE="$work/helper" "$WINDOW_HELPER" &
pids="$pids $!"
wait_until test -s "$work/helper" || fail "the helper window did not open"
helper=$(cat "$work/helper")
active() {
    xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //' | xargs printf '%d\n'
}
xdotool windowactivate "$helper" 2>/dev/null
wait_until sh -c "[ \$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //' | xargs printf '%d') = $helper ]" ||
    fail "the helper window is not active"

recorder="$work/recorder"
printf '#!/bin/sh\nprintf "%%s\\n" "$0" "$@" >"%s/started"\n' "$work" >"$recorder"
chmod +x "$recorder"
# The left button does nothing: only the keys start.
write_ini "[Preferences]" "Double Click On Dock=2" "[Main Dock]" "Number Of Items=4" \
    "Item #1=,-1,/bin/true,,,,0,1~" "Item #2=,-1,$recorder,-two,,,0,1~" \
    "Item #3=,-1,/bin/false,,,,0,1~" "Item #4=,-1,$work/missing,,,,0,1~"
start_dock
wait_for_dock
[ "$(active)" = "$helper" ] || fail "the dock took the focus at start: $(active)"
# shellcheck disable=SC2046
set -- $(geometry_of "$window")
dock_x=$1 dock_y=$2

"$QUAYLET" --activate >"$work/said" 2>&1 || fail "--activate: $(cat "$work/said")"
wait_until sh -c "[ \$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //' | xargs printf '%d') = $window ]" ||
    fail "the dock did not become active"
xdotool key --delay 100 Down Down Return
wait_until test -s "$work/started" || fail "Down, Down, Enter started nothing"
[ "$(cat "$work/started")" = "$(printf '%s\n%s' "$recorder" -two)" ] ||
    fail "started: $(cat "$work/started")"

# The item menu opens beside the centre of the focused button.
xdotool key shift+F10
menu_window() {
    xdotool search --onlyvisible --pid "$dock" 2>/dev/null | while read -r w; do
        [ "$w" != "$window" ] && echo "$w"
    done | head -n 1
}
wait_until sh -c "[ -n \"\$(xdotool search --onlyvisible --pid $dock | grep -v '^$window\$')\" ]" ||
    fail "Shift+F10 opened no menu"
# shellcheck disable=SC2046
set -- $(geometry_of "$(menu_window)")
centre_x=$((dock_x + 25)) centre_y=$((dock_y + 2 * 50 + 25))
[ "$2" -ge $((centre_y - 2)) ] && [ "$2" -le $((centre_y + 2)) ] &&
    [ $(($1 + $3)) -ge $((centre_x - 2)) ] && [ "$1" -le $((centre_x + 2)) ] ||
    fail "menu at $1,$2 (${3}x$4), not at the button's centre $centre_x,$centre_y"
# Its first entry is the item's program: Return on it starts the item again.
rm "$work/started"
xdotool key --delay 100 Down Return
wait_until test -s "$work/started" || fail "the menu's first entry started nothing"

# Escape hands the focus back to the window that had it.
wait_until sh -c "[ \$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //' | xargs printf '%d') = $window ]" ||
    fail "the dock is not active after the menu"
xdotool key Escape
wait_until sh -c "[ \$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //' | xargs printf '%d') = $helper ]" ||
    fail "Escape left the focus on $(active), not on $helper"

dock_active() {
    wait_until sh -c "[ \$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //' | xargs printf '%d') = $window ]"
}
"$QUAYLET" --activate >"$work/said" 2>&1 || fail "--activate: $(cat "$work/said")"
dock_active || fail "the dock did not become active again"
xdotool key --delay 100 Home Return
wait_for_dialog Run "Enter on the logo button's Run dialog"
xdotool key Escape
dock_active || fail "the Run dialog left the focus on $(active), not on the dock"
# End and Enter: the last item, whose program is missing; the message box
# of its failed start gives the focus back too.
xdotool key --delay 100 End Return
wait_until sh -c "[ \$(xdotool getactivewindow) != $window ] &&
    [ \"\$(xdotool getactivewindow getwindowname)\" = Quaylet ]" ||
    fail "End and Enter showed no message for the missing program"
xdotool key Return
dock_active || fail "the message box left the focus on $(active), not on the dock"
echo "keys: no focus at start, Down Down Enter started item 2, Shift+F10 menu at the button, Escape returned the focus, dialogs and message boxes opened by keys gave it back to the dock"
