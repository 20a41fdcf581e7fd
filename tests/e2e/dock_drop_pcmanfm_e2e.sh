#!/bin/sh
# Three files dragged from the PCManFM desktop onto an item of the real dock
# under Xvfb and openbox, with real pointer input: the item's program gets
# its parameters and the three files as its arguments, each whole.
command -v pcmanfm >/dev/null || { echo "SKIP: no pcmanfm"; exit 77; }
. "$(dirname "$0")/x11_session.sh"
. "$(dirname "$0")/drag_drop.sh"
start_x 1024x768x24

desktop="$HOME/Desktop"
mkdir -p "$desktop" "$XDG_CONFIG_HOME"
printf 'XDG_DESKTOP_DIR="%s"\n' "$desktop" >"$XDG_CONFIG_HOME/user-dirs.dirs"
: >"$desktop/a file.txt"
: >"$desktop/b"
: >"$desktop/c \"q\".txt"

recorder="$work/recorder"
write_recorder "$recorder"

write_ini "[Preferences]" "Button Size=50" "Drop Files=1" "[Main Dock]" "Number Of Items=1" \
    "Item #1=,-1,$recorder,-x,,,0,1~"
start_dock
wait_for_dock
# shellcheck disable=SC2046
set -- $(geometry_of "$window")
target_x=$(($1 + $3 / 2))
target_y=$(($2 + 75))

pcmanfm --desktop >"$work/pcmanfm.log" 2>&1 &
pids="$pids $!"
# The desktop shows its icons in name order from the top-left corner, one
# below the other; "b" is the second. Ctrl+A selects all three, and a drag
# of one selected icon takes the whole selection.
until_pixel() { # x y: waits until screen pixel (x, y) is no longer black
    tries=0
    while [ "$(pixel_at "$1" "$2")" = 000000 ]; do
        tries=$((tries + 1))
        [ "$tries" -gt 100 ] && return 1
        sleep 0.1
    done
}
until_pixel 60 32 || fail "the desktop shows no icons: $(cat "$work/pcmanfm.log")"
xdotool mousemove 500 400 click 1
sleep 0.5
xdotool key ctrl+a
until_pixel 54 168 || fail "the desktop's icons were not selected"
drag_pointer 60 32 "$target_x" "$target_y"
expect_args -x "$desktop/a file.txt" "$desktop/b" "$desktop/c \"q\".txt"
close_dock "$window" "$dock"
echo "PASS"
