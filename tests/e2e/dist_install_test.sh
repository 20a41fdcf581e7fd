#!/bin/sh
# Installs the build tree into a staging directory and checks what a user
# gets: the file list, valid desktop entries, the icon sizes, a man page that
# renders without warnings, working tools, and the session script starting
# its window manager and becoming the dock, which finds its help viewer.
# Usage: dist_install_test.sh BUILD_DIR
set -eu
. "$(dirname "$0")/dist_common.sh"
. "$(dirname "$0")/../../tools/x_server.sh"

build=$1
tmp=$(mktemp -d)
xvfb=""
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

stage=$tmp/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log" >&2; fail "cmake --install"; }
usr=$stage/usr

# Exactly the expected files, the programs executable.
dist_expected_files >"$tmp/expected"
(cd "$usr" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort) >"$tmp/actual"
same_lines "installed files" "$tmp/expected" "$tmp/actual"
for program in quaylet quaylet-profile quaylet-icon quaylet-session; do
    [ -x "$usr/bin/$program" ] || fail "bin/$program is not executable"
done

# Desktop entries: valid without a single warning, and saying what matters.
# The validator does not know DesktopNames, a key of display managers'
# session entries: the session entry is checked without it.
for entry in applications/quaylet.desktop quaylet/autostart/quaylet.desktop \
    xsessions/quaylet.desktop; do
    checked="$tmp/checked.desktop"
    grep -v '^DesktopNames=' "$usr/share/$entry" >"$checked"
    out=$(desktop-file-validate "$checked" 2>&1) || fail "$entry: $out"
    [ -z "$out" ] || fail "$entry: $out"
done
for line in Exec=quaylet Icon=quaylet 'Categories=Utility;'; do
    grep -qx -- "$line" "$usr/share/applications/quaylet.desktop" ||
        fail "the application entry lacks $line"
done
grep -qx Exec=quaylet-session "$usr/share/xsessions/quaylet.desktop" ||
    fail "the session entry does not run quaylet-session"
# Display managers set XDG_CURRENT_DESKTOP from it.
grep -qx DesktopNames=Quaylet "$usr/share/xsessions/quaylet.desktop" ||
    fail "the session entry names no desktop"

# The program icon at each size of the icon theme.
for side in 16 32 48; do
    file "$usr/share/icons/hicolor/${side}x$side/apps/quaylet.png" |
        grep -q "PNG image data, $side x $side" || fail "the ${side}px icon is not $side x $side"
done
file "$usr/share/icons/hicolor/scalable/apps/quaylet.svg" | grep -q SVG ||
    fail "the scalable icon is no SVG"

# The man page renders without a warning and covers the files, the
# environment and the shell role.
man=$usr/share/man/man1/quaylet.1
warnings=$(groff -man -Tutf8 -ww -z "$man" 2>&1)
[ -z "$warnings" ] || fail "groff warns about quaylet.1: $warnings"
# Plain text on one long line per paragraph, without hyphenation, to search.
groff -man -Tutf8 -P-cbou -rLL=1000n -rHY=0 "$man" >"$tmp/man.txt" 2>/dev/null
for word in 'THE WINDOWS DIRECTORY' 'SHELL ROLE' ENVIRONMENT quaylet.ini system.ini win.ini \
    QUAYLET_WINDIR QUAYLET_SESSION QUAYLET_WM XDG_CONFIG_HOME '~/.config/quaylet' \
    quaylet-profile quaylet-icon 'Exit Windows' '~/.config/autostart' \
    'runs once per Windows directory' 'when the dock first writes a file'; do
    grep -qF -- "$word" "$tmp/man.txt" || fail "the man page does not mention $word"
done

# The installed tools run on their own, outside the build tree.
QUAYLET_WINDIR=$tmp/windir "$usr/bin/quaylet-profile" --help >/dev/null ||
    fail "the installed quaylet-profile does not run"

# The session script, with a stand-in dock found first on PATH and a window
# manager that records how it was started and when it was told to stop.
mkdir -p "$tmp/standin" "$tmp/fake-openbox"
log=$tmp/session.log
cat >"$tmp/standin/quaylet" <<'EOF'
#!/bin/sh
echo "dock pid=$$ session=${QUAYLET_SESSION-unset}" >>"$TEST_LOG"
# With a window manager, end only once it runs, so that its stop is seen.
if [ -n "${DOCK_AWAITS_WM-}" ]; then
    tries=0
    until grep -q '^wm started' "$TEST_LOG"; do
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || exit 99
        sleep 0.1
    done
fi
exit 3
EOF
cat >"$tmp/standin/wm" <<'EOF'
#!/bin/sh
echo "wm $(basename "$0") args=$* session=${QUAYLET_SESSION-unset}" >>"$TEST_LOG"
trap 'kill "$sleeper" 2>/dev/null; echo "wm stopped" >>"$TEST_LOG"; exit 0' TERM
sleep 30 &
sleeper=$!
echo "wm started" >>"$TEST_LOG"
wait "$sleeper"
echo "wm never stopped" >>"$TEST_LOG"
EOF
cp "$tmp/standin/wm" "$tmp/fake-openbox/openbox"
chmod +x "$tmp/standin/quaylet" "$tmp/standin/wm" "$tmp/fake-openbox/openbox"

