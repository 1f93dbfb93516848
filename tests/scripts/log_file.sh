#!/usr/bin/env bash
# The log of a windowed run: every line in ludo.log in the data folder, the run before kept as
# ludo.log.1; the terminal hears the game's own lines only with --verbose.
set -uo pipefail
ludo="$1"
scratch="$2"
mkdir -p "$scratch"
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
data="$scratch/data"
rm -rf "$data"

play() {
  timeout --preserve-status -s TERM 3 "$ludo" --players 2 --mode computer --autoplay --seed 5 --data-dir "$data" "$@"
}

play 2>"$scratch/quiet.log" || fail "the quiet run exits $?"
grep -q "Game Start" "$data/ludo.log" || fail "ludo.log does not hold the match's lines"
! grep -q "Game Start" "$scratch/quiet.log" || fail "without --verbose the game's lines reach the terminal"

play --verbose 2>"$scratch/verbose.log" || fail "the verbose run exits $?"
grep -q "Game Start" "$scratch/verbose.log" || fail "with --verbose the game's lines do not reach the terminal"
grep -q "Game Start" "$data/ludo.log.1" || fail "the run before is not kept as ludo.log.1"

exit $failed
