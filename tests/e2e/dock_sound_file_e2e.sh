#!/bin/sh
# The real dock under Xvfb and openbox with an item whose sound is a FIFO
# that nobody writes to: the item's start plays nothing and starts its
# program, a click on another item still starts that item's program within
# 2 s, and Play in the Sound chooser leaves the chooser answering (Cancel
# closes it within 2 s). Needs $QUAYLET and $CLOSE_REQUEST.
. "$(dirname "$0")/x11_session.sh"
. "$(dirname "$0")/dock_use.sh"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/played.raw"
fifo="$work/silent.wav"
mkfifo "$fifo"
# A dock stuck opening or reading the FIFO would neither answer nor end on
# SIGTERM, and the cleanup would wait for it for ever: a read-write open,
# which never waits itself, gives it a writer that at once goes away.
trap ': 1<>"$fifo"; cleanup' EXIT
start_x 1024x768x24

# The program of the items: leaves its first argument's name in $work.
recorder="$work/recorder"
printf '#!/bin/sh\n: >"%s/started.$1"\n' "$work" >"$recorder"
chmod +x "$recorder"

# Waits up to 2 s for the command "$@" to succeed.
within_2s() {
    deadline=$(($(date +%s%N) + 2000000000))
    until "$@" >/dev/null 2>&1; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

write_ini "[Preferences]" "Double Click On Dock=0" "Enable Sound Support=1" "Button Size=50" \
    "[Main Dock]" "Number Of Items=2" "Item #1=,-1,$recorder,first,,$fifo,0,1~" \
    "Item #2=,-1,$recorder,second,,,0,1~"
start_dock
wait_for_dock
# shellcheck disable=SC2046
set -- $(geometry_of "$window")
button_x=$(($1 + 25)) dock_y=$2
y_of() { echo $((dock_y + $1 * 50 + 25)); }

xdotool mousemove "$button_x" "$(y_of 1)" click 1
xdotool mousemove "$button_x" "$(y_of 2)" click 1
within_2s test -e "$work/started.second" || fail "a click on another item started nothing in 2 s"
wait_until test -e "$work/started.first" || fail "the item with the FIFO as its sound did not start"
[ ! -s "$work/played.raw" ] || fail "the FIFO's item played a sound"

# Edit Item on the first item, its Sound chooser (which holds the FIFO's
# name), Play, then Cancel.
xdotool mousemove "$button_x" "$(y_of 1)" click 2
wait_for_dialog "Edit Item[.][.][.]" "the Edit Item dialog"
edit=$dialog
xdotool key alt+s
wait_for_dialog "Sound[.][.][.]" "the Sound chooser"
xdotool key alt+p
xdotool key Escape
within_2s sh -c "[ \$(xdotool getactivewindow) = $edit ]" ||
    fail "the Sound chooser did not answer Cancel after Play within 2 s"
xdotool key Escape
wait_until sh -c "[ \$(xdotool search --onlyvisible --pid $dock | wc -l) = 1 ]" ||
    fail "Edit Item did not close"
close_dock "$window" "$dock"
[ "$exit_status" = 0 ] || fail "the dock ended with status $exit_status"
echo "PASS"
