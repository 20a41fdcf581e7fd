#!/bin/sh
# Keep-in-front: a dock kept in front stays above a normal window mapped
# over it later; otherwise that window covers it.
. "$(dirname "$0")/x11_session.sh"
start_x 1024x768x24

# Looks at a face pixel of the logo button (the dock's light grey, or the
# window on top) and at the window manager's stacking order.
check_stacking() { # keep-in-front above|below
    write_ini "[Preferences]" "Keep Dock In Front=$1"
    start_dock
    wait_for_dock
    xlogo -bg red -fg red -geometry 300x300+824+0 &
    logo=$!
    pids="$pids $logo"
    wait_until sh -c 'xdotool search --onlyvisible --class xlogo | grep -q .' ||
        fail "xlogo did not appear"
    sleep 0.5
    colour=$(pixel_at 979 5)
    other=$(xdotool search --onlyvisible --class xlogo | head -n 1)
    # Bottom to top; the dock's place after the other window's means above.
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ' ' | tr ',' '\n' |
        awk -v dock="$(printf '0x%x' "$window")" -v other="$(printf '0x%x' "$other")" '
            $1 == dock { d = NR } $1 == other { o = NR }
            END { print (d > o ? "above" : "below") }')
    [ "$order" = "$2" ] || fail "keep in front $1: the dock is $order the other window"
    if [ "$2" = above ]; then
        [ "$colour" = C0C0C0 ] || fail "keep in front $1: the dock is covered ($colour)"
    else
        [ "$colour" != C0C0C0 ] || fail "keep in front $1: the dock shows through"
    fi
    kill "$logo"
    close_dock "$window" "$dock"
}

check_stacking 1 above
check_stacking 0 below
echo "PASS"
