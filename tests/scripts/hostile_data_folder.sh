#!/usr/bin/env bash
# What a hostile or broken data folder and environment do to the desktop game: the game always
# starts and never loses a player's level or last log, and each problem is one clear line.
set -uo pipefail
ludo="$(realpath "$1")"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset LUDO_FONT

# A windowed run of three seconds, ended as a desktop ends it; its status, its terminal in $1.err.
window() {
  local name="$1"
  shift
  timeout --preserve-status -s TERM 3 "$ludo" "$@" 2>"$scratch/$name.err"
}

# A named pipe where the log goes: opening it for writing would wait for a reader for ever.
data="$scratch/pipe"
mkdir -p "$data"
mkfifo "$data/ludo.log"
window pipe --data-dir "$data" || fail "with a pipe for its log the game exits $? (held before its window?)"
grep -q "^.*No log file: $data/ludo.log cannot be written" "$scratch/pipe.err" ||
  fail "a pipe for its log is not said: $(cat "$scratch/pipe.err")"
[[ -p "$data/ludo.log" ]] || fail "the pipe was replaced"

# The last run's log cannot move aside (ludo.log.1 is a folder): it is added to, never emptied.
data="$scratch/rotation"
mkdir -p "$data/ludo.log.1/in the way"
echo "the last run's line" >"$data/ludo.log"
window rotation --players 2 --mode computer --autoplay --seed 5 --data-dir "$data" || fail "the rotation run exits $?"
head -n 1 "$data/ludo.log" | grep -q "^the last run's line$" || fail "the last run's log was emptied"
grep -q "Game Start" "$data/ludo.log" || fail "this run's lines are not kept after the last run's"

# Settings files an editor or a crash left: the level a player chose is the one played. A
# match started from the command line keeps its level in match.txt.
settings_cases=(
  "a later line that is no level|AILevel=hard\nAILevel=bogus\n|hard|damaged at line 2"
  "a later line torn by a crash|AILevel=hard\nAILevel=m|hard|damaged at line 2"
  "two byte-order marks|\xEF\xBB\xBF\xEF\xBB\xBFAILevel=hard\n|hard|"
  "the sound switch's line beside the level|AILevel=hard\nSound=off\n|hard|"
  "a sound switch's line of a later copy|Sound=muted\nAILevel=hard\n|hard|"
)
for entry in "${settings_cases[@]}"; do
  IFS='|' read -r name content level said <<<"$entry"
  data="$scratch/settings-${name// /-}"
  mkdir -p "$data"
  printf "$content" >"$data/settings.txt"
  "$ludo" --players 2 --mode computer --autoplay --seed 3 --screenshot "$scratch/shot.png" --after 8 --data-dir "$data" \
    2>"$scratch/settings.err" || fail "$name: the run exits $?"
  grep -qx "level=$level" "$data/match.txt" || fail "$name: the match is not played at $level: $(grep level "$data/match.txt")"
  if [[ -n "$said" ]]; then
    grep -q "$said" "$scratch/settings.err" || fail "$name: not said ($said): $(cat "$scratch/settings.err")"
  else
    [[ ! -s "$scratch/settings.err" ]] || fail "$name: a problem said: $(cat "$scratch/settings.err")"
  fi
done

# The menu applies the stored level at each start and writes nothing when it is the same.
data="$scratch/unchanged"
mkdir -p "$data"
printf 'AILevel=medium\n' >"$data/settings.txt"
before="$(stat -c %i "$data/settings.txt")"
window unchanged --data-dir "$data" || fail "the menu run exits $?"
[[ "$(stat -c %i "$data/settings.txt")" == "$before" ]] || fail "settings.txt was written again at the menu's start"

# A relative XDG_DATA_HOME is to be ignored: the settings go to ~/.local/share, never into a
# folder of that name wherever the game was started.
mkdir -p "$scratch/home" "$scratch/started-here"
(cd "$scratch/started-here" && HOME="$scratch/home" XDG_DATA_HOME=relative window relative) ||
  fail "the run with a relative XDG_DATA_HOME exits $?"
[[ ! -e "$scratch/started-here/relative" ]] || fail "the settings went under the folder the game was started in"
[[ -f "$scratch/home/.local/share/LudoClassic/Ludo/settings.txt" ]] || fail "the settings are not in ~/.local/share"

# No thread can be had (a user at the limit of processes): the sound clips are made on the main
# thread and the game starts. The limit only holds for a user other than root.
if [[ "$(id -u)" -eq 0 ]]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  as_user=()
fi
data="$scratch/no-thread"
mkdir -p "$data"
chmod 0777 "$scratch" "$data"
# The leak checker stops the world with a thread of its own at exit.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  timeout --preserve-status -s TERM 3 "${as_user[@]}" prlimit --nproc=1 -- "$ludo" --data-dir "$data" \
  2>"$scratch/no-thread.err"
code=$?
[[ $code -eq 0 ]] || fail "without threads the game exits $code: $(cat "$scratch/no-thread.err")"
grep -q "No thread for the sound clips" "$scratch/no-thread.err" ||
  fail "the missing thread is not said: $(cat "$scratch/no-thread.err")"

exit $failed
