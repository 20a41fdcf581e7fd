#!/bin/sh
# `make bench`: every benchmark in full, one after the other, each showing
# its own output; then one table of all their rows, gathered from the
# BENCH lines each prints (bench_line.h), with the machine they ran on.
# A benchmark that fails is named at the end and makes the run fail.
set -eu
build=$1
rows=$(mktemp)
out=$(mktemp)
trap 'rm -f "$rows" "$out"' EXIT
failed=
load=$(cut -d' ' -f1-3 /proc/loadavg)
for b in "$build"/tests/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    echo "== ${b##*/}"
    status=0
    "$b" >"$out" || status=$?
    grep -v '^BENCH	' "$out" || true
    grep '^BENCH	' "$out" >>"$rows" || true
    [ "$status" -eq 0 ] || failed="$failed ${b##*/}"
done

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')
echo
echo "== all benchmarks, one run"
echo "machine: $(uname -m), $(nproc) cores, ${cpu:-unknown CPU}; load average ${load} at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end"
echo "ratio = ours / peer: below 1 ours is faster or smaller"
awk -F'\t' '
    BEGIN { printf "%-50s %12s %-4s  %-28s %12s %-4s %10s\n", "figure", "ours", "", "peer", "peer", "", "ratio" }
    { printf "%-50s %12.2f %-4s  %-28s %12.2f %-4s %10.4g\n", $2, $3, $4, $5, $6, $4, $7 }
' "$rows"
if [ -n "$failed" ]; then
    echo "failed:$failed" >&2
    exit 1
fi
