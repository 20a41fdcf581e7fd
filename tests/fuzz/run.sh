#!/bin/sh
# Runs every fuzz target of a build for SECONDS each, starting from its
# committed seeds, JOBS targets side by side (default 1). New inputs go to
# the build tree, never the source tree; a target that fails is named with
# the end of its log.
# Usage: tests/fuzz/run.sh BUILD_DIR SECONDS [JOBS]
set -eu
build=$1
seconds=$2
jobs=${3:-1}
src=$(cd "$(dirname "$0")" && pwd)

# One target: fuzz_one TARGET
if [ "$build" = --one ]; then
    target=$3
    build=${target%/tests/fuzz/*}
    name=${target##*/fuzz_}
    work="$build/corpus/$name"
    mkdir -p "$work"
    seeds="$src/corpus/$name"
    [ -d "$seeds" ] || seeds=""
    echo "fuzz_$name: ${seconds}s"
    # shellcheck disable=SC2086
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=0 -artifact_prefix="$build/crash-$name-" "$work" $seeds \
        >"$build/fuzz_$name.log" 2>&1; then
        echo "fuzz_$name FAILED, see $build/fuzz_$name.log"
        tail -40 "$build/fuzz_$name.log"
        exit 1
    fi
    exit 0
fi

targets=$(find "$build/tests/fuzz" -maxdepth 1 -name 'fuzz_*' -type f -perm -u+x | sort)
[ -n "$targets" ] || { echo "no fuzz targets in $build/tests/fuzz" >&2; exit 1; }
# xargs runs JOBS at a time and fails when any of them failed.
printf '%s\n' $targets | xargs -P "$jobs" -I '{}' sh "$0" --one "$seconds" '{}'
