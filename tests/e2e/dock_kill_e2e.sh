#!/bin/bash
# kill -9 of the real dock at random moments of a session of item commands
# driven with real input (right click, then the item menu's key for Append,
# Insert or Delete). After each kill quaylet.ini must parse line by line,
# quaylet-profile must read it, and it must hold every command whose
# handler had returned before the kill.
#
# "Returned" is seen from outside: the handlers resize the dock only after
# the list's writes, and what they write after the resize rewrites values
# already written, so a new height at the X server means every change of
# that command is on disk. The one command in flight may be cut between two
# of its writes: each write replaces the whole file, so the file is then the
# state after some prefix of that command's writes, never a torn line.
#
# QUAYLET_KILLS (200) sets the number of kills, QUAYLET_KILL_SEED replays a
# run. Needs $QUAYLET, $QUAYLET_PROFILE and $CLOSE_REQUEST.
. "$(dirname "$0")/x11_session.sh"
start_x 1024x768x24

kills=${QUAYLET_KILLS:-200}
seed=${QUAYLET_KILL_SEED:-$(($$ % 32768))}
RANDOM=$seed
echo "seed $seed, $kills kills"

ini="$QUAYLET_WINDIR/quaylet.ini"
size=50
empty=",-1,,,,,0,1~"
write_ini "[Preferences]" "Double Click On Dock=1" "Keep Dock In Front=0" "Drop Files=1" \
    "Prompt Upon Exiting Windows=1" "Enable Sound Support=1" "Dock Position=0" \
    "Dock Offset=0" "Button Size=$size" "INI Version=4.0" "[Main Dock]" "Number Of Items=3" \
    "Item #1=,-1,/bin/one,,,,0,1~" "Item #2=,-1,/bin/two,,,,0,1~" "Item #3=,-1,/bin/three,,,,0,1~"

# The file as sorted "section<TAB>key=value" lines; fails on any line that
# is neither a section header nor a key with a value, or on a NUL.
dump() {
    tr -d '\0' <"$ini" | cmp -s - "$ini" || return 1
    awk '/^\[[^]]*\]$/ { section = substr($0, 2, length($0) - 2); next }
         /^[^=[][^=]*=/ && section != "" { print section "\t" $0; next }
         { bad = 1; exit 1 } END { exit bad }' "$ini" | LC_ALL=C sort
}
prefs=$(dump | grep '^Preferences')

# The model: the [Main Dock] keys, and the states the file may be in.
declare -A model
load_model() {
    model=()
    while IFS= read -r line; do
        line=${line#Main Dock$'\t'}
        model[${line%%=*}]=${line#*=}
    done < <(printf '%s\n' "$1" | grep $'^Main Dock\t')
}
snapshot() {
    for key in "${!model[@]}"; do
        printf 'Main Dock\t%s=%s\n' "$key" "${model[$key]}"
    done | LC_ALL=C sort
}
put() {
    model[$1]=$2
    [ "$record" = 1 ] && allowed+=("$(snapshot)")
    return 0
}
# Applies command $1 on button $2 to the model, write by write.
apply() {
    local n=${model[Number Of Items]} i
    case $1 in
    a)
        put "Item #$((n + 1))" "$empty"
        put "Number Of Items" $((n + 1)) ;;
    i)
        put "Item #$((n + 1))" "${model[Item #$n]}"
        put "Number Of Items" $((n + 1))
        for ((i = n - 1; i >= $2; i--)); do put "Item #$((i + 1))" "${model[Item #$i]}"; done
        put "Item #$2" "$empty" ;;
    d)
        for ((i = $2; i < n; i++)); do put "Item #$i" "${model[Item #$((i + 1))]}"; done
        put "Number Of Items" $((n - 1)) ;;
    esac
}

# The plan of one round: commands and buttons, kept between 1 and 8 items.
grow=(a i) any=(a i d)
plan() {
    local n=${model[Number Of Items]} j
    ops=() buttons=()
    for ((j = 0; j < 6; j++)); do
        if [ "$n" -le 1 ]; then ops+=("${grow[RANDOM % 2]}")
        elif [ "$n" -ge 8 ]; then ops+=(d)
        else ops+=("${any[RANDOM % 3]}")
        fi
        buttons+=($((RANDOM % n + 1)))
        case ${ops[j]} in a | i) n=$((n + 1)) ;; d) n=$((n - 1)) ;; esac
    done
}

