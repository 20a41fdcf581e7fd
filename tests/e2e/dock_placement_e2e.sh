#!/bin/sh
# The real dock under Xvfb and openbox stands exactly where its preferences
# put it, also after the warning of more items than fit, undecorated, on
# every desktop and out of the task bar and pager.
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

# More items than fit on the screen: the warning shows while the dock is
# still hidden, and once OK is pressed with a real key the dock stands at
# its edge, as tall as all its buttons, at every size, both edges and
# screen ratios 1 and 2 (where the server counts twice the pixels).
check_too_many() { # ratio position size items
    write_ini "[Preferences]" "Dock Position=$2" "Dock Offset=0" "Button Size=$3" \
        "[Main Dock]" "Number Of Items=$4"
    QT_SCALE_FACTOR=$1 "$QUAYLET" >>"$work/dock.log" 2>&1 &
    dock=$!
    pids="$pids $dock"
    wait_until sh -c 'xdotool search --onlyvisible --name "^Quaylet\$" | grep -q .' ||
        fail "no warning of too many items"
    box=$(dock_window)
    xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
        fail "the dock showed before the warning"
    wait_until sh -c "[ \$(xdotool getactivewindow) = $box ]" || fail "the warning has no focus"
    xdotool key Return
    wait_until sh -c "w=\$(xdotool search --onlyvisible --name '^Quaylet\$' | head -n 1)
        [ -n \"\$w\" ] && [ \"\$w\" != $box ]" || fail "the dock did not show after the warning"
    window=$(dock_window)
    wait_until sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q =" ||
        fail "the window manager did not take the dock"
    side=$(($1 * $3))
    x=0
    [ "$2" = 0 ] && x=$((1024 - side))
    want="$x 0 $side $((($4 + 1) * side))"
    got=$(geometry_of "$window")
    [ "$got" = "$want" ] ||
        fail "ratio $1 position $2 size $3, $4 items: at $got after the warning, not $want"
    close_dock "$window" "$dock"
}

for ratio in 1 2; do
    for position in 0 1; do
        check_too_many "$ratio" "$position" 40 $((20 - 8 * (ratio - 1)))
        check_too_many "$ratio" "$position" 50 20
        check_too_many "$ratio" "$position" 80 9
    done
done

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
