#!/bin/sh
# What a user can do to the real dock's message boxes and dialogs under
# Xvfb and openbox. The message of a failed start stands centred on the
# screen, clear of the dock and its pressed button; a message box and a
# dialog ask for no minimize or maximize button; and iconifying either, as
# the window manager's minimize button and window menu do, through
# _NET_WM_STATE or WM_CHANGE_STATE, leaves neither it nor the dock
# iconified (the file chooser included), nor does iconifying the dock
# itself.
. "$(dirname "$0")/x11_session.sh"
. "$(dirname "$0")/dock_use.sh"
start_x 1024x768x24

write_ini "[Preferences]" "Button Size=50" "[Main Dock]" "Number Of Items=1" \
    "Item #1=,-1,$work/missing program,,,,0,1~"
start_dock
wait_for_dock
dock_window=$window
set -- $(geometry_of "$dock_window")
dock_x=$1 dock_y=$2 dock_w=$3 dock_h=$4

# Window $1 is mapped and not hidden.
shown() {
    xwininfo -id "$1" | grep -q IsViewable && ! xprop -id "$1" _NET_WM_STATE | grep -q HIDDEN
}

# Iconifies window $1 ($2 names it) in each way the window manager takes;
# each time the window and the dock come back.
try_iconify() {
    for how in state change-state; do
        "$ICONIFY_REQUEST" "$1" "$how" || fail "the window manager did not iconify $2 ($how)"
        wait_until shown "$dock_window" || fail "iconifying $2 ($how) left the dock iconified"
        wait_until shown "$1" || fail "$2 stayed iconified ($how)"
    done
}

# A double click on the item that names a missing program: its message.
xdotool mousemove $((dock_x + 25)) $((dock_y + 75)) click --repeat 2 --delay 80 1
message_box() { xdotool search --onlyvisible --name '^Quaylet$' | grep -vx "$dock_window"; }
wait_until message_box || fail "no message for the failed start"
box=$(message_box)
check_centred "$box" "the start error"
set -- $(frame_of "$box")
[ $(($1 + $3)) -le "$dock_x" ] || [ "$1" -ge $((dock_x + dock_w)) ] ||
    [ $(($2 + $4)) -le "$dock_y" ] || [ "$2" -ge $((dock_y + dock_h)) ] ||
    fail "the start error at $1,$2 (${3}x$4) covers the dock"
check_dialog_buttons "$box" "the start error"
try_iconify "$box" "the start error"
wait_until sh -c "[ \$(xdotool getactivewindow) = $box ]" || fail "the start error lost the focus"
xdotool key Return
wait_until sh -c "! xdotool search --onlyvisible --name '^Quaylet\$' | grep -vqx $dock_window" ||
    fail "the start error did not close"

# The Run dialog, from a double click on the logo button.
xdotool mousemove $((dock_x + 25)) $((dock_y + 25)) click --repeat 2 --delay 80 1
wait_for_dialog Run "the Run dialog"
check_dialog_buttons "$dialog" "the Run dialog"
try_iconify "$dialog" "the Run dialog"
wait_until sh -c "[ \$(xdotool getactivewindow) = $dialog ]" || fail "Run lost the focus"
run_dialog=$dialog
# Run's file chooser.
xdotool key alt+b
wait_for_dialog "Browse..." "the file chooser"
try_iconify "$dialog" "the file chooser"
xdotool key Escape
wait_until sh -c "[ \$(xdotool getactivewindow) = $run_dialog ]" ||
    fail "Run did not get the focus back from its chooser"
xdotool key Escape
wait_until sh -c "! xdotool search --onlyvisible --name '^Run\$'" || fail "Run did not close"

# The dock on its own.
"$ICONIFY_REQUEST" "$dock_window" change-state || fail "the window manager did not iconify the dock"
wait_until shown "$dock_window" || fail "the dock stayed iconified"
close_dock "$dock_window" "$dock"
echo "dock dialogs: ok"
