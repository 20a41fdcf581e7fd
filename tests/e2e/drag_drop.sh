# Sourced by the drop tests after x11_session.sh: a program that records its
# arguments, and a drag with the real pointer, as a user makes one, from the
# drag source program ($DRAG_SOURCE).

# Writes the program $1: it puts its arguments, one a line, into $work/args.
write_recorder() {
    cat >"$1" <<EOS
#!/bin/sh
for arg in "\$@"; do printf '%s\n' "\$arg"; done >"$work/args.tmp"
mv "$work/args.tmp" "$work/args"
EOS
    chmod +x "$1"
}

# Waits for the recorder's arguments and compares them with the lines "$@".
expect_args() {
    wait_until test -s "$work/args" || fail "the item's program did not start"
    printf '%s\n' "$@" >"$work/expected"
    cmp -s "$work/args" "$work/expected" ||
        fail "the program got: $(cat "$work/args"); not: $(cat "$work/expected")"
    rm -f "$work/args"
}

# Presses the left button at screen point ($1, $2), moves in steps 0.1 s
# apart to ($3, $4) and releases it there.
drag_pointer() {
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool mousedown 1
    step=1
    while [ "$step" -le 10 ]; do
        sleep 0.1
        xdotool mousemove $(($1 + ($3 - $1) * step / 10)) $(($2 + ($4 - $2) * step / 10))
        step=$((step + 1))
    done
    sleep 0.3
    xdotool mouseup 1
}

# Drags the files "$@" from the drag source and drops them at screen
# point ($target_x, $target_y): press on the source, move in steps, release.
drag_files() {
    "$DRAG_SOURCE" "$@" >>"$work/drag.log" 2>&1 &
    source=$!
    pids="$pids $source"
    wait_until sh -c 'xdotool search --onlyvisible --name "^Drag Source\$" | grep -q .' ||
        fail "the drag source did not appear"
    source_window=$(xdotool search --onlyvisible --name '^Drag Source$' | head -n 1)
    # shellcheck disable=SC2046
    set -- $(geometry_of "$source_window")
    drag_pointer $(($1 + $3 / 2)) $(($2 + $4 / 2)) "$target_x" "$target_y"
    wait_exit "$source"
    [ "$exit_status" = 0 ] || fail "the dock did not take the drop ($(cat "$work/drag.log"))"
}
