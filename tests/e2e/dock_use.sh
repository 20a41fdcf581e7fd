# Sourced by the tests of the dock in use after x11_session.sh.

# Waits for the window named exactly $1 (what: $2) to show and to take the
# focus; its id in $dialog.
wait_for_dialog() {
    wait_until sh -c "xdotool search --onlyvisible --name '^$1\$' | grep -q ." ||
        fail "$2 did not open"
    dialog=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
    wait_until sh -c "[ \$(xdotool getactivewindow) = $dialog ]" || fail "$2 has no focus"
}

# Right-clicks button $1 of the dock $window (buttons of 50 pixels) and, once
# the menu is up, presses the keys $2...
from_menu() {
    button=$1
    shift
    at=$(geometry_of "$window")
    x=$(echo "$at" | cut -d' ' -f1)
    y=$(echo "$at" | cut -d' ' -f2)
    xdotool mousemove $((x + 25)) $((y + button * 50 + 25)) click 3
    sleep 0.5
    xdotool key --delay 200 "$@"
}
