#!/usr/bin/env bash
# A match interrupted at a hand-over and resumed from its saved text plays on exactly: for
# every mode and several hand-overs, the event log of `ludo simulate --resume-at N` is byte for
# byte the log of the same seeds played straight through.
set -uo pipefail
ludo="$1"
scratch="$2"
mkdir -p "$scratch"
failed=0
for players in 2 3 4; do
  for mode in friends computer; do
    straight="$scratch/straight-$players-$mode.jsonl"
    "$ludo" simulate --players "$players" --mode "$mode" --matches 20 --seed 5 --jobs 2 --events "$straight" >/dev/null \
      || { echo "FAIL: simulate --players $players --mode $mode failed" >&2; exit 1; }
    for at in 1 3 12 60; do
      resumed="$scratch/resumed-$players-$mode-$at.jsonl"
      "$ludo" simulate --players "$players" --mode "$mode" --matches 20 --seed 5 --jobs 2 --resume-at "$at" \
        --events "$resumed" >/dev/null || { echo "FAIL: --resume-at $at failed" >&2; exit 1; }
      if ! cmp -s "$straight" "$resumed"; then
        echo "FAIL: $players colours, $mode, resumed at hand-over $at: the event log differs" >&2
        cmp "$straight" "$resumed" | head -1 >&2
        failed=1
      fi
    done
  done
done
[[ $failed -eq 0 ]] && echo "every mode resumed at hand-overs 1, 3, 12 and 60 plays the same matches"
exit $failed
