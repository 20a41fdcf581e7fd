# Sourced by the shell tests that run a table of checks: check NAME EXPECTED
# ACTUAL notes a pass or prints the failure, and checks_end prints the
# count and fails when any check failed.
# shellcheck shell=sh
failures=0
passes=0

check() { # NAME EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then
        passes=$((passes + 1))
    else
        failures=$((failures + 1))
        printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
    fi
}

checks_end() {
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}