# Plays the plan on the dock; appends the number of each command whose
# new height it saw to $work/done. Stops at once when $work/stop exists.
drive() {
    local n=${model[Number Of Items]} j window="" x y want tries
    until [ -n "$window" ]; do
        [ -e "$work/stop" ] && return
        window=$(xdotool search --onlyvisible --name '^Quaylet$' 2>/dev/null | head -n 1)
    done
    for ((j = 0; j < ${#ops[@]}; j++)); do
        read -r x y _ < <(xwininfo -id "$window" 2>/dev/null |
            awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
        [ -n "$y" ] || return
        xdotool mousemove $((x + size / 2)) $((y + buttons[j] * size + size / 2)) click 3
        # The menu is up once the dock's process shows a second window.
        tries=0
        until [ "$(xdotool search --onlyvisible --pid "$dock" 2>/dev/null | wc -l)" -ge 2 ]; do
            [ -e "$work/stop" ] || [ $((tries += 1)) -gt 100 ] && return
            sleep 0.01
        done
        xdotool key "${ops[j]}"
        case ${ops[j]} in a | i) n=$((n + 1)) ;; d) n=$((n - 1)) ;; esac
        want=$(((n + 1) * size))
        tries=0
        until [ "$(xwininfo -id "$window" 2>/dev/null | awk '/Height:/ {print $NF}')" = "$want" ]; do
            [ -e "$work/stop" ] || [ $((tries += 1)) -gt 100 ] && return
            sleep 0.01
        done
        echo $((j + 1)) >>"$work/done"
    done
}

profile() { "$QUAYLET_PROFILE" get "Main Dock" "$1"; }

commands=0 torn=0
for ((k = 1; k <= kills; k++)); do
    state=$(dump) || fail "kill $((k - 1)) left a malformed file: $(cat -A "$ini")"
    load_model "$state"
    plan
    rm -f "$work/done" "$work/stop"
    "$QUAYLET" >>"$work/dock.log" 2>&1 &
    dock=$!
    drive &
    driver=$!
    # Anywhere from the start-up to about the fourth command.
    ms=$((RANDOM % 1200))
    sleep "$((ms / 1000)).$(printf %03d $((ms % 1000)))"
    kill -9 "$dock" 2>/dev/null || true
    wait "$dock" 2>/dev/null || true
    touch "$work/stop"
    wait "$driver" || true
    done_count=$(tail -n 1 "$work/done" 2>/dev/null || echo 0)
    commands=$((commands + done_count))

    state=$(dump) || fail "kill $k left a malformed file: $(cat -A "$ini")"
    [ "$(printf '%s\n' "$state" | grep '^Preferences')" = "$prefs" ] ||
        fail "kill $k changed [Preferences]: $(cat "$ini")"
    count=$(profile "Number Of Items") || fail "quaylet-profile cannot read the file"
    for ((i = 1; i <= count; i++)); do
        [ "$(profile "Item #$i")" = "$(printf '%s\n' "$state" | sed -n "s/^Main Dock\tItem #$i=//p")" ] ||
            fail "quaylet-profile reads Item #$i otherwise"
    done
    # The allowed states: after the commands seen done, then each prefix of
    # the next command's writes.
    record=0 allowed=()
    for ((j = 0; j < done_count; j++)); do apply "${ops[j]}" "${buttons[j]}"; done
    allowed+=("$(snapshot)")
    record=1
    [ "$done_count" -lt ${#ops[@]} ] && apply "${ops[done_count]}" "${buttons[done_count]}"
    found=0
    for ((j = 0; j < ${#allowed[@]}; j++)); do
        if [ "$(printf '%s\n' "$state" | grep $'^Main Dock\t')" = "${allowed[j]}" ]; then
            found=1
            [ "$j" -gt 0 ] && [ "$j" -lt $((${#allowed[@]} - 1)) ] && torn=$((torn + 1))
            break
        fi
    done
    [ "$found" = 1 ] || fail "kill $k after $done_count commands (${ops[*]} on ${buttons[*]}):
$(cat "$ini")
expected one of:
$(printf '%s\n--\n' "${allowed[@]}")"
done

# The dock still starts on what the last kill left.
start_dock
wait_until sh -c 'xdotool search --onlyvisible --name "^Quaylet\$" | grep -q .' ||
    fail "the dock did not start after the last kill"
close_dock "$(xdotool search --onlyvisible --name '^Quaylet$' | head -n 1)" "$dock"
echo "PASS: $kills kills, $commands commands seen done, $torn kills between two writes of a command"
