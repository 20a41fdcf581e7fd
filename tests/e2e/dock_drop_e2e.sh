#!/bin/sh
# Files dragged from another program onto the real dock under Xvfb and
# openbox, with real pointer input: on an item in parameter mode the item's
# program gets the names as arguments, in replace mode the item's line in
# quaylet.ini takes the first file, and on the logo button the first file
# is started by itself.
. "$(dirname "$0")/x11_session.sh"
. "$(dirname "$0")/drag_drop.sh"
start_x 1024x768x24

files="$work/files"
mkdir -p "$files"
one="$files/one file.txt"
two="$files/two"
three="$files/say \"hi\".txt"
: >"$one"
: >"$two"
: >"$three"

recorder="$work/recorder"
write_recorder "$recorder"
# A file dropped on the logo button: it marks that it ran.
started="$files/started"
cat >"$started" <<EOS
#!/bin/sh
echo ran >"$work/ran"
EOS
chmod +x "$started"

# Starts the dock on quaylet.ini as written and aims at button $1.
dock_with_target() {
    start_dock
    wait_for_dock
    # shellcheck disable=SC2046
    set -- "$1" $(geometry_of "$window")
    target_x=$(($2 + $4 / 2))
    target_y=$(($3 + $1 * 50 + 25))
}

# Parameter mode: one file, then three, onto the second item.
write_ini "[Preferences]" "Button Size=50" "Drop Files=1" "[Main Dock]" "Number Of Items=2" \
    "Item #1=,-1,/bin/true,,,,0,1~" "Item #2=,-1,$recorder,-x,$files,,0,1~"
dock_with_target 2
drag_files "$one"
expect_args -x "$one"
drag_files "$one" "$two" "$three"
expect_args -x "$one" "$two" "$three"
close_dock "$window" "$dock"

# Replace mode: the first of three files becomes the first item's program;
# nothing starts.
write_ini "[Preferences]" "Button Size=50" "Drop Files=0" "[Main Dock]" "Number Of Items=1" \
    "Item #1=,-1,$recorder,-x,$files,,1,7~"
dock_with_target 1
drag_files "$two" "$one" "$three"
expected="Item #1=$two,0,$two,,,,0,1~"
wait_until grep -qxF "$expected" "$QUAYLET_WINDIR/quaylet.ini" ||
    fail "quaylet.ini holds: $(cat "$QUAYLET_WINDIR/quaylet.ini")"
[ -e "$work/args" ] && fail "a replacing drop started the program"
close_dock "$window" "$dock"

# A dock started without items: the item made by the drop is kept.
write_ini "[Preferences]" "Button Size=50" "Drop Files=0"
dock_with_target 1
drag_files "$one"
wait_until grep -qxF "Item #1=$one,0,$one,,,,0,1~" "$QUAYLET_WINDIR/quaylet.ini" ||
    fail "the fresh dock's item was not written: $(cat "$QUAYLET_WINDIR/quaylet.ini")"
grep -qx "Number Of Items=1" "$QUAYLET_WINDIR/quaylet.ini" ||
    fail "no item count after the drop on a fresh dock"
close_dock "$window" "$dock"

# The logo button: the first file starts by itself.
dock_with_target 0
drag_files "$started" "$one"
wait_until test -s "$work/ran" || fail "the file dropped on the logo button did not start"
close_dock "$window" "$dock"
echo "PASS"
