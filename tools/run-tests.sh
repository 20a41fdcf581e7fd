#!/bin/sh
# `make test` after the checks: every test, JOBS at a time, in this order,
# with the time each step took and every failure named at the end.
#   1. the gcc tree (build/) with its tests
#   2. its unit and gui tests, then its end-to-end tests with each
#      benchmark once in smoke mode; meanwhile the clang tree (build-clang/:
#      AddressSanitizer, UBSan, the fuzz targets) is built at the lowest
#      priority, on what the tests leave of the processor, its output in
#      build-clang/build.log
#   3. the clang tree's unit and gui tests
#   4. every fuzz target for FUZZ_SECONDS, JOBS side by side
# Usage: tools/run-tests.sh JOBS FUZZ_SECONDS
set -u
cd "$(dirname "$0")/.."
jobs=$1
fuzz_seconds=$2
make=${MAKE:-make}
times=$(mktemp)
clang_status=$(mktemp)
clang_build=""
trap 'rm -f "$times" "$clang_status"; [ -z "$clang_build" ] || kill "$clang_build" 2>/dev/null' EXIT
failed=""
began=$(date +%s)

# step NAME COMMAND...: runs COMMAND and notes its time; a failure is noted
# and the steps go on.
step() {
    name=$1
    shift
    echo "== $name"
    started=$(date +%s)
    status=0
    "$@" || status=$?
    seconds=$(($(date +%s) - started))
    result=ok
    [ "$status" -eq 0 ] || { result=FAILED; failed="$failed
  $name"; }
    printf '%-44s %5d s  %s\n' "$name" "$seconds" "$result" >>"$times"
}

ctest_label() {
    ctest --test-dir "$1" -L "$2" --output-on-failure -j "$jobs"
}

step "gcc tree: build" "$make" --no-print-directory build-tests JOBS="$jobs"
if grep -q FAILED "$times"; then
    cat "$times"
    exit 1
fi

mkdir -p build-clang
(
    nice -n 19 "$make" --no-print-directory build-clang JOBS="$jobs" >build-clang/build.log 2>&1
    echo $? >"$clang_status"
) &
clang_build=$!

step "gcc tree: unit and gui tests" ctest_label build 'unit|gui'
step "gcc tree: end-to-end tests and benchmarks" ctest_label build 'e2e|bench'

echo "== clang tree: build (started beside the tests)"
started=$(date +%s)
wait "$clang_build"
clang_build=""
printf '%-44s %5d s  %s\n' "clang tree: rest of the build after the tests" \
    $(($(date +%s) - started)) "$(grep -qx 0 "$clang_status" && echo ok || echo FAILED)" >>"$times"
if grep -qx 0 "$clang_status"; then
    step "clang tree: unit and gui tests" ctest_label build-clang 'unit|gui'
    step "clang tree: fuzzing, ${fuzz_seconds} s a target" \
        tests/fuzz/run.sh build-clang "$fuzz_seconds" "$jobs"
else
    tail -40 build-clang/build.log
    failed="$failed
  clang tree: build (build-clang/build.log)"
fi

echo
echo "== make test: $(($(date +%s) - began)) s in all, $jobs at a time"
cat "$times"
if [ -n "$failed" ]; then
    echo "failed:$failed" >&2
    exit 1
fi
