# Sourced: the one way the project starts a private X server, for `make run`,
# every test and every benchmark. Xvfb picks a free display itself
# (-displayfd): it claims the number by binding its sockets, so no other X
# server of the machine can take it meanwhile, as a number chosen from lock
# files could be taken (and -displayfd servers write no lock files).
# shellcheck shell=sh

# x_server_start DIR [SCREEN]: an Xvfb of SCREEN (default 1024x768x24), its
# log and display number kept in DIR; exports DISPLAY once the server
# answers and sets x_server_pid. Returns 1, with the reason on stderr, when
# it does not start within 10 s.
x_server_start() {
    # -noreset: an X server resets when its last client leaves, and refuses
    # connections meanwhile; a caller that ends every client (the window
    # manager included) and then starts another would race that reset.
    Xvfb -displayfd 3 -noreset -screen 0 "${2:-1024x768x24}" -nolisten tcp 3>"$1/display" \
        >"$1/xvfb.log" 2>&1 &
    x_server_pid=$!
    x_server_tries=0
    until [ -s "$1/display" ] && DISPLAY=":$(cat "$1/display")" xdpyinfo >/dev/null 2>&1; do
        x_server_tries=$((x_server_tries + 1))
        if [ "$x_server_tries" -gt 200 ] || ! kill -0 "$x_server_pid" 2>/dev/null; then
            echo "Xvfb did not start: $(cat "$1/xvfb.log")" >&2
            return 1
        fi
        sleep 0.05
    done
    DISPLAY=":$(cat "$1/display")"
    export DISPLAY
}
