#!/bin/sh
# The real dock on a full disk and in a read-only Windows directory, by
# fault injection (root writes through a read-only mode): the write_faults
# shim fails opening for writing, writing, flushing or renaming in the
# Windows directory. Append, insert, delete and a Preferences change still
# take effect on screen, each says in one message box over the dock that it
# was not saved, the dock stays usable after it, the failed write of
# [Preferences] as the dock closes goes to stderr, and quaylet.ini stays
# byte for byte as it was, with no temporary file left.
# Needs $QUAYLET, $CLOSE_REQUEST and $WRITE_FAULTS (the shim).
. "$(dirname "$0")/x11_session.sh"
. "$(dirname "$0")/dock_use.sh"
start_x 1024x768x24

ini="$QUAYLET_WINDIR/quaylet.ini"
height() { xwininfo -id "$window" | awk '/Height:/ {print $NF}'; }
# The number of visible windows of the dock's process: 1 is the dock alone.
windows() { xdotool search --onlyvisible --pid "$dock" 2>/dev/null | wc -l; }

# Whether the active window is a message box of the dock: a window named
# like the dock that is not the dock.
box_is_active() {
    box=$(xdotool getactivewindow 2>/dev/null) && [ "$box" != "$window" ] &&
        [ "$(xdotool getwindowname "$box")" = Quaylet ]
}

# Waits for the one message box of the command just given to take the focus
# (the dialog it follows may be on screen a moment longer), and answers it
# with Enter.
answer_box() {
    wait_until sh -c "[ \$(xdotool search --onlyvisible --pid $dock | wc -l) -ge 2 ]" ||
        fail "$fault: $1 showed no message box"
    wait_until box_is_active || fail "$fault: the active window after $1 is not the message box"
    xdotool key Return
    wait_until sh -c "[ \$(xdotool search --onlyvisible --pid $dock | wc -l) = 1 ]" ||
        fail "$fault: the message box of $1 did not close, or a second one came"
}

# Right-clicks button $1 and, once its menu is up, presses key $2; then
# waits for the dock to be $3 buttons high.
from_menu() {
    # shellcheck disable=SC2046
    set -- "$@" $(geometry_of "$window")
    xdotool mousemove $(($4 + 25)) $(($5 + $1 * 50 + 25)) click 3
    wait_until sh -c "[ \$(xdotool search --onlyvisible --pid $dock | wc -l) -ge 2 ]" ||
        fail "$fault: the item menu did not open"
    xdotool key "$2"
    wait_until sh -c "[ \"\$(xwininfo -id $window | awk '/Height:/ {print \$NF}')\" = $(($3 * 50)) ]" ||
        fail "$fault: the dock is $(height) pixels high, not $(($3 * 50)), after key $2"
}

for fault in open:EROFS open:EACCES write:ENOSPC write:EDQUOT fsync:ENOSPC fsync:EIO \
    rename:EROFS; do
    write_ini "[Preferences]" "Button Size=50" "Keep Dock In Front=0" "[Main Dock]" \
        "Number Of Items=2" "Item #1=,-1,/bin/first,,,,0,1~" "Item #2=,-1,/bin/second,,,,0,1~"
    cp "$ini" "$work/before"
    rm -f "$work/faults.log"
    : >"$work/dock.log"
    LD_PRELOAD="$WRITE_FAULTS" QUAYLET_FAULT="$fault" QUAYLET_FAULT_DIR="$QUAYLET_WINDIR" \
        QUAYLET_FAULT_LOG="$work/faults.log" "$QUAYLET" >>"$work/dock.log" 2>&1 &
    dock=$!
    pids="$pids $dock"
    wait_for_dock

    from_menu 2 a 4
    answer_box Append
    from_menu 1 i 5
    answer_box Insert
    from_menu 3 d 4
    answer_box Delete
    # Keep Dock In Front at the Preferences dialog's OK.
    from_menu 0 p 4
    wait_for_dialog "Quaylet Preferences" "$fault: the Preferences dialog"
    xdotool key alt+k
    sleep 0.3
    xdotool key Return
    answer_box "the Preferences dialog"
    wait_until sh -c "xprop -id $window _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE" ||
        fail "$fault: the dock is not kept in front"
    [ "$(windows)" = 1 ] || fail "$fault: a window besides the dock is open"

    close_dock "$window" "$dock"
    [ "$exit_status" = 0 ] || fail "$fault: the dock ended with status $exit_status"
    [ -s "$work/faults.log" ] || fail "$fault: no write failed"
    cmp -s "$ini" "$work/before" || fail "$fault: quaylet.ini changed: $(cat "$ini")"
    [ -z "$(find "$QUAYLET_WINDIR" -name '*quaylet-new*')" ] ||
        fail "$fault: a temporary file was left: $(ls -A "$QUAYLET_WINDIR")"
    grep -q '^quaylet: The changes to \[Preferences\] in quaylet.ini could not be saved: .' \
        "$work/dock.log" || fail "$fault: the failed write at the end was not told on stderr"
    [ "$(wc -l <"$work/dock.log")" = 1 ] || fail "$fault: the dock printed more than that line"
    echo "$fault: $(wc -l <"$work/faults.log") failures injected, file intact"
done
echo "PASS"
