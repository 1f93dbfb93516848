#!/usr/bin/env bash
# Draws the menu and a four-colour board mid-match with `ludo --screenshot` under SDL's
# dummy video driver, and checks the pictures: their size, the four yard colours in their
# corners and their greyscale levels apart, the frame of the colour to play, and a die drawn on
# one of the dice pads.
set -euo pipefail
ludo="$1"
scratch="$2"
check="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/png_check.py"
mkdir -p "$scratch"
cd "$scratch"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
rm -f menu.png board.png

"$ludo" --screenshot menu.png --after 1 --data-dir "$scratch/data"
# The menu: its background, the title drawn in text, the light mode panel.
python3 "$check" menu.png size 720 1280 near 10 10 24 36 56 8 varied 200 140 320 120 20 near 100 690 40 56 88 8

"$ludo" --players 4 --mode computer --seed 3 --autoplay --screenshot board.png --after 20 --data-dir "$scratch/data"
# Yards: red bottom-left, blue top-left, green top-right, yellow bottom-right, sampled in the
# coloured band that no token, frame or screen covers while nobody has finished; their greyscale
# levels stay apart. The white turn frame lies inside one yard, and a die is drawn on a pad.
python3 "$check" board.png size 720 1280 \
  near 85 915 226 40 40 30 \
  near 85 365 26 62 176 30 \
  near 635 365 52 190 90 30 \
  near 635 915 250 204 36 30 \
  lumaapart 20 85 915 85 365 635 365 635 915 \
  anynear 255 255 255 40 67 820 67 460 653 460 653 820 \
  anyvaried 90 90 12 110 1050 110 230 610 230 610 1050 \
  varied 300 580 120 120 40

# A font that cannot be had is one line in the log, and the game goes on with the default font.
for font in "$scratch/no-such-font.ttf" "$scratch/menu.png"; do
  "$ludo" --font "$font" --screenshot font.png --after 1 --data-dir "$scratch/data" 2>font.log
  [[ "$(grep -c "$font" font.log)" -eq 1 ]] || { echo "FAIL: --font $font is not reported once: $(cat font.log)" >&2; exit 1; }
  python3 "$check" font.png varied 200 140 320 120 20
done
# --font names the font even where LUDO_FONT names another; LUDO_FONT alone is taken.
LUDO_FONT="$scratch/env-font.ttf" "$ludo" --font "$scratch/option-font.ttf" --screenshot font.png --after 1 \
  --data-dir "$scratch/data" 2>font.log
if ! grep -q "option-font.ttf" font.log || grep -q "env-font.ttf" font.log; then
  echo "FAIL: LUDO_FONT is taken over --font: $(cat font.log)" >&2
  exit 1
fi
LUDO_FONT="$scratch/env-font.ttf" "$ludo" --screenshot font.png --after 1 --data-dir "$scratch/data" 2>font.log
grep -q "env-font.ttf" font.log || { echo "FAIL: LUDO_FONT is not taken: $(cat font.log)" >&2; exit 1; }
echo "screenshots checked: $scratch/menu.png $scratch/board.png"
