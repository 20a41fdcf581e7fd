#!/bin/sh
# Named as the shell in system.ini, the dock starts win.ini's load programs
# and then its run programs, left to right, before it shows.
. "$(dirname "$0")/x11_session.sh"
start_x

log="$work/started"
for name in first second third; do
    printf '#!/bin/sh\necho "$$ %s" >>"%s"\n' "$name" "$log" >"$work/$name"
    chmod +x "$work/$name"
done
printf '[boot]\nshell=C:\\WINDOWS\\QUAYLET.EXE\n' >"$QUAYLET_WINDIR/system.ini"
printf '[windows]\nload=%s %s\nrun=%s\n' "$work/first" "$work/second" "$work/third" \
    >"$QUAYLET_WINDIR/win.ini"

start_dock
wait_for_dock
wait_until sh -c "[ \$(wc -l <'$log') -ge 3 ]" || fail "not every program started: $(cat "$log")"
# Process ids grow in the order the programs were started.
order=$(sort -n "$log" | awk '{print $2}' | tr '\n' ' ')
[ "$order" = "first second third " ] || fail "started in the order $order"
echo "PASS"
