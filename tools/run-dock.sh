#!/bin/sh
# `make run`: starts the dock. With a display ($DISPLAY answering) the dock
# runs there on the user's own quaylet.ini until it is closed. Without one it
# runs on a private Xvfb with openbox, on a demo Windows directory in
# build/run-windir, leaves a screenshot in build/screenshot.png and stops.
# BUILD_DIR names another build tree.
set -eu
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
dock=$build/quaylet

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$dock"
fi

windir=$PWD/$build/run-windir
shot=$PWD/$build/screenshot.png
if [ ! -f "$windir/quaylet.ini" ]; then
    mkdir -p "$windir"
    chmod 700 "$windir"
    # Three items with icons this machine has; a missing icon shows a plain button.
    cat > "$windir/quaylet.ini" <<'INI'
[Main Dock]
Number Of Items=3
Item #1=/usr/share/pixmaps/debian-logo.png,0,/usr/bin/x-terminal-emulator,,,,0,1~
Item #2=/usr/share/applications/vim.desktop,0,vim,,,,0,1~
Item #3=/usr/share/pixmaps/openbox.png,0,openbox,,,,0,1~
INI
fi

runtime=$(mktemp -d)
x_server_pid=""
wm=""
dockpid=""
cleanup() {
    [ -n "$dockpid" ] && kill "$dockpid" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$x_server_pid" ] && kill "$x_server_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT INT TERM
. tools/x_server.sh
x_server_start "$runtime" || exit 1
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

QUAYLET_WINDIR=$windir XDG_RUNTIME_DIR=$runtime "$dock" &
dockpid=$!
tries=0
until xwininfo -name Quaylet 2>/dev/null | grep -q IsViewable; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$dockpid" 2>/dev/null; then
        echo "the dock did not appear" >&2
        exit 1
    fi
    sleep 0.1
done
sleep 0.5
import -window root "$shot"
echo "No display here: the dock ran on a private X server ($DISPLAY)."
echo "Screenshot: $shot"
