#!/bin/sh
# The real dock's popup menus open at the click, on fresh starts of the dock
# under Xvfb and openbox: the window manager's placement of a new window
# races Qt's record of where it is, so one start is not enough. Docks on
# either edge, menus of the logo and of an item.
. "$(dirname "$0")/x11_session.sh"
start_x 1024x768x24

# The menu's window: the one visible window of the program besides the dock.
menu_window() {
    for id in $(xdotool search --onlyvisible --class quaylet 2>/dev/null); do
        [ "$id" = "$window" ] || echo "$id"
    done | head -n 1
}

# Whether the program shows $1 windows: the dock, and its menu when open.
windows_are() {
    [ "$(xdotool search --onlyvisible --class quaylet 2>/dev/null | wc -l)" = "$1" ]
}

# Right-clicks screen point ($1, $2) and checks that the menu's corner is at
# it: its left edge at the point, or its right edge at the point or the
# screen's edge where it would not fit; its top at the point.
check_menu_at() {
    xdotool mousemove "$1" "$2" click 3
    wait_until windows_are 2 ||
        fail "start $start: no menu opened at $1,$2"
    # shellcheck disable=SC2046
    set -- "$1" "$2" $(geometry_of "$(menu_window)")
    right=$(($3 + $5))
    { [ "$3" = "$1" ] || { [ "$3" -lt "$1" ] && { [ "$right" = "$1" ] || [ "$right" = 1024 ]; }; }; } &&
        [ "$4" = "$2" ] ||
        fail "start $start: the menu for a click at $1,$2 opened at $3,$4 (${5}x$6)"
    xdotool key Escape
    wait_until windows_are 1 ||
        fail "start $start: the menu did not close"
}

for start in 1 2 3 4 5 6 7 8 9 10; do
    # Even starts on the left edge, odd ones on the right; never at 0,0.
    write_ini "[Preferences]" "Dock Position=$((start % 2))" "Dock Offset=200" "Button Size=50" \
        "[Main Dock]" "Number Of Items=2" "Item #1=,-1,/bin/first,,,,0,1~" \
        "Item #2=,-1,/bin/second,,,,0,1~"
    start_dock
    wait_for_dock
    # shellcheck disable=SC2046
    set -- $(geometry_of "$window")
    check_menu_at $(($1 + 25)) $(($2 + 25))
    check_menu_at $(($1 + 30)) $(($2 + 50 + 20))
    close_dock "$window" "$dock"
done
echo "PASS"
