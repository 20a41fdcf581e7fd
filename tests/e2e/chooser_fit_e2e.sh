#!/bin/sh
# The file chooser of the real dock under Xvfb and openbox fits the screen,
# frame included, at the screen size and QT_SCALE_FACTOR the test runs with
# (1280 x 800 at ratio 2: a laptop screen where Qt's own size runs off it).
. "$(dirname "$0")/x11_session.sh"
. "$(dirname "$0")/dock_use.sh"
start_x "${1:-1024x768x24}"

write_ini "[Preferences]" "Button Size=50"
start_dock
wait_for_dock
from_menu 0 r
wait_for_dialog "Run" "the Run dialog"
xdotool key alt+b
wait_for_dialog "Browse\\.\\.\\." "the file chooser"
screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
# shellcheck disable=SC2046
set -- $(frame_of "$dialog") $(echo "$screen" | tr x ' ')
[ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$5" ] && [ $(($2 + $4)) -le "$6" ] ||
    fail "the file chooser's frame ($3x$4 at $1,$2) runs off the $screen screen"
xdotool key Escape
wait_until sh -c "! xdotool search --onlyvisible --name '^Browse\\.\\.\\.\$' | grep -q ." ||
    fail "the file chooser did not close"
echo "PASS"
