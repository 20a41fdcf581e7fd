#!/bin/sh
# Runs the test program "$@" on the X platform under an X server and a
# session bus of its own, with the accessibility bus up as on a desktop
# with a screen reader, so Qt's accessibility bridge is active.
set -eu
exec xvfb-run -a dbus-run-session -- sh -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    status=0
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" || status=$?
    kill "$launcher"
    wait "$launcher" || true
    exit "$status"' sh "$@"
