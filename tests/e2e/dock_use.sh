# Sourced by the tests of the dock in use after x11_session.sh.

# Waits for the window named exactly $1 (what: $2) to show and to take the
# focus; its id in $dialog.
wait_for_dialog() {
    wait_until sh -c "xdotool search --onlyvisible --name '^$1\$' | grep -q ." ||
        fail "$2 did not open"
    dialog=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
    wait_until sh -c "[ \$(xdotool getactivewindow) = $dialog ]" || fail "$2 has no focus"
}
