#!/bin/sh
# The real dock read by an assistive technology client over AT-SPI, under
# Xvfb and openbox with a session bus and accessibility bus of the test's
# own: its window holds one push button per button, the logo "Run" and each
# item named after its program, at the button's place on screen; the press
# action of an item starts its program, that of the logo opens Run.
. "$(dirname "$0")/x11_session.sh"
. "$(dirname "$0")/dock_use.sh"
start_x 1024x768x24

start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids="$pids $!"
a11y_address() {
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress | sed -n "s/^('\(.*\)',)\$/\1/p"
}
wait_until sh -c "a=\$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress) && [ -n \"\$a\" ]" || fail "no accessibility bus"
bus=$(a11y_address)

# AT-SPI calls on object $2 of application $1: call METHOD ARGS...
atspi() {
    app=$1 path=$2
    shift 2
    gdbus call --address "$bus" --dest "$app" --object-path "$path" --method "$@"
}
# The (bus name, path) pairs of the children of object $2 of $1, one a line.
children() {
    atspi "$1" "$2" org.a11y.atspi.Accessible.GetChildren |
        grep -oE "'[^']*', (objectpath )?'[^']*'" | sed "s/objectpath //" | tr -d "',"
}
name_of() {
    atspi "$1" "$2" org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name |
        sed -n "s/^(<'\(.*\)'>,)\$/\1/p"
}

recorder="$work/recorder"
printf '#!/bin/sh\nprintf "%%s\\n" "$0" "$@" >"%s/started"\n' "$work" >"$recorder"
chmod +x "$recorder"
write_ini "[Preferences]" "Double Click On Dock=2" "[Main Dock]" "Number Of Items=2" \
    "Item #1=,-1,/bin/true,,,,0,1~" "Item #2=,-1,$recorder,-x,,,0,1~"
# Qt's bridge goes on by itself only where the desktop says a screen
# reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_dock
wait_for_dock
# shellcheck disable=SC2046
set -- $(geometry_of "$window")
dock_x=$1 dock_y=$2

# The dock's application, and in it the window named Quaylet.
dock_window_object() {
    children org.a11y.atspi.Registry /org/a11y/atspi/accessible/root | while read -r app root; do
        children "$app" "$root" | while read -r name path; do
            [ "$(name_of "$name" "$path")" = Quaylet ] && echo "$name $path"
        done
    done | head -n 1
}
tries=0
until found=$(dock_window_object) && [ -n "$found" ]; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && fail "the dock's window is not on the accessibility bus"
    sleep 0.1
done
# shellcheck disable=SC2086
set -- $found
app=$1 frame=$2

buttons=$(children "$app" "$frame")
[ "$(echo "$buttons" | wc -l)" -eq 3 ] || fail "buttons: $buttons"
i=0
while read -r name path; do
    role=$(atspi "$name" "$path" org.a11y.atspi.Accessible.GetRoleName)
    [ "$role" = "('push button',)" ] || fail "button $i is a $role"
    extents=$(atspi "$name" "$path" org.a11y.atspi.Component.GetExtents 0)
    want="(($dock_x, $((dock_y + i * 50)), 50, 50),)"
    [ "$extents" = "$want" ] || fail "button $i at $extents, not $want"
    i=$((i + 1))
done <<EOS
$buttons
EOS
names=$(echo "$buttons" | while read -r name path; do name_of "$name" "$path"; done)
[ "$names" = "$(printf 'Run\n/bin/true\n%s' "$recorder")" ] || fail "names: $names"

# The item's press starts it, though the left button does nothing here.
set -- $(echo "$buttons" | sed -n 3p)
atspi "$1" "$2" org.a11y.atspi.Action.DoAction 0 >/dev/null
wait_until test -s "$work/started" || fail "the press started nothing"
[ "$(cat "$work/started")" = "$(printf '%s\n%s' "$recorder" -x)" ] ||
    fail "started: $(cat "$work/started")"
set -- $(echo "$buttons" | sed -n 1p)
atspi "$1" "$2" org.a11y.atspi.Action.DoAction 0 >/dev/null
wait_for_dialog Run "the logo's press: the Run dialog"
echo "dock on AT-SPI: 3 push buttons named and placed, item and logo pressed"
