#!/usr/bin/env bash
# Draws the menu and a four-colour board mid-match with `ludo --screenshot` under SDL's
# dummy video driver, and checks the pictures: their size, the four yard colours in their
# corners, the gold frame of the colour to play, and a die drawn on one of the dice pads.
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
# coloured band that no token, frame or screen covers while nobody has finished.
python3 "$check" board.png size 720 1280 \
  near 75 925 229 57 53 30 \
  near 75 355 30 136 229 30 \
  near 645 355 46 160 67 30 \
  near 645 925 250 190 20 30 \
  anynear 255 196 0 40 53 820 53 460 667 460 667 820 \
  anyvaried 50 50 12 120 1010 120 270 600 270 600 1010 \
  varied 300 580 120 120 40

# A font that cannot be had is one line in the log, and the game goes on with the default font.
for font in "$scratch/no-such-font.ttf" "$scratch/menu.png"; do
  "$ludo" --font "$font" --screenshot font.png --after 1 --data-dir "$scratch/data" 2>font.log
  [[ "$(grep -c "$font" font.log)" -eq 1 ]] || { echo "FAIL: --font $font is not reported once: $(cat font.log)" >&2; exit 1; }
  python3 "$check" font.png varied 200 140 320 120 20
done
echo "screenshots checked: $scratch/menu.png $scratch/board.png"
