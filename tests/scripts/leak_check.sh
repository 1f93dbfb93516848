#!/usr/bin/env bash
# The sanitizer build on a real X11 display (Xvfb): the system's D-Bus library keeps a buffer
# to the end, which LeakSanitizer is told to pass over; a leak of a program's own still fails
# it. Nothing to check in a build without the sanitizers.
set -uo pipefail
ludo="$1"
scratch="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if ! ldd "$ludo" | grep -q libasan; then
  echo "not a sanitizer build: nothing to check"
  exit 0
fi
if ! command -v xvfb-run >/dev/null; then
  echo "FAIL: xvfb-run is missing (Debian package xvfb)" >&2
  exit 1
fi
rm -rf "$scratch"
mkdir -p "$scratch"
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# SDL turns SIGTERM into a request to quit, so the game ends as if its window were closed.
xvfb-run -a -s "-screen 0 800x1300x24" env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  timeout -s TERM -k 30 8 "$ludo" --data-dir "$scratch/data" >"$scratch/x11.log" 2>&1
grep -q "LeakSanitizer" "$scratch/x11.log" && fail "a leak is reported under X11: $(cat "$scratch/x11.log")"

# The same options in a program that leaks memory of its own: the leak is found.
cat >"$scratch/leak.cpp" <<'CPP'
#include <cstdlib>
void* kept;
int main() {
  kept = std::malloc(4096);
  kept = nullptr;
  return 0;
}
CPP
c++ -fsanitize=address -g -DLUDO_LSAN_SUPPRESSIONS="\"$here/../../cmake/lsan.supp\"" \
  "$scratch/leak.cpp" "$here/../../cmake/lsan_options.cpp" -o "$scratch/leak" || fail "cannot build the leaking program"
"$scratch/leak" >"$scratch/leak.log" 2>&1 && fail "a leak of the program's own passes"
grep -q "LeakSanitizer: detected memory leaks" "$scratch/leak.log" || fail "the own leak is not reported: $(cat "$scratch/leak.log")"
exit $failed
