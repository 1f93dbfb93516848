#!/usr/bin/env bash
# Sound through the real program: with SDL's disk driver the rolls of a self-playing match are
# mixed into the output file; with an audio driver that cannot start, the game logs one line and
# plays on silently.
set -uo pipefail
ludo="$1"
scratch="$2"
mkdir -p "$scratch"
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
export SDL_VIDEODRIVER=dummy

out="$scratch/disk-audio.raw"
rm -f "$out"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out" timeout --preserve-status -s TERM 4 \
  "$ludo" --players 2 --mode friends --autoplay --seed 5 --data-dir "$scratch/data" 2>"$scratch/disk.log"
code=$?
[[ $code -eq 0 ]] || fail "with the disk driver ludo exits $code; log: $(cat "$scratch/disk.log")"
loud="$(python3 - "$out" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
samples = struct.unpack(f"<{len(data) // 2}h", data[: len(data) // 2 * 2])
print(sum(1 for s in samples if abs(s) > 1000))
PY
)"
[[ "${loud:-0}" -gt 2000 ]] || fail "the disk output holds ${loud:-no} loud samples: the rolls were not heard"

SDL_AUDIODRIVER=no-such-driver timeout --preserve-status -s TERM 3 \
  "$ludo" --players 4 --mode computer --autoplay --seed 5 --data-dir "$scratch/data" 2>"$scratch/silent.log"
code=$?
[[ $code -eq 0 ]] || fail "without audio ludo exits $code instead of playing on; log: $(cat "$scratch/silent.log")"
lines="$(grep -c "plays silently" "$scratch/silent.log")"
[[ "$lines" -eq 1 ]] || fail "without audio the log says so $lines times, not once"
grep -q "Game Start" "$scratch/data/ludo.log" || fail "without audio the match did not start"

exit $failed
