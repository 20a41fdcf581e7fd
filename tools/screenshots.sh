#!/bin/sh
# Retakes the help book's pictures on a private Xvfb with openbox, into
# res/help/images/: the dialogs from the real dialogs, frame included, and
# the real dock with sample items at the screen's right edge, alone and
# with its main and item menus open.
# Usage: tools/screenshots.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
images="$root/res/help/images"
probe="$build/tests/e2e/dialog_probe"
item_probe="$build/tests/e2e/item_dialog_probe"
QUAYLET="$build/quaylet"
for program in "$probe" "$item_probe" "$QUAYLET"; do
    [ -x "$program" ] || { echo "screenshots: build $program first" >&2; exit 1; }
done

# The private X server and window manager, and their clean-up.
QUAYLET_SOURCE_DIR=$root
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

# The dock with five sample items that show the icons of the desktop's own
# theme; it stands a little below the top, so the pictures show the
# screen around it.
legacy=/usr/share/icons/Adwaita/48x48/legacy
icons="$legacy/utilities-terminal.png /usr/share/icons/Adwaita/48x48/places/folder.png
    $legacy/accessories-text-editor.png /usr/share/icons/hicolor/48x48/apps/display-im6.q16.png
    $legacy/accessories-calculator.png"
for icon in $icons; do
    [ -f "$icon" ] || fail "screenshots: no $icon (tools/setup-deps.sh installs it)"
done
# shellcheck disable=SC2086 # one word per icon path
set -- $icons
write_ini "[Preferences]" "Button Size=50" "Dock Position=0" "Dock Offset=40" "[Main Dock]" \
    "Number Of Items=5" \
    "Item #1=$1,0,/usr/bin/x-terminal-emulator,,,,0,1~" "Item #2=$2,0,/usr/bin/pcmanfm,,,,0,1~" \
    "Item #3=$3,0,/usr/bin/editor,,,,0,1~" "Item #4=$4,0,/usr/bin/display,,,,0,1~" \
    "Item #5=$5,0,/usr/bin/xcalc,,,,0,1~"
# A desktop colour behind the dock instead of the server's black.
xsetroot -solid "#3b6e8f"

# show_dock: starts the dock and reads its place and size.
show_dock() {
    start_dock
    wait_for_dock
    read -r dock_x dock_y dock_w dock_h <<EOF_GEOMETRY
$(geometry_of "$window")
EOF_GEOMETRY
}
show_dock
margin=16

# crop NAME LEFT TOP RIGHT BOTTOM: the screen within those edges, with the
# margin around them (kept on the screen), as images/NAME.png.
crop() {
    left=$(($2 - margin)) top=$(($3 - margin)) right=$(($4 + margin)) bottom=$(($5 + margin))
    [ "$left" -ge 0 ] || left=0
    [ "$top" -ge 0 ] || top=0
    [ "$right" -le 1024 ] || right=1024
    [ "$bottom" -le 768 ] || bottom=768
    # The mouse leaves the dock and any menu, so nothing is drawn
    # highlighted; an open menu stays open.
    xdotool mousemove 0 0
    sleep 0.5
    import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
        "$images/$1.png"
    echo "screenshots: $images/$1.png"
}

# The dock's open popup menu: the program's other visible window.
popup_window() {
    xdotool search --onlyvisible --class '^quaylet$' 2>/dev/null | grep -v -x "$window" | head -n 1
}
menu_open() { [ -n "$(popup_window)" ]; }
menu_closed() { [ -z "$(popup_window)" ]; }

# menu NAME BUTTON: right-clicks button BUTTON (0 the logo), takes the dock
# with the menu that opens as images/NAME.png and closes the menu. Now and
# then a fresh dock opens its menus at the click's place in the window
# instead of on the screen, far from the dock; then it is started again.
menu() {
    for attempt in 1 2 3 4 5; do
        xdotool mousemove $((dock_x + dock_w / 2)) $((dock_y + $2 * 50 + 25)) click 3
        wait_until menu_open || fail "the menu of button $2 did not open"
        read -r menu_x menu_y menu_w menu_h <<EOF_GEOMETRY
$(geometry_of "$(popup_window)")
EOF_GEOMETRY
        [ $((menu_x + menu_w)) -gt "$dock_x" ] && break
        echo "screenshots: the menu opened away from the dock; the dock starts again" >&2
        xdotool key Escape
        kill "$dock"
        wait_exit "$dock"
        show_dock
    done
    [ $((menu_x + menu_w)) -gt "$dock_x" ] || fail "the menu of button $2 opened away from the dock"
    crop "$1" $((menu_x < dock_x ? menu_x : dock_x)) $((menu_y < dock_y ? menu_y : dock_y)) \
        $((dock_x + dock_w)) \
        $((menu_y + menu_h > dock_y + dock_h ? menu_y + menu_h : dock_y + dock_h))
    xdotool key Escape
    wait_until menu_closed || fail "the menu of button $2 did not close"
}

crop dock $((dock_x - 100)) "$dock_y" $((dock_x + dock_w)) $((dock_y + dock_h))
menu main_menu 0
menu item_menu 2
