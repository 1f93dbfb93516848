#!/usr/bin/env bash
# Peak resident size of `ludo simulate` at 1,000 and 200,000 matches (GNU time -v): the two
# should be within a megabyte or so, since no match is kept once it has been counted.
# Usage: bench/simulator_memory.sh path/to/ludo [jobs]
set -euo pipefail
ludo="$1"
jobs="${2:-$(nproc)}"
for matches in 1000 200000; do
  peak="$(/usr/bin/time -v "$ludo" simulate --players 2 --matches "$matches" --jobs "$jobs" 2>&1 >/dev/null |
    sed -n 's/.*Maximum resident set size (kbytes): //p')"
  printf 'simulate --players 2 --matches %-7s --jobs %s: peak resident %s KiB\n' "$matches" "$jobs" "$peak"
done
