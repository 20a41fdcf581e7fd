#!/bin/sh
# `make bench`: every benchmark in full, one after the other, each printing
# its rows of figures and ratios against its peer.
set -eu
build=$1
echo "machine: $(uname -m), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
for b in "$build"/tests/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== ${b##*/}"
    "$b"
done
