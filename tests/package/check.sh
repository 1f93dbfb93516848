#!/usr/bin/env bash
# Checks what the game installs, from a built release tree and the Debian package made of it:
# the files staged with DESTDIR validate and the staged program runs; lintian finds no error in
# the package; and where commands can run as root, apt-get installs and removes the package,
# leaving a player's settings alone.
# Usage: check.sh BUILD_DIR PACKAGE.deb SCRATCH_DIR
set -uo pipefail
build="$1"
deb="$(realpath "$2")"
scratch="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
png_check="$here/../scripts/png_check.py"
source "$here/../../scripts/lib.sh"
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
rm -rf "$scratch"
mkdir -p "$scratch"
stage="$scratch/stage"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install into $stage"
ludo="$stage/usr/bin/ludo"
share="$stage/usr/share"

desktop=("$share"/applications/*.desktop)
desktop-file-validate "${desktop[@]}" || fail "desktop-file-validate ${desktop[*]}"
grep -qx "Exec=ludo" "${desktop[@]}" || fail "the desktop entry does not start plain ludo"
grep -qx "Categories=Game;BoardGame;" "${desktop[@]}" || fail "the desktop entry is not in Game;BoardGame;"
appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml || fail "appstreamcli validate"

for size in 48 64 128 256 512; do
  icon="$share/icons/hicolor/${size}x${size}/apps/ludo.png"
  python3 "$png_check" "$icon" size "$size" "$size" || fail "$icon"
done

page="$share/man/man6/ludo.6.gz"
warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
[[ -z "$warnings" ]] || fail "man -l $page warns: $warnings"
# The page tells every option that --help and simulate --help tell.
text="$(LC_ALL=C MANWIDTH=200 man -l "$page" 2>/dev/null)"
for option in $({ "$ludo" --help && "$ludo" simulate --help; } | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "$option" <<<"$text" || fail "the manual page does not tell $option"
done

# The staged program runs from where it lies and carries the package's version.
version="$(dpkg-deb -f "$deb" Version)"
[[ "$("$ludo" --version)" == "ludo $version" ]] || fail "staged ludo --version is not 'ludo $version'"
"$ludo" --screenshot "$scratch/board.png" --after 1 --data-dir "$scratch/data" || fail "staged ludo --screenshot"
python3 "$png_check" "$scratch/board.png" size 720 1280 varied 200 140 320 120 20 || fail "staged screenshot"

lintian --fail-on error "$deb" || fail "lintian reports an error in $deb"

# Installing into this machine is for CI's throwaway machines, or when asked for.
if [[ "${CI:-}" == "true" || "${LUDO_INSTALL_TEST:-}" == "1" ]] && ludo_can_be_root; then
  installed() { [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' ludo 2>/dev/null)" == ii* ]]; }
  if installed; then
    fail "a ludo package is installed already: not touching it"
  else
    settings="$scratch/home/.local/share/LudoClassic/Ludo/settings.txt"
    mkdir -p "$(dirname "$settings")"
    printf 'AILevel=hard\n' >"$settings"
    ludo_as_root apt-get -o DPkg::Lock::Timeout=300 install -y --no-install-recommends "$deb" >/dev/null \
      || fail "apt-get install $deb"
    mapfile -t files < <(dpkg-query -L ludo | while read -r f; do [[ -f "$f" ]] && echo "$f"; done)
    # A player's PATH on Debian, where the desktop entry finds the game.
    HOME="$scratch/home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games ludo --version >/dev/null || fail "the installed ludo is not on a player's PATH"
    HOME="$scratch/home" /usr/games/ludo --screenshot "$scratch/installed.png" --after 1 || fail "installed ludo --screenshot"
    ludo_as_root apt-get -o DPkg::Lock::Timeout=300 purge -y ludo >/dev/null || fail "apt-get purge ludo"
    ! dpkg-query -W ludo >/dev/null 2>&1 || fail "dpkg still knows ludo after purge"
    for f in "${files[@]}"; do [[ ! -e "$f" ]] || fail "$f is left after purge"; done
    [[ "$(cat "$settings")" == "AILevel=hard" ]] || fail "removing the package touched the player's settings"
  fi
fi
exit $failed