# session_case NAME QUAYLET_WM|-unset- PATH EXPECTED_WM_LINE (empty: none)
session_case() {
    name=$1 wm=$2 path=$3 expected=$4
    : >"$log"
    set -- env -u QUAYLET_SESSION -u QUAYLET_WM -u DOCK_AWAITS_WM
    [ "$wm" = -unset- ] || set -- "$@" QUAYLET_WM="$wm"
    [ -z "$expected" ] || set -- "$@" DOCK_AWAITS_WM=1
    set +e
    "$@" TEST_LOG="$log" PATH="$path" "$usr/bin/quaylet-session" &
    pid=$!
    wait "$pid"
    status=$?
    set -e
    [ "$status" -eq 3 ] || fail "$name: the session ended with $status, not the dock's 3"
    grep -qx "dock pid=$pid session=1" "$log" ||
        fail "$name: the script did not become the dock with QUAYLET_SESSION=1: $(cat "$log")"
    if [ -z "$expected" ]; then
        ! grep -q '^wm' "$log" || fail "$name: a window manager started: $(cat "$log")"
        return
    fi
    grep -qx -- "$expected" "$log" || fail "$name: expected '$expected' in: $(cat "$log")"
    wait_for_line "$log" '^wm stopped' ||
        fail "$name: the window manager was not stopped with the dock: $(cat "$log")"
}
session_case "QUAYLET_WM with arguments" "$tmp/standin/wm --replace two" \
    "$tmp/standin:$PATH" "wm wm args=--replace two session=unset"
session_case "openbox by default" -unset- "$tmp/standin:$tmp/fake-openbox:$PATH" \
    "wm openbox args= session=unset"
session_case "QUAYLET_WM=none" none "$tmp/standin:$tmp/fake-openbox:$PATH" ""
session_case "no openbox installed" -unset- "$tmp/standin" ""

# The real session: the installed script on a private X server starts the
# real openbox and becomes the installed dock, which shows its window; when
# the dock ends, openbox is stopped.
x_server_start "$tmp" || fail "no X server"
xvfb=$x_server_pid
display=$DISPLAY
mkdir -p "$tmp/home" "$tmp/runtime" "$tmp/windir"
chmod 700 "$tmp/runtime"
env -u QUAYLET_WM -u QUAYLET_SESSION PATH="$usr/bin:$PATH" DISPLAY="$display" HOME="$tmp/home" \
    XDG_CONFIG_HOME="$tmp/home/.config" XDG_RUNTIME_DIR="$tmp/runtime" \
    QUAYLET_WINDIR="$tmp/windir" "$usr/bin/quaylet-session" >"$tmp/real.log" 2>&1 &
session=$!
DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name '^Quaylet$' >/dev/null ||
    fail "no dock window appeared: $(cat "$tmp/real.log")"
[ "$(readlink "/proc/$session/exe")" = "$usr/bin/quaylet" ] ||
    fail "the session program is not the installed dock"
tr '\0' '\n' <"/proc/$session/environ" | grep -qx QUAYLET_SESSION=1 ||
    fail "the dock runs without QUAYLET_SESSION=1"
# The window manager follows the dock's window a moment later and takes
# it in.
dock=$(DISPLAY=$display xdotool search --onlyvisible --name '^Quaylet$' | head -n 1)
tries=0
until openbox=$(pgrep -P "$session" -x openbox) &&
    DISPLAY=$display xprop -id "$dock" WM_STATE | grep -q Normal; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || fail "openbox did not start or take the dock in"
    sleep 0.1
done
# Help, Contents from the logo button's menu opens the installed help viewer.
eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$dock")"
DISPLAY=$display xdotool mousemove $((X + 5)) $((Y + 5)) click 3 sleep 0.5 key --delay 200 h c
DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name ' - Quaylet Help$' \
    >"$tmp/help" || fail "Help, Contents opened no help window: $(cat "$tmp/real.log")"
viewer=$(DISPLAY=$display xprop -id "$(head -n 1 "$tmp/help")" _NET_WM_PID | sed 's/.*= //')
[ "$(readlink "/proc/$viewer/exe")" = "$usr/libexec/quaylet/quaylet-help" ] ||
    fail "the help window is not the installed viewer's"
kill -TERM "$session"
wait "$session" || true
# Stopped means gone or a zombie not yet reaped by whoever inherited it.
ended() {
    state=$(sed 's/.*) \(.\).*/\1/' "/proc/$1/stat" 2>/dev/null) || return 0
    [ "$state" = Z ]
}
tries=0
until ended "$openbox"; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || fail "openbox outlived the dock"
    sleep 0.1
done
echo "PASS"
