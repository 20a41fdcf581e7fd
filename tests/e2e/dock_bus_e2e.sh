#!/bin/sh
# The real dock's commands on a session bus of the test's own, under Xvfb
# and openbox, given by the program's own command line: --run starts a dock
# when none runs and opens Run holding the line given, --run to a running
# dock does the same, a plain second start raises the running dock and
# gives it the focus, a line longer than Run takes is refused, --start N
# starts item N as a click does, --quit ends the dock with [Preferences]
# written, two docks on two Windows directories answer only their own
# command lines; a dialog open refuses commands; and without a session bus
# the dock runs and the options say why they fail.
. "$(dirname "$0")/x11_session.sh"
. "$(dirname "$0")/dock_use.sh"
start_x 1024x768x24
start_session_bus

# The program $1 writes its arguments, one a line, into $1.args.
write_recorder() {
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s.tmp"\nmv "%s.tmp" "%s.args"\n' "$1" "$1" "$1" >"$1"
    chmod +x "$1"
}
write_recorder "$work/first"
write_recorder "$work/second"
write_recorder "$work/other"

# Runs the program with the options "$@"; its exit status in $status, what
# it printed in $work/said.
ask() {
    status=0
    "$QUAYLET" "$@" >"$work/said" 2>&1 || status=$?
}
expect_refusal() { # what, reason in the message, options
    what=$1 reason=$2
    shift 2
    ask "$@"
    [ "$status" = 1 ] || fail "$what ended with $status: $(cat "$work/said")"
    grep -q "$reason" "$work/said" || fail "$what said: $(cat "$work/said")"
}
# The text of the Run dialog's command line, which has the focus.
run_text() {
    xdotool key ctrl+a ctrl+c
    wait_until sh -c "xclip -selection clipboard -o >'$work/text'" || fail "nothing copied"
    cat "$work/text"
}
expect_run_holding() {
    wait_for_dialog Run "Run"
    [ "$(run_text)" = "$1" ] || fail "Run holds '$(cat "$work/text")', not '$1'"
}
expect_args() { # recorder, arguments
    recorder=$1
    shift
    wait_until test -e "$recorder.args" || fail "$recorder did not start"
    printf '%s\n' "$@" | cmp -s - "$recorder.args" || fail "$recorder got $(cat "$recorder.args")"
    rm "$recorder.args"
}

write_ini "[Main Dock]" "Number Of Items=2" "Item #1=,-1,$work/first,-1,,,0,1~" \
    "Item #2=,-1,$work/second,two words,,,0,1~"

ask --help
[ "$status" = 0 ] && grep -q -- "--start N" "$work/said" || fail "--help: $status $(cat "$work/said")"
ask --bogus
[ "$status" = 2 ] && grep -q "unknown option: --bogus" "$work/said" || fail "--bogus: $status"
expect_refusal "--start with no dock" "no dock runs" --start 1
expect_refusal "--quit with no dock" "no dock runs" --quit
expect_refusal "--reload with no dock" "no dock runs" --reload
[ ! -e "$QUAYLET_WINDIR/.quaylet.ini.lock" ] || fail "a refused command wrote"

# No dock runs: --run starts one, which opens Run holding the line.
"$QUAYLET" --run "PROGRAM a b" >>"$work/dock.log" 2>&1 &
dock=$!
pids="$pids $dock"
wait_for_dock
expect_run_holding "PROGRAM a b"
# While Run is open the dock refuses what a click could not do.
expect_refusal "--start with Run open" "dialog or menu open" --start 1
expect_refusal "--quit with Run open" "dialog or menu open" --quit
# A reload is taken, and waits until Run closes.
ask --reload
[ "$status" = 0 ] || fail "--reload with Run open: $status $(cat "$work/said")"
xdotool key Escape
wait_until sh -c "! xdotool search --onlyvisible --name '^Run\$'" || fail "Run did not close"

# To the running dock: the bus name is the Windows directory's, and
# introspection shows the commands.
name=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.ListNames | grep -o "org\.quaylet\.Quaylet\.D[0-9a-f]*")
[ -n "$name" ] || fail "the dock has no name on the bus"
gdbus introspect --session --dest "$name" --object-path /org/quaylet/Quaylet >"$work/intro"
for method in "OpenRun(in  s command_line)" "Activate()" "StartItem(in  i number)" "Quit()" \
    "Reload()"; do
    grep -qF "$method" "$work/intro" || fail "introspection lacks $method: $(cat "$work/intro")"
