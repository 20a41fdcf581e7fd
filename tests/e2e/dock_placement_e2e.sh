#!/bin/sh
# The real dock under Xvfb and openbox stands exactly where its preferences
# put it, undecorated, on every desktop and out of the task bar and pager.
. "$(dirname "$0")/x11_session.sh"
start_x 1024x768x24

check_place() { # position offset size items expected-geometry
    items="[Main Dock]" count="Number Of Items=$4"
    write_ini "[Preferences]" "Dock Position=$1" "Dock Offset=$2" "Button Size=$3" \
        "$items" "$count"
    start_dock
    wait_for_dock
    got=$(geometry_of "$window")
    [ "$got" = "$5" ] || fail "position $1 offset $2 size $3: at $got, not $5"
    close_dock "$window" "$dock"
}

check_place 0 0 50 3 "974 0 50 200"
check_place 1 0 40 2 "0 0 40 120"
check_place 1 120 80 1 "0 120 80 160"
check_place 0 300 50 0 "974 300 50 100"

# The hints of a dock window, on a last start.
write_ini "[Preferences]" "Keep Dock In Front=1"
start_dock
wait_for_dock
props=$(xprop -id "$window")
for hint in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER _NET_WM_STATE_ABOVE \
    "_NET_WM_DESKTOP(CARDINAL) = 4294967295" "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL"; do
    echo "$props" | grep -qF "$hint" || fail "no $hint in: $props"
done
echo "$props" | grep -q _NET_WM_WINDOW_TYPE_DOCK && fail "the dock is of type DOCK"
# No frame: the window manager's frame extents are all 0.
echo "$props" | grep -q '_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0' ||
    fail "the dock is decorated: $props"
close_dock "$window" "$dock"

# Without a window manager the window stands exactly where it is put, too.
kill "$wm"
wait "$wm" 2>/dev/null || true
write_ini "[Preferences]" "Dock Position=1" "Dock Offset=64" "Button Size=80" "Keep Dock In Front=1"
start_dock
wait_until sh -c 'xdotool search --onlyvisible --name "^Quaylet\$" | grep -q .' ||
    fail "the dock did not appear without a window manager"
window=$(dock_window)
got=$(geometry_of "$window")
[ "$got" = "0 64 80 160" ] || fail "without a window manager: at $got, not 0 64 80 160"
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
    fail "no _NET_WM_STATE_ABOVE without a window manager"
echo "PASS"
