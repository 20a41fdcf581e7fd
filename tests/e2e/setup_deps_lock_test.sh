#!/bin/sh
# tools/setup-deps.sh beside another program that holds the package
# manager's locks, as the daily unattended upgrade does: it waits for a
# lock let go after a few seconds and installs, and it gives up with a clear
# message on a lock kept past its wait. The real apt-get runs; a stand-in
# dpkg-query reports one installed package (procps) as missing, so apt-get
# has something to do and changes nothing. Root only (the package test's
# lock keeps other installs away meanwhile).
#   setup_deps_lock_test.sh SOURCE_DIR
set -eu
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root"; exit 77; }
source_dir=$1
tmp=$(mktemp -d)
holder=""
cleanup() {
    [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$tmp/out" ] && sed 's/^/setup-deps: /' "$tmp/out" >&2
    exit 1
}

mkdir "$tmp/bin"
cat >"$tmp/bin/dpkg-query" <<'EOF'
#!/bin/sh
for last; do :; done
[ "$last" = procps ] || printf 'install ok installed'
EOF
chmod +x "$tmp/bin/dpkg-query"

# hold_lock SECONDS FILE: takes FILE's lock as apt and dpkg do (fcntl), in
# the background, and returns once it is held.
hold_lock() {
    python3 -c '
import fcntl, os, sys, time
fd = os.open(sys.argv[2], os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(float(sys.argv[1]))' "$1" "$2" >"$tmp/held" &
    holder=$!
    tries=0
    until grep -q held "$tmp/held"; do
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || fail "could not take $2"
        sleep 0.05
    done
}

setup_deps() {
    PATH="$tmp/bin:$PATH" "$@" sh "$source_dir/tools/setup-deps.sh" --tests >"$tmp/out" 2>&1
}

# The lists' lock (apt-get update) and dpkg's (apt-get install), each let
# go after 4 s: the set-up says it waits, then installs.
for lock in /var/lib/apt/lists/lock /var/lib/dpkg/lock-frontend; do
    hold_lock 4 "$lock"
    setup_deps env || fail "$lock held for 4 s: the set-up failed"
    wait "$holder" || true
    holder=""
    grep -q "^Waiting up to 600 s for the package manager's lock, held by process [0-9]* (python3)" \
        "$tmp/out" || fail "$lock held: no word of the wait"
done

# A lock kept past the wait: the set-up fails and says why.
hold_lock 30 /var/lib/apt/lists/lock
started=$(date +%s)
! setup_deps env QUAYLET_APT_WAIT=3 || fail "a lock kept for 30 s: the set-up succeeded"
[ $(($(date +%s) - started)) -lt 20 ] || fail "the set-up waited past its 3 s"
grep -q "^The package manager stayed locked for 3 s, by process [0-9]* (python3); nothing was installed" \
    "$tmp/out" || fail "a lock kept: the message does not say so"
echo PASS
