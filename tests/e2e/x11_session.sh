# Sourced by the dock's end-to-end tests: a private Xvfb (on a display it
# picks itself, so tests may run side by side) with openbox, a Windows
# directory and runtime directory of the test's own, and helpers to start
# the real dock and read its window. Everything goes when the test ends.
# Needs $QUAYLET (the program) and $CLOSE_REQUEST (tests/e2e helper).

set -eu

work=$(mktemp -d "${TMPDIR:-/tmp}/quaylet-e2e-XXXXXX")
export QUAYLET_WINDIR="$work/windir"
export XDG_RUNTIME_DIR="$work/runtime"
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
mkdir -p "$QUAYLET_WINDIR" "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$QUAYLET_WINDIR" "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QUAYLET_SESSION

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

start_x() {
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    pids="$pids $!"
    wait_until test -s "$work/display" || fail "Xvfb did not start"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    wait_until xdpyinfo || fail "Xvfb does not answer"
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

write_ini() {
    printf '%s\n' "$@" >"$QUAYLET_WINDIR/quaylet.ini"
}

# Starts the dock in the background; its pid in $dock.
start_dock() {
    "$QUAYLET" >>"$work/dock.log" 2>&1 &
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
