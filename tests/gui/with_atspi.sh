#!/bin/sh
# Runs the test program "$@" on the X platform under an X server and a
# session bus of its own, with the accessibility bus up as on a desktop
# with a screen reader, so Qt's accessibility bridge is active.
. "$(dirname "$0")/../e2e/x11_session.sh"
start_xvfb
start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids="$pids $!"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
