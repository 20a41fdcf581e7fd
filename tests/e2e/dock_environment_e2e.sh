#!/bin/sh
# What the real dock hands to the programs it starts: the environment it
# was started with, less the desktop's one-shot start-up tokens meant for
# the dock, and without the X11 platform it picks for itself in a Wayland
# session; a platform the user named passes through. Shown for an item that
# is a program, an item that is a desktop entry and a Run command line.
. "$(dirname "$0")/x11_session.sh"
. "$(dirname "$0")/dock_use.sh"
start_x 1024x768x24

# Writes its environment, one entry a line, to the file $1.
recorder="$work/env recorder"
cat >"$recorder" <<'EOS'
#!/bin/sh
/usr/bin/env >"$1.tmp"
mv "$1.tmp" "$1"
EOS
chmod +x "$recorder"
entry="$work/recorder.desktop"
printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec="%s" %s\n' \
    "$recorder" "$work/from-entry" >"$entry"
write_ini "[Preferences]" "Double Click On Dock=0" "Button Size=50" "[Main Dock]" \
    "Number Of Items=2" "Item #1=,-1,$recorder,$work/from-item,,,0,1~" "Item #2=,-1,$entry,,,,0,1~"

# The environment in file $1 as the sorted lines of $2 ("dock" for the
# environment the dock $dock was started with), less what the shell of the
# recorder sets itself (PWD) and what GIO adds naming the entry it launched.
sorted_env() {
    if [ "$1" = dock ]; then tr '\0' '\n' <"/proc/$dock/environ"; else cat "$1"; fi |
        grep -v -e '^PWD=' -e '^GIO_LAUNCHED_DESKTOP_FILE' | sort >"$2"
}

# Starts the dock with the environment changes "$@", starts every kind of
# program from it and compares what each got with what the dock got, less
# the tokens; the expected QT_QPA_PLATFORM line, if any, in $platform.
check_starts() {
    rm -f "$work"/from-*
    env "$@" XDG_SESSION_TYPE=wayland XDG_ACTIVATION_TOKEN=token-for-the-dock \
        DESKTOP_STARTUP_ID=id-for-the-dock "QUAYLET_PASSED=a b=c" "$QUAYLET" >>"$work/dock.log" 2>&1 &
    dock=$!
    pids="$pids $dock"
    wait_for_dock
    # shellcheck disable=SC2046
    set -- $(geometry_of "$window")
    x=$(($1 + 25)) y=$2
    xdotool mousemove "$x" $((y + 75)) click 1
    xdotool mousemove "$x" $((y + 125)) click 1
    xdotool mousemove "$x" $((y + 25)) click 1
    wait_for_dialog Run "the Run dialog"
    xdotool type -- "\"$recorder\" $work/from-run"
    xdotool key Return
    sorted_env dock "$work/dock.env"
    grep -v -e '^XDG_ACTIVATION_TOKEN=' -e '^DESKTOP_STARTUP_ID=' "$work/dock.env" >"$work/want.env"
    grep -qx 'QUAYLET_PASSED=a b=c' "$work/want.env" || fail "the dock was not started as meant"
    [ "$(grep '^QT_QPA_PLATFORM=' "$work/want.env" || true)" = "$platform" ] ||
        fail "the dock was started with $(grep '^QT_QPA_PLATFORM=' "$work/want.env")"
    for start in item entry run; do
        wait_until test -e "$work/from-$start" || fail "the $start started nothing"
        sorted_env "$work/from-$start" "$work/got.env"
        diff "$work/want.env" "$work/got.env" >"$work/diff" ||
            fail "the $start got another environment than the dock's: $(cat "$work/diff")"
    done
    close_dock "$window" "$dock"
}

# In a Wayland session the dock picks X11 for itself alone.
platform=""
check_starts -u QT_QPA_PLATFORM
# A platform the user named is everybody's.
platform="QT_QPA_PLATFORM=xcb"
check_starts QT_QPA_PLATFORM=xcb
echo "PASS"
