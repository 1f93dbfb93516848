#!/usr/bin/env bash
# The simulator holds no more for a hundred million matches than for a few: under an address
# space of 400 MB the largest run it accepts starts and plays on (until stopped here) instead
# of failing to reserve room for every match up front. The sanitizer build needs far more
# address space for itself, so the check is made in the release build only.
set -uo pipefail
ludo="$1"
scratch="$2"
if ldd "$ludo" | grep -q libasan; then
  echo "sanitizer build: the address-space limit would stop the sanitizer itself"
  exit 0
fi
mkdir -p "$scratch"
(
  ulimit -v 400000
  timeout 5 "$ludo" simulate --matches 100000000 --jobs 2 >"$scratch/out.txt" 2>"$scratch/err.txt"
)
code=$?
if [[ $code -ne 124 ]]; then
  echo "FAIL: simulate --matches 100000000 ended with code $code instead of playing on: $(head -c 500 "$scratch/err.txt")" >&2
  exit 1
fi
