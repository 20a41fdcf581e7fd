#!/bin/sh
# Clicks on the real dock under Xvfb and openbox, with real pointer input:
# a click starts the item's program with its parameters in its working
# directory, a press on an item released beside the dock starts nothing,
# a failed start is reported while the button shows pressed, the logo
# button opens the Run dialog (whose Minimized box, set by its mnemonic
# with Enter typed at once after it, starts the program iconic),
# double-click mode starts at a double click and not at a click, the
# item's sound plays, an item that
# asks for its parameters starts with what is typed at the prompt's OK, and
# a document item opens in the application a sandboxed mimeapps.list names.
. "$(dirname "$0")/x11_session.sh"
. "$(dirname "$0")/dock_use.sh"
. "$(dirname "$0")/drag_drop.sh"
start_x 1024x768x24
# Where the window helper started from the Run dialog leaves its window's id.
export QUAYLET_WINDOW_FILE="$work/helper-window"

files="$work/files dir"
mkdir -p "$files"
# Writes the program $1: its working directory and then its arguments, one
# a line, go into $work/args.
write_cwd_recorder() {
    cat >"$1" <<EOS
#!/bin/sh
{ pwd; for arg in "\$@"; do printf '%s\n' "\$arg"; done; } >"$work/args.tmp"
mv "$work/args.tmp" "$work/args"
EOS
    chmod +x "$1"
}
recorder="$work/recorder"
write_cwd_recorder "$recorder"

# Nothing may have started within a second.
expect_no_start() {
    sleep 1
    [ ! -e "$work/args" ] || fail "$1 started: $(cat "$work/args")"
}

# Starts the dock on quaylet.ini as written; the centre of button $n is
# at ($x_of_button, y_of $n).
open_dock() {
    start_dock
    wait_for_dock
    # shellcheck disable=SC2046
    set -- $(geometry_of "$window")
    dock_x=$1 dock_y=$2
    button_x=$(($1 + 25))
}
y_of() { echo $((dock_y + $1 * 50 + 25)); }

items() { # click mode, then the item lines
    mode=$1
    shift
    lines="Number Of Items=$#"
    n=1
    for line in "$@"; do
        lines="$lines
Item #$n=$line"
        n=$((n + 1))
    done
    write_ini "[Preferences]" "Double Click On Dock=$mode" "Button Size=50" "[Main Dock]" "$lines"
}

# Single-click mode.
items 0 ",-1,/bin/true,,,,0,1~" ",-1,$recorder,-x \"two words\",$files,,0,1~"
open_dock
xdotool mousemove "$button_x" "$(y_of 2)" click 1
expect_args "$files" -x "two words"

# Pressed on the item, released beside the dock: nothing.
xdotool mousemove "$button_x" "$(y_of 2)" mousedown 1
sleep 0.2
xdotool mousemove $((dock_x - 100)) "$(y_of 2)"
sleep 0.2
xdotool mouseup 1
expect_no_start "a release beside the dock"

# A click on the logo button opens the Run dialog, which starts any command
# line in the dock's own directory.
xdotool mousemove "$button_x" "$(y_of 0)" click 1
wait_for_dialog Run "the Run dialog"
expect_no_start "the logo button"
xdotool type -- "$recorder from-run"
xdotool key Return
expect_args "$PWD" from-run
xdotool mousemove "$button_x" "$(y_of 0)" click 1
wait_for_dialog Run "the Run dialog"
xdotool type -- "$WINDOW_HELPER"
xdotool key --delay 0 alt+m Return
wait_until test -s "$QUAYLET_WINDOW_FILE" || fail "Run did not start the program"
helper=$(cat "$QUAYLET_WINDOW_FILE")
wait_until sh -c "xprop -id $helper WM_STATE | grep -q 'window state: Iconic'" ||
    fail "Run minimized started $(xprop -id "$helper" WM_STATE)"
close_dock "$window" "$dock"

# Double-click mode: a click starts nothing, a double click starts once.
items 1 ",-1,$recorder,one,$files,,0,1~"
open_dock
xdotool mousemove "$button_x" "$(y_of 1)" click 1
expect_no_start "a single click in double-click mode"
xdotool mousemove "$button_x" "$(y_of 1)" click --repeat 2 --delay 80 1
expect_args "$files" one
close_dock "$window" "$dock"

