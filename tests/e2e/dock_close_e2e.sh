#!/bin/sh
# A close request from the window manager ends the dock in order: it exits
# with status 0 and [Preferences] holds every key.
. "$(dirname "$0")/x11_session.sh"
start_x

start_dock
wait_for_dock
close_dock "$window" "$dock"
[ "$exit_status" = 0 ] || fail "the dock ended with status $exit_status"
ini="$QUAYLET_WINDIR/quaylet.ini"
for line in "[Preferences]" "Double Click On Dock=1" "Keep Dock In Front=0" "Drop Files=1" \
    "Prompt Upon Exiting Windows=1" "Enable Sound Support=1" "Dock Position=0" \
    "Dock Offset=0" "Button Size=50" "INI Version=4.0"; do
    grep -qxF "$line" "$ini" || fail "no '$line' in quaylet.ini: $(cat "$ini")"
done
echo "PASS"
