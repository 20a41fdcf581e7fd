#!/bin/sh
# Runs every fuzz target of a fuzz build for SECONDS each, starting from its
# committed seeds. New inputs go to the build tree, never the source tree.
# Usage: tests/fuzz/run.sh BUILD_DIR SECONDS
set -eu
build=$1
seconds=$2
src=$(cd "$(dirname "$0")" && pwd)
status=0
for target in "$build"/tests/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=${target##*/fuzz_}
    work="$build/corpus/$name"
    mkdir -p "$work"
    seeds="$src/corpus/$name"
    [ -d "$seeds" ] || seeds=""
    echo "fuzz_$name: ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=0 -artifact_prefix="$build/crash-$name-" "$work" $seeds \
        >"$build/fuzz_$name.log" 2>&1; then
        echo "fuzz_$name FAILED, see $build/fuzz_$name.log"
        tail -40 "$build/fuzz_$name.log"
        status=1
    fi
done
exit $status
