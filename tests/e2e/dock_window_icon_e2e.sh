#!/bin/sh
# The program's icon on every window of the real dock under Xvfb and
# openbox: the dock, the Run dialog, a message box and the help window
# each bear a _NET_WM_ICON with the program icon's sizes, its 32 x 32
# picture the program's own pixel for pixel.
. "$(dirname "$0")/x11_session.sh"
. "$(dirname "$0")/dock_use.sh"
start_x 1024x768x24
program_icon="$(dirname "$0")/../../res/icons/quaylet-32.png"

# The pictures of window $1's _NET_WM_ICON: "WIDTH HEIGHT ARGB..." a line.
icon_pictures() {
    xprop -id "$1" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed -n 's/^_NET_WM_ICON = //p' |
        tr -d ' ' | tr ',' '\n' | awk '{ v[NR] = $1 } END {
            for (i = 1; i + 1 <= NR; i += 2 + v[i] * v[i + 1]) {
                line = v[i] " " v[i + 1]
                for (j = 0; j < v[i] * v[i + 1]; ++j) line = line " " v[i + 2 + j]
                print line
            } }'
}

# The program icon's 32 x 32 picture in the same form.
expected=$(convert "$program_icon" -depth 8 txt:- |
    sed -n 's/^[0-9]*,[0-9]*: *(\([^)]*\)).*/\1/p' | tr -d ' ' |
    awk -F, '{ line = line " " sprintf("%.0f", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3) }
        END { print "32 32" line }')

check_icon() { # window, what
    pictures=$(icon_pictures "$1")
    sizes=$(echo "$pictures" | awk '{ printf "%sx%s ", $1, $2 }')
    for size in 16x16 32x32 48x48; do
        case " $sizes" in *" $size "*) ;; *) fail "$2: no $size icon (icons: $sizes)" ;; esac
    done
    echo "$pictures" | grep -qxF "$expected" || fail "$2: the 32 x 32 icon is not the program's"
}

write_ini "[Preferences]" "Double Click On Dock=0" "Button Size=50"
start_dock
wait_for_dock
check_icon "$window" "the dock"

# shellcheck disable=SC2046
set -- $(geometry_of "$window")
xdotool mousemove $(($1 + 25)) $(($2 + 25)) click 1
wait_for_dialog Run "the Run dialog"
check_icon "$dialog" "the Run dialog"

# A line that names no program: the message box of the failed start.
xdotool type -- "$work/no such program"
xdotool key Return
wait_until sh -c "a=\$(xdotool getactivewindow) && [ \$a != $dialog ] &&
    xprop -id \$a _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG" ||
    fail "no message box for a failed start"
check_icon "$(xdotool getactivewindow)" "the message box"
xdotool key Return
wait_until sh -c "[ \$(xdotool getactivewindow) = $dialog ]" || fail "the message box stayed"

# Run's Help: the help viewer's window, of a process of its own.
xdotool key alt+h
wait_until sh -c "xdotool search --onlyvisible --name ' - Quaylet Help\$' | grep -q ." ||
    fail "Run's Help opened no help window"
check_icon "$(xdotool search --onlyvisible --name ' - Quaylet Help$' | head -n 1)" "the help window"
xdotool windowactivate --sync "$dialog" key Escape
close_dock "$window" "$dock"
echo "PASS"
