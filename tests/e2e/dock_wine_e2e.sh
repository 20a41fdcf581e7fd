#!/bin/sh
# Windows programs on the real dock through the real Wine, in a prefix of
# the test's own: the load list starts one minimized through a batch file
# (its window, of a process Wine started for the batch file, comes up
# iconic); an item names one by its DOS path in the prefix, in other letter
# cases than its files have, and starts it with its parameters in a working
# directory also given as a DOS path; Run starts one from a command line
# naming it by its DOS path, and a drop on the logo button one by its file,
# both in the dock's directory; the item shows the icon from the program's
# resources, named by the same DOS path, as the same icon in an .ico file
# looks on the button below it.
here=$(dirname "$0")
. "$here/x11_session.sh"
. "$here/dock_use.sh"
. "$here/drag_drop.sh"
if ! command -v wine >/dev/null 2>&1; then
    echo "SKIP: wine is not installed (tools/setup-deps.sh --tests installs it)"
    exit 77
fi
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
# The prefix's server and its processes end with the test.
trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT

start_x 1024x768x24
# Made once, under the test's display, its server kept for the whole test.
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot: $(cat "$work/wineboot.log")"

programs="$WINEPREFIX/drive_c/Windows Programs"
item_dir="$WINEPREFIX/drive_c/Item Dir"
run_dir="$work/run dir"
# The load list is split at blanks: its program's path has none.
mkdir -p "$programs" "$item_dir" "$run_dir" "$work/load"
exe="$programs/Recorder.exe"
dos_exe='C:\WINDOWS PROGRAMS\recorder.EXE'
cp "$WINE_RECORDER" "$exe"
cp "$WINE_RECORDER" "$work/load/window.exe"
printf '%s\r\n' "$(printf 'Z:%s' "$work/load/window.exe" | tr / '\\')" >"$work/load/window.bat"

# Waits for wine-args.txt in folder $1 and checks its lines: the folder as
# Wine names it, $2, then the arguments $3...
expect_wine_args() {
    file="$1/wine-args.txt"
    wait_until test -s "$file" || fail "the Windows program left nothing in $1"
    want=$2
    shift 2
    for arg in "$@"; do
        want="$want
$arg"
    done
    got=$(tr -d '\r' <"$file")
    [ "$got" = "$want" ] || fail "the Windows program wrote
$got
not
$want"
    rm -f "$file"
}

printf '[boot]\nshell=C:\\WINDOWS\\QUAYLET.EXE\n' >"$QUAYLET_WINDIR/system.ini"
printf '[windows]\nload=%s\n' "$work/load/window.bat" >"$QUAYLET_WINDIR/win.ini"
write_ini "[Preferences]" "Double Click On Dock=0" "Button Size=50" "[Main Dock]" "Number Of Items=2" \
    "Item #1=$dos_exe,0,c:\\windows programs\\RECORDER.exe,one \"two words\",c:\\item dir,,0,1~" \
    "Item #2=$ICON_FIXTURES/depths.ico,0,/bin/true,,,,0,1~"
cd "$run_dir"
start_dock
wait_for_dock

# The load list's program: minimized, its window iconic.
run_dos=$(printf 'Z:%s' "$run_dir" | tr / '\\')
expect_wine_args "$run_dir" "$run_dos"
wait_until sh -c "xdotool search --name '^Wine Recorder\$' | grep -q ." ||
    fail "the load list's Windows program showed no window"
loaded=$(xdotool search --name '^Wine Recorder$' | head -n 1)
wait_until sh -c "xprop -id $loaded WM_STATE | grep -q 'window state: Iconic'" ||
    fail "the load list's Windows program is $(xprop -id "$loaded" WM_STATE)"

set -- $(geometry_of "$window")
dock_x=$1 dock_y=$2
button_x=$((dock_x + 25))
xdotool mousemove "$button_x" $((dock_y + 75)) click 1
expect_wine_args "$item_dir" 'C:\Item Dir' one "two words"

xdotool mousemove "$button_x" $((dock_y + 25)) click 1
wait_for_dialog Run "the Run dialog"
xdotool type -- "\"$dos_exe\" from-run \"C:\\a b\""
xdotool key Return
expect_wine_args "$run_dir" "$run_dos" from-run 'C:\a b'

target_x=$button_x target_y=$((dock_y + 25))
drag_files "$exe"
expect_wine_args "$run_dir" "$run_dos"

# The program's icon, read from its resources, is the .ico file's icon.
xdotool mousemove $((dock_x - 200)) $((dock_y + 300))
sleep 0.5
button() { import -window root -crop "40x40+$((dock_x + 5))+$((dock_y + $1 * 50 + 5))" +repage -depth 8 rgb:- | md5sum; }
[ "$(button 1)" = "$(button 2)" ] || fail "the Windows program's item does not show its icon"
[ "$(button 1)" != "$(button 0)" ] || fail "the Windows program's item shows no icon"
echo "1 passed, 0 failed"
