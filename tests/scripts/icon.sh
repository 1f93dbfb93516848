#!/usr/bin/env bash
# `ludo icon SIZE FILE.png`: the icon at the sizes asked for, drawn without a display, with
# its corners cut away and the board, a red token and a die where the layout puts them; a bad
# size or an unwritable file is named and ends with a non-zero exit code.
set -uo pipefail
ludo="$1"
scratch="$2"
check="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/png_check.py"
mkdir -p "$scratch"
cd "$scratch" || exit 1
rm -f ./*.png
unset DISPLAY WAYLAND_DISPLAY
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# At 100 pixels one pixel is one unit of the layout.
"$ludo" icon 100 layout.png || fail "ludo icon 100 exits $?"
python3 "$check" layout.png size 100 100 \
  alpha 0 0 0 0 alpha 99 99 0 0 alpha 50 50 255 0 alpha 50 1 0 0 alpha 50 6 255 0 \
  near 15 50 229 57 53 30 \
  near 77 70 255 255 255 10 \
  near 68 68 38 50 78 60 \
  near 42 64 226 40 40 40 \
  varied 60 10 30 30 20 || fail "the 100 px icon is not drawn as laid out"

for size in 16 48 512; do
  "$ludo" icon "$size" "icon-$size.png" || fail "ludo icon $size exits $?"
  python3 "$check" "icon-$size.png" size "$size" "$size" alpha 0 0 0 0 || fail "icon-$size.png"
done

# Each bad command line, its exit code and a word its message must name.
mkdir -p folder
bad=(
  "icon|2|SIZE"
  "icon 15 small.png|2|SIZE"
  "icon big big.png|2|SIZE"
  "icon 64|2|FILE.png"
  "icon 64 $scratch/no-such-folder/icon.png|1|$scratch/no-such-folder/icon.png"
  "icon 64 folder|1|folder"
)
for entry in "${bad[@]}"; do
  IFS='|' read -r args code word <<<"$entry"
  # shellcheck disable=SC2086
  err="$("$ludo" $args 2>&1 >/dev/null)"
  got=$?
  [[ $got -eq $code ]] || fail "'ludo $args' exits $got, not $code"
  grep -q -- "$word" <<<"$err" || fail "'ludo $args': the message does not name $word: $err"
done
[[ ! -e small.png && ! -e big.png ]] || fail "a bad size still wrote a file"

exit $failed
