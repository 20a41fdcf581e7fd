#!/bin/sh
# Retakes the help book's pictures of the dialogs from the real dialogs on
# a private Xvfb with openbox, frame included, into res/help/images/.
# Usage: tools/screenshots.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
images="$root/res/help/images"
probe="$build/tests/e2e/dialog_probe"
item_probe="$build/tests/e2e/item_dialog_probe"
for program in "$probe" "$item_probe"; do
    [ -x "$program" ] || { echo "screenshots: build $program first" >&2; exit 1; }
done

# The private X server and window manager, and their clean-up.
. "$root/tests/e2e/x11_session.sh"
export SDL_AUDIODRIVER=dummy
start_x 1024x768x24
mkdir -p "$images"

# shoot NAME CAPTION TEXT PROBE-ARGUMENTS...: opens the dialog, types TEXT
# into its first box, takes its picture as images/NAME.png and closes it.
shoot() {
    name=$1 caption=$2 text=$3
    shift 3
    "$probe" "$@" >"$work/dock.log" 2>&1 &
    shot_pid=$!
    pids="$pids $shot_pid"
    wait_until xdotool search --onlyvisible --name "^$caption\$" || fail "$caption did not show"
    window=$(xdotool search --onlyvisible --name "^$caption\$" | head -n 1)
    wait_until sh -c "[ \$(xdotool getactivewindow) = $window ]" || fail "$caption has no focus"
    [ -z "$text" ] || xdotool type --delay 5 "$text"
    xdotool mousemove 0 0
    # Let the last keys paint before the picture.
    sleep 0.5
    import -window "$window" -frame "$images/$name.png"
    xdotool key Escape
    wait_exit "$shot_pid"
    echo "screenshots: $images/$name.png"
}

shoot run Run "gedit /home/ann/notes.txt" run
shoot params_prompt /usr/bin/gedit "" params /usr/bin/gedit /home/ann/notes.txt
shoot about "About Quaylet" "" about

# The item dialogs and the preferences, on a sample item.
probe=$item_probe
shoot edit_item "Edit Item..." "" edit
shoot icon "Icon..." "" icon
shoot sound "Sound..." "" sound
shoot preferences "Quaylet Preferences" "" prefs
