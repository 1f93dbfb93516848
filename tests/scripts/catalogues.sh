#!/usr/bin/env bash
# The catalogues: the template in po/ is the one the code makes now (no text marked in the code
# is missing from it, none is left over), and each language's catalogue is msgfmt --check clean,
# has every text translated and none marked fuzzy.
set -euo pipefail
scratch="$2"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if ! command -v xgettext >/dev/null || ! command -v msgfmt >/dev/null; then
  echo "needs gettext" >&2
  exit 77
fi
mkdir -p "$scratch"
"$root/scripts/po-template" --check "$scratch/ludo.pot"
if ! diff -u "$root/po/ludo.pot" "$scratch/ludo.pot"; then
  echo "po/ludo.pot is not the template the code makes: run scripts/po-template" >&2
  exit 1
fi
failed=0
for po in "$root"/po/*.po; do
  name="$(basename "$po")"
  if ! stats="$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1)"; then
    echo "$name: $stats" >&2
    failed=1
    continue
  fi
  if [[ "$stats" == *fuzzy* || "$stats" == *untranslated* ]]; then
    echo "$name: $stats" >&2
    failed=1
  fi
  # A catalogue made for an older template is one msgmerge would change.
  if ! msgcmp --use-untranslated "$po" "$scratch/ludo.pot" 2>"$scratch/msgcmp"; then
    echo "$name: $(cat "$scratch/msgcmp")" >&2
    failed=1
  fi
done
exit "$failed"