# A failed start: the message box of its error, the button drawn pressed
# (no white band) until the box is closed, raised again afterwards. The
# box stands over the middle of the dock, so the item is the eighth.
t=",-1,/bin/true,,,,0,1~"
items 0 "$t" "$t" "$t" "$t" "$t" "$t" "$t" ",-1,$files/missing program,,,,0,1~"
open_dock
band() { pixel_at $((dock_x + 2)) $((dock_y + 8 * 50 + 2)); }
[ "$(band)" = FFFFFF ] || fail "the button is not raised at the start: $(band)"
xdotool mousemove "$button_x" "$(y_of 8)" click 1
wait_until sh -c '[ "$(xdotool search --onlyvisible --name "^Quaylet\$" | wc -l)" = 2 ]' ||
    fail "no message for the failed start"
[ "$(band)" = C0C0C0 ] || fail "the button is not pressed while the message is open: $(band)"
xdotool key Return
wait_until sh -c '[ "$(xdotool search --onlyvisible --name "^Quaylet\$" | wc -l)" = 1 ]' ||
    fail "the message did not close"
tries=0
until [ "$(band)" = FFFFFF ]; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && fail "the button stays pressed after the message: $(band)"
    sleep 0.05
done
close_dock "$window" "$dock"

# The sound path: the item's wave plays (SDL's disk driver writes what it
# plays) and the program starts. With a prompt, both wait for its OK, and
# the program gets the text typed there.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/played.raw"
head -c 800 /dev/urandom >"$work/samples"
wave="$files/ding.wav"
{
    printf 'RIFF\104\003\000\000WAVEfmt \020\000\000\000\001\000\001\000'
    printf '\100\037\000\000\100\037\000\000\001\000\010\000data\040\003\000\000'
    cat "$work/samples"
} >"$wave"
# The device plays silence (128) until the wave reaches it, longer on a
# busy machine: the samples follow it whole. A sample of 128 at their start
# counts as silence, so a few shorter runs of it are tried too.
played() {
    silence=$(od -An -v -tu1 "$work/played.raw" 2>/dev/null |
        awk '{ for (i = 1; i <= NF; i++) { if ($i != 128) { print n + 0; exit } n++ } }')
    [ -n "$silence" ] || return 1
    for skip in $silence $((silence - 1)) $((silence - 2)); do
        [ "$skip" -ge 0 ] && cmp -s -n 800 -i "0:$skip" "$work/samples" "$work/played.raw" &&
            return 0
    done
    return 1
}
write_ini "[Preferences]" "Double Click On Dock=0" "Enable Sound Support=1" "[Main Dock]" \
    "Number Of Items=2" "Item #1=,-1,$recorder,-s,$files,$wave,0,1~" \
    "Item #2=,-1,$recorder,stored,$files,$wave,1,1~"
open_dock
xdotool mousemove "$button_x" "$(y_of 1)" click 1
expect_args "$files" -s
wait_until played || fail "the item's sound did not play"
close_dock "$window" "$dock"
rm -f "$work/played.raw"

open_dock
xdotool mousemove "$button_x" "$(y_of 2)" click 1
wait_for_dialog "$recorder" "the parameter prompt"
expect_no_start "an item that asks for its parameters"
[ ! -s "$work/played.raw" ] || fail "the sound played before the prompt's OK"
xdotool key ctrl+a
xdotool type -- "typed words"
xdotool key Return
expect_args "$files" typed words
wait_until played || fail "the prompt's OK did not play the sound"
close_dock "$window" "$dock"
unset SDL_AUDIODRIVER SDL_DISKAUDIOFILE

# A document opens in the application of its type, as mimeapps.list says.
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
cat >"$XDG_DATA_HOME/applications/quaylet-test-viewer.desktop" <<EOS
[Desktop Entry]
Type=Application
Name=Test Viewer
Exec="$recorder" %f
MimeType=text/plain;
EOS
printf '[Default Applications]\ntext/plain=quaylet-test-viewer.desktop\n' \
    >"$XDG_CONFIG_HOME/mimeapps.list"
note="$files/a note.txt"
echo "hello" >"$note"
items 0 ",-1,$note,,$files,,0,1~"
open_dock
xdotool mousemove "$button_x" "$(y_of 1)" click 1
wait_until test -s "$work/args" || fail "the document did not open"
[ "$(sed -n 2p "$work/args")" = "$note" ] || fail "the viewer got: $(cat "$work/args")"
close_dock "$window" "$dock"
echo "PASS"
