# Sourced by the dock's end-to-end tests: a private Xvfb (tools/x_server.sh:
# on a display it picks itself, so tests may run side by side) with
# openbox, a Windows directory and runtime directory of the test's own, and
# helpers to start the real dock and read its window. No session bus unless the test starts
# its own (start_session_bus). Everything goes when the test ends.
# Needs $QUAYLET (the program) and $CLOSE_REQUEST (tests/e2e helper).

set -eu
# The scripts run from tests/e2e or tests/gui; others name the source tree.
. "${QUAYLET_SOURCE_DIR:-$(dirname "$0")/../..}/tools/x_server.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/quaylet-e2e-XXXXXX")
export QUAYLET_WINDIR="$work/windir"
export XDG_RUNTIME_DIR="$work/runtime"
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
mkdir -p "$QUAYLET_WINDIR" "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$QUAYLET_WINDIR" "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QUAYLET_SESSION DBUS_SESSION_BUS_ADDRESS

pids=""
cleanup() {
    for pid in $pids; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/dock.log" ] && sed 's/^/dock: /' "$work/dock.log" >&2
    exit 1
}

# Waits up to 10 s for the command "$@" to succeed.
wait_until() {
    tries=0
    until "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -gt 200 ] && return 1
        sleep 0.05
    done
}

# A private Xvfb alone, in DISPLAY, started the project's one way.
start_xvfb() {
    x_server_start "$work" "${1:-}" || fail "no X server"
    pids="$pids $x_server_pid"
}

# A private Xvfb with openbox.
start_x() {
    start_xvfb "$@"
    # openbox announces itself before it handles requests; its work area
    # comes at the end of its start-up. On a busy machine it may fail to
    # connect to a server that has only just started: it gets three tries.
    for attempt in 1 2 3; do
        openbox --sm-disable >>"$work/openbox.log" 2>&1 &
        wm=$!
        pids="$pids $wm"
        if wait_until sh -c "kill -0 $wm && xprop -root _NET_WORKAREA | grep -q CARDINAL"; then
            return 0
        fi
    done
    fail "openbox did not start: $(cat "$work/openbox.log")"
}

# A session bus of the test's own, in DBUS_SESSION_BUS_ADDRESS.
start_session_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
    pids="$pids $!"
    wait_until test -s "$work/bus" || fail "no session bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

write_ini() {
    printf '%s\n' "$@" >"$QUAYLET_WINDIR/quaylet.ini"
}

# Starts the dock in the background with the options given; its pid in $dock.
start_dock() {
    "$QUAYLET" "$@" >>"$work/dock.log" 2>&1 &
    dock=$!
    pids="$pids $dock"
}

# The id of the visible dock window, once it is mapped.
dock_window() {
    xdotool search --onlyvisible --name '^Quaylet$' 2>/dev/null | head -n 1
}

wait_for_dock() {
    wait_until sh -c 'xdotool search --onlyvisible --name "^Quaylet\$" | grep -q .' ||
        fail "the dock did not appear"
    window=$(dock_window)
    # Managed: the window manager has answered with its frame extents.
    wait_until sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q =" ||
        fail "the window manager did not take the dock"
}

# "X Y WIDTH HEIGHT" of window $1 on the screen.
geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# "X Y WIDTH HEIGHT" of the frame the window manager put around window $1:
# the window's own rectangle widened by its _NET_FRAME_EXTENTS.
frame_of() {
    wait_until sh -c "xprop -id $1 _NET_FRAME_EXTENTS | grep -q =" ||
        fail "window $1 has no frame extents"
    set -- "$1" $(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    geometry_of "$1" | awk -v l="$2" -v r="$3" -v t="$4" -v b="$5" \
        '{print $1 - l, $2 - t, $3 + l + r, $4 + t + b}'
}

# The frame of window $1 ($2 names it) is centred on the screen within a
# pixel (scaled windows can only stand on whole logical pixels), each half
# of the difference truncated toward zero.
frame_centred() {
    set -- $(frame_of "$1") $(xwininfo -root | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
    want_x=$((($5 - $3) / 2)) want_y=$((($6 - $4) / 2))
    frame="$1,$2 (${3}x$4), not $want_x,$want_y"
    [ $(($1 - want_x)) -ge -1 ] && [ $(($1 - want_x)) -le 1 ] &&
        [ $(($2 - want_y)) -ge -1 ] && [ $(($2 - want_y)) -le 1 ]
}
check_centred() {
    # The window manager may still be placing the frame.
    wait_until frame_centred "$1" || frame_centred "$1" || fail "$2 at $frame"
}

# Window $1 ($2 names it) asks for a caption with a close button and a
# window menu (none with $3 "no-menu") and no minimize or maximize button
# (Motif hints), and the window manager offers no maximizing.
check_dialog_buttons() {
    menu=1
    [ "${3:-}" = no-menu ] && menu=0
    set -- "$1" "$2" $(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
    # Functions: 0x08 minimize, 0x10 maximize, 0x20 close; decorations:
    # 0x08 caption, 0x10 window menu, 0x20 minimize, 0x40 maximize.
    [ $(($3 & 3)) = 3 ] && [ $(($4 & 0x38)) = $((menu * 0x20)) ] &&
        [ $(($5 & 0x78)) = $((8 + menu * 0x10)) ] ||
        fail "$2 asks for the buttons of Motif hints $3 $4 $5"
    ! xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE || fail "$2 can be maximized"
}

# Asks the window manager to close window $1, as its close button does, and
# waits for process $2 to end; its exit status in $exit_status. The request
# goes again every half second, in case the window manager had not yet
# finished taking the window.
close_dock() {
    tries=0
    while kill -0 "$2" 2>/dev/null && ! grep -q '^State:.*Z' "/proc/$2/status" 2>/dev/null; do
        [ $((tries % 10)) = 0 ] && "$CLOSE_REQUEST" "$1"
        tries=$((tries + 1))
        [ "$tries" -gt 200 ] && fail "the dock did not close"
        sleep 0.05
    done
    wait_exit "$2"
}

# Waits up to 10 s for process $1 to end; its exit status in $exit_status.
wait_exit() {
    tries=0
    while kill -0 "$1" 2>/dev/null && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -gt 200 ] && fail "process $1 did not end"
        sleep 0.05
    done
    exit_status=0
    wait "$1" || exit_status=$?
}

# The colour of screen pixel ($1, $2) as RRGGBB.
pixel_at() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1
}

# The number of visible dock windows.
dock_windows() {
    xdotool search --onlyvisible --name '^Quaylet$' 2>/dev/null | wc -l
}