done
# A method called with other arguments than its own is no method of the dock.
dbus-send --session --print-reply --dest="$name" /org/quaylet/Quaylet \
    org.quaylet.Quaylet.StartItem string:2 >/dev/null 2>"$work/wrong" &&
    fail "StartItem with a string was taken"
grep -q UnknownMethod "$work/wrong" || fail "StartItem with a string: $(cat "$work/wrong")"
# A line longer than Run takes is refused whole, before the dock sees it.
ask --run "$(printf '%131071s' '' | tr ' ' x)" y
[ "$status" = 2 ] &&
    grep -q "the command line is 131073 characters long; Run takes one of at most 131071" \
        "$work/said" || fail "an over-long --run: $status $(cut -c -200 "$work/said")"
ask --run "xterm" "-e" "vi my file"
[ "$status" = 0 ] || fail "--run to the running dock: $status $(cat "$work/said")"
expect_run_holding 'xterm -e "vi my file"'
xdotool key Escape

ask --start 2
[ "$status" = 0 ] || fail "--start 2: $status $(cat "$work/said")"
expect_args "$work/second" two words
[ ! -e "$work/first.args" ] || fail "item 1 started too"
expect_refusal "--start 3" "no item 3" --start 3

# A plain second start raises the dock above the window that covers it
# and gives it the focus.
xmessage -geometry 300x300+700+0 "covering the dock" &
pids="$pids $!"
wait_until sh -c "xdotool getactivewindow getwindowname | grep -qx xmessage" ||
    fail "the covering window took no focus"
ask
[ "$status" = 0 ] || fail "the second start ended with $status: $(cat "$work/said")"
wait_until sh -c "[ \$(xdotool getactivewindow) = $window ]" || fail "the dock did not get the focus"
top=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*, //')
[ $((top)) = "$window" ] || fail "the dock is not on top: $top"
[ "$(dock_windows)" = 1 ] || fail "$(dock_windows) dock windows"

# A dock on another Windows directory answers only its own command line.
other_dir="$work/other-windir"
mkdir "$other_dir"
printf '[Main Dock]\nNumber Of Items=1\nItem #1=,-1,%s,,,,0,1~\n' "$work/other" \
    >"$other_dir/quaylet.ini"
QUAYLET_WINDIR="$other_dir" "$QUAYLET" --activate >>"$work/dock.log" 2>&1 &
other_dock=$!
pids="$pids $other_dock"
wait_until sh -c '[ "$(xdotool search --onlyvisible --name "^Quaylet\$" | wc -l)" = 2 ]' ||
    fail "the dock of another Windows directory did not appear"
QUAYLET_WINDIR="$other_dir" ask --start 1
[ "$status" = 0 ] || fail "--start 1 on the other dock: $status $(cat "$work/said")"
expect_args "$work/other"
[ ! -e "$work/first.args" ] || fail "the first dock took the other's command"
ask --start 1
expect_args "$work/first" -1
[ ! -e "$work/other.args" ] || fail "the other dock took the first's command"
QUAYLET_WINDIR="$other_dir" ask --quit
wait_exit "$other_dock"
[ "$exit_status" = 0 ] || fail "the other dock ended with $exit_status"
kill -0 "$dock" || fail "--quit of the other dock ended the first"

# --quit ends the dock as its close does: [Preferences] written.
ask --quit
[ "$status" = 0 ] || fail "--quit: $status $(cat "$work/said")"
wait_exit "$dock"
[ "$exit_status" = 0 ] || fail "the dock ended with $exit_status"
grep -q '^\[Preferences\]$' "$QUAYLET_WINDIR/quaylet.ini" &&
    grep -q '^INI Version=4.0$' "$QUAYLET_WINDIR/quaylet.ini" || fail "no [Preferences] written"
expect_refusal "--start after --quit" "no dock runs" --start 1

# Without a session bus the dock runs, single by its lock; the options say
# why they cannot reach it, and a plain second start ends as before.
unset DBUS_SESSION_BUS_ADDRESS
start_dock
wait_for_dock
for options in "--start 1" "--quit" "--reload" "--activate" "--run x"; do
    # shellcheck disable=SC2086
    expect_refusal "$options without a bus" "session bus" $options
done
ask
[ "$status" = 0 ] || fail "the plain start without a bus ended with $status"
[ "$(dock_windows)" = 1 ] || fail "$(dock_windows) dock windows without a bus"
[ ! -e "$work/first.args" ] || fail "an item started without a bus"
close_dock "$window" "$dock"
echo "PASS"
