# Shared by the installation and package tests: the files an installation
# holds, relative to its prefix, and how a test fails.
# shellcheck shell=sh

dist_expected_files() {
    sort "$(dirname "$0")/dist_files.txt"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# same_lines WHAT EXPECTED ACTUAL: the two files hold the same lines.
same_lines() {
    diff -u "$2" "$3" >&2 || fail "$1 differ (- expected, + actual)"
}

# wait_for_line FILE PATTERN: up to 10 s for a line matching PATTERN.
wait_for_line() {
    tries=0
    until grep -q -- "$2" "$1" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || return 1
        sleep 0.1
    done
}
