#!/bin/sh
# The dialogs on a private Xvfb with openbox and real keys: each opens
# centred on the screen, frame included, as does a message box over a
# dialog, at ratio 1 and 2, with a close button and no minimize or maximize
# button; the Run dialog reports a line that names no program and stays
# open, then takes a typed command line, Tab and Enter, and starts the
# recorder with its words; the parameter prompt starts its program with the
# edited parameters; Enter closes the About box.
# Usage: dialogs_e2e.sh DIALOG_PROBE START_RECORDER
set -eu
probe=$1
recorder=$2

# The private Xvfb with openbox, the test's own directories, fail and
# wait_until.
. "$(dirname "$0")/x11_session.sh"
export QUAYLET_RECORD_DIR="$work/records" SDL_AUDIODRIVER=dummy
mkdir -p "$QUAYLET_RECORD_DIR"
start_x 1024x768x24

# Starts the probe on dialog "$@"; its window in $window once it shows.
open_dialog() {
    caption=$1
    shift
    "$probe" "$@" >"$work/dock.log" 2>&1 &
    probe_pid=$!
    pids="$pids $probe_pid"
    wait_until xdotool search --onlyvisible --name "^$caption\$" || fail "$caption did not show"
    window=$(xdotool search --onlyvisible --name "^$caption\$" | head -n 1)
    wait_until sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q ="
    # Keys go where the window manager put the focus, as a user's do.
    wait_until sh -c "[ \$(xdotool getactivewindow) = $window ]" || fail "$caption has no focus"
}

# The dialog stands centred on the screen, frame included, with a close
# button and window menu ($1 "no-menu": neither) and no minimize or
# maximize button.
check_dialog() {
    check_centred "$window" "$caption"
    check_dialog_buttons "$window" "$caption" "${1:-menu}"
}

# Waits for the probe to end; its printed result must be "$1".
check_result() {
    wait_until sh -c "! kill -0 $probe_pid" || fail "$caption did not close"
    grep -qx "result $1" "$work/dock.log" || fail "$caption did not end with $1"
}

# The one record the recorder wrote, its arguments one a line after its own name.
recorded_args() {
    wait_until sh -c "ls '$QUAYLET_RECORD_DIR'/*.rec" || fail "the recorder did not start"
    cat "$QUAYLET_RECORD_DIR"/*.rec | tr '\0' '\n' | sed -n 's/^arg=//p' | tail -n +2
}

# Run: a line that names no program is reported over the dialog, which
# stays open; the corrected line starts the recorder with its words, Tab
# reaches the Minimized box, Enter presses OK.
open_dialog Run run
check_dialog
run_window=$window
xdotool type --delay 5 "$work/no such program"
xdotool key Return
wait_until xdotool search --onlyvisible --name '^Quaylet$' || fail "no message for a failed start"
message=$(xdotool search --onlyvisible --name '^Quaylet$')
check_centred "$message" "the message over Run"
check_dialog_buttons "$message" "the message over Run"
xdotool key Return
wait_until sh -c "! xdotool search --onlyvisible --name '^Quaylet\$'" || fail "the message stayed"
kill -0 "$probe_pid" 2>/dev/null || fail "Run closed after a failed start"
wait_until sh -c "[ \$(xdotool getactivewindow) = $run_window ]" || fail "Run lost the focus"
xdotool key ctrl+a
xdotool type --delay 5 "$recorder alpha \"b c\""
xdotool key Tab space Return
check_result 1
[ "$(recorded_args)" = "$(printf 'alpha\nb c')" ] || fail "Run started: $(recorded_args)"
rm -f "$QUAYLET_RECORD_DIR"/*.rec

# The parameter prompt: the program as caption, the proposed parameters
# kept and added to, Enter starts.
open_dialog "$recorder" params "$recorder" "first"
check_dialog no-menu
xdotool key End
xdotool type --delay 5 " second"
xdotool key Return
check_result 1
[ "$(recorded_args)" = "$(printf 'first\nsecond')" ] || fail "prompt started: $(recorded_args)"

# The About box: Enter is OK; at ratio 2 it is centred as well.
open_dialog "About Quaylet" about
check_dialog
xdotool key Return
check_result 1
export QT_SCALE_FACTOR=2
open_dialog "About Quaylet" about
check_dialog
xdotool key Return
check_result 1
unset QT_SCALE_FACTOR
echo "dialogs: ok"
