#!/usr/bin/env bash
# The page's fonts, cut down as the browser build cuts them, hold every character the game lists
# as drawn (the turn label's arrows among them) and printable ASCII, in both faces. That the
# game's texts use no other character is checked by the board's own tests.
set -euo pipefail
scratch="$2"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if ! /usr/bin/python3 -c "import fontTools" 2>/dev/null || [[ ! -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ]]; then
  echo "needs python3-fonttools and fonts-dejavu-core" >&2
  exit 77
fi
mkdir -p "$scratch"
# shellcheck source=/dev/null
source "$root/scripts/lib.sh"
# shellcheck source=/dev/null
source "$root/scripts/web-deps.sh"
web_fonts "$scratch/languages"
/usr/bin/python3 - "$root/src" "$scratch/languages/fonts/carried/dejavu" <<'PY'
import pathlib, re, sys
from fontTools.ttLib import TTFont
header = (pathlib.Path(sys.argv[1]) / "scenes" / "scene_assets.h").read_text(encoding="utf-8")
listed = re.search(r'kDrawnCharacters\s*=\s*"([^"]*)"', header).group(1)
listed = re.sub(r"\\u([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), listed)
wanted = {chr(c) for c in range(0x20, 0x7F)} | set(listed)
assert "\u25C0" in wanted and "\u25B6" in wanted, "the turn label's arrows are not listed"
failed = False
for face in ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"):
    cmap = TTFont(str(pathlib.Path(sys.argv[2]) / face)).getBestCmap()
    missing = sorted(c for c in wanted if ord(c) not in cmap)
    if missing:
        failed = True
        print(f"FAIL: {face} lacks " + ", ".join(f"U+{ord(c):04X}" for c in missing), file=sys.stderr)
sys.exit(1 if failed else 0)
PY
echo "web fonts hold every listed character: $scratch/languages/fonts/carried/dejavu"
