#!/bin/sh
# Text pasted into Edit Item from the X clipboard, as a terminal copies it:
# a path with a trailing newline and two lines. Each box takes the text up
# to its first line break, OK stores the item, and nothing is refused or
# said. Needs $QUAYLET and xclip.
. "$(dirname "$0")/x11_session.sh"
. "$(dirname "$0")/dock_use.sh"
start_x 1024x768x24

ini="$QUAYLET_WINDIR/quaylet.ini"
# windows of the dock's process that show: 1 is the dock alone.
windows() { xdotool search --onlyvisible --pid "$dock" 2>/dev/null | wc -l; }

# Puts $1 (printf format) on the clipboard, owned by xclip until the next
# owner takes it.
clip() {
    # shellcheck disable=SC2059
    printf "$1" >"$work/clip"
    xclip -selection clipboard -quiet "$work/clip" >/dev/null 2>&1 &
    pids="$pids $!"
    wait_until sh -c "xclip -selection clipboard -o | cmp -s - '$work/clip'" ||
        fail "the clipboard does not hold $1"
}

write_ini "[Main Dock]" "Number Of Items=2" "Item #1=,-1,/bin/first,,,,0,1~" \
    "Item #2=,-1,/bin/second,,,,0,1~"
start_dock
wait_for_dock

from_menu 2 e
wait_for_dialog "Edit Item[.][.][.]" "the Edit Item dialog"
# The program box has the focus with its text selected: the paste replaces it.
clip '/usr/bin/xterm\n'
xdotool key ctrl+v
xdotool key alt+o
clip 'a\nb'
xdotool key ctrl+v
xdotool key Return
wait_until sh -c "[ \$(xdotool search --onlyvisible --pid $dock | wc -l) = 1 ]" ||
    fail "a window besides the dock is open after OK"
wait_until sh -c "grep -qx 'Item #2=,-1,/usr/bin/xterm,a,,,0,1~' '$ini'" ||
    fail "the pasted item was not stored: $(cat "$ini")"
sleep 0.5
[ "$(windows)" = 1 ] || fail "a message box showed after OK"

close_dock "$window" "$dock"
[ "$exit_status" = 0 ] || fail "the dock ended with status $exit_status"
[ ! -s "$work/dock.log" ] || fail "the dock printed messages"
echo "PASS"
