#!/bin/sh
# The item dialogs on a private Xvfb with openbox and real keys, typed with
# no delay. Each opens centred on the screen, frame included, with a close
# button and window menu and no minimize or maximize button. In the Icon
# chooser Enter right after a typed name first reloads the box, as Tab out
# of it does, and takes icon 1 of the file (no icon for a name without
# icons); Next pressed up to the last icon leaves Enter with OK. The Edit
# Item dialog opens the chooser by its mnemonic, takes the choice and gets
# the focus back, and a check box's mnemonic counts for the Enter right
# after it; the Preferences dialog writes what its keys changed.
# Usage: item_dialogs_e2e.sh ITEM_DIALOG_PROBE ICON_FIXTURES
set -eu
probe=$1
three="$2/three.exe"

# The private Xvfb with openbox, the test's own directories, fail and
# wait_until.
. "$(dirname "$0")/x11_session.sh"
export SDL_AUDIODRIVER=dummy
start_x 1024x768x24

# Waits until the window captioned $1 shows and has the focus; its id in
# $window.
wait_active() {
    wait_until xdotool search --onlyvisible --name "^$1\$" || fail "$1 did not show"
    window=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
    wait_until sh -c "[ \$(xdotool getactivewindow) = $window ]" || fail "$1 has no focus"
}

# Starts the probe on dialog $2, captioned $1, waits for its focus and
# checks its place and buttons.
open_dialog() {
    caption=$1
    "$probe" "$2" >"$work/dock.log" 2>&1 &
    probe_pid=$!
    pids="$pids $probe_pid"
    wait_active "$caption"
    check_centred "$window" "$caption"
    check_dialog_buttons "$window" "$caption"
}

# Waits for the probe to end; the line of its output that starts with $1.
printed() {
    wait_exit "$probe_pid"
    sed -n "s/^$1 //p" "$work/dock.log"
}

expect() {
    [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
}

# The first box starts with its text selected, so typing replaces it.
open_dialog "Icon..." icon
xdotool type --delay 5 "$three"
xdotool key --delay 0 Return
expect "Icon, Enter" "$(printed item)" "$three,0,/usr/bin/gedit,notes.txt,/home/ann,chimes.wav,0,1~"
expect "Icon, Enter: icon" "$(printed icon)" 1

open_dialog "Icon..." icon
xdotool type --delay 5 "$work/none.ico"
xdotool key --delay 0 Return
expect "Icon, Enter, no icons" "$(printed item)" \
    "$work/none.ico,-1,/usr/bin/gedit,notes.txt,/home/ann,chimes.wav,0,1~"
expect "Icon, Enter, no icons: icon" "$(printed icon)" 0

# Tab passes Next, disabled until the box is left, and Shift+Tab comes back
# to it; it goes to icon 3 of 3 and is disabled there.
open_dialog "Icon..." icon
xdotool type --delay 5 "$three"
xdotool key Tab shift+Tab space space Return
expect "Icon, Next to the last" "$(printed item)" \
    "$three,2,/usr/bin/gedit,notes.txt,/home/ann,chimes.wav,0,1~"

open_dialog "Icon..." icon
xdotool type --delay 5 "$three"
xdotool key Tab Return
expect "Icon, Tab and Enter" "$(printed item)" "$three,0,/usr/bin/gedit,notes.txt,/home/ann,chimes.wav,0,1~"
expect "Icon, Tab and Enter: icon" "$(printed icon)" 1

open_dialog "Edit Item..." edit
edit_window=$window
xdotool key alt+i
wait_active "Icon..."
check_centred "$window" "Icon... over Edit Item"
xdotool key ctrl+a
xdotool type --delay 5 "$three"
xdotool key Tab Return
wait_until sh -c "[ \$(xdotool getactivewindow) = $edit_window ]" ||
    fail "Edit Item did not get the focus back"
xdotool key --delay 0 alt+r Return
expect "Edit Item" "$(printed result)" 1
expect "Edit Item" "$(printed item)" "$three,0,/usr/bin/gedit,notes.txt,/home/ann,chimes.wav,0,7~"

open_dialog "Quaylet Preferences" prefs
xdotool key --delay 0 alt+k Return
expect "Preferences" "$(printed prefs)" "1,1,1,1,1,0,0,50"
grep -qx "Keep Dock In Front=1" "$QUAYLET_WINDIR/quaylet.ini" || fail "Preferences did not write"
open_dialog "Sound..." sound
xdotool key Escape
expect "Sound" "$(printed result)" 2
echo "item dialogs: ok"
