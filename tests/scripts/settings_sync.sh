#!/usr/bin/env bash
# Saves that survive a power cut: every file the game replaces in its data folder (the settings,
# the kept match) is a new file flushed before it is renamed over the old one, and the folder is
# flushed after the rename. Watched with strace as the game runs; skipped, with the reason, only
# where this machine does not let strace trace at all.
set -uo pipefail
ludo="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
# strace names a file by its real path: so must the folder given to the game.
scratch="$(cd "$scratch" && pwd -P)" || exit 1
cd "$scratch" || exit 1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# LeakSanitizer cannot run under a tracer; the other checks of a sanitized build still do.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

command -v strace >/dev/null || { echo "FAIL: strace is not installed (scripts/lib.sh installs it)" >&2; exit 1; }
if ! probe="$(strace -f -o /dev/null true 2>&1)"; then
  echo "SKIP: strace cannot trace here (${probe//$'\n'/ }); a container may forbid ptrace" >&2
  exit 77
fi

failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# Runs ludo under strace, the calls that write, flush and rename files written to $1.
traced() {
  local trace="$1"
  shift
  strace -f -y -qq -e trace=openat,open,creat,fsync,fdatasync,rename,renameat,renameat2 -o "$trace" \
    timeout 120 "$ludo" "$@"
}

# The first launch writes the level it starts with; choosing another writes again.
traced menu.trace --data-dir "$scratch/data" --screenshot menu.png --after 0.5 \
  --press "VS Computer Button" --press "Hard Button" || fail "the menu run exits $?"
grep -qx "AILevel=hard" "$scratch/data/settings.txt" || fail "the level chosen was not saved"
# A match against the computer is kept at every hand-over of the dice.
traced match.trace --players 2 --mode computer --seed 5 --autoplay --data-dir "$scratch/data" \
  --screenshot match.png --after 20 || fail "the match run exits $?"

# Every rename into the data folder must come after a flush of the file renamed and be followed
# by a flush of the folder before anything else is written there.
check() {
  python3 - "$1" "$scratch/data" "$2" <<'EOF'
import re, sys

trace, folder, name = sys.argv[1], sys.argv[2], sys.argv[3]
problems, synced, renamed = [], set(), 0
pending = None  # a rename whose folder flush has not been seen yet
for number, line in enumerate(open(trace), 1):
    call = re.match(r"\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+)", line)
    if not call or call.group(3).startswith("-"):
        continue
    what, args = call.group(1), call.group(2)
    if what in ("fsync", "fdatasync"):
        path = re.match(r"\d+<(.*)>", args)
        path = path.group(1) if path else ""
        if path == folder:
            pending = None
        else:
            synced.add(path)
    elif what.startswith("rename"):
        paths = re.findall(r'"((?:[^"\\]|\\.)*)"', args)
        if len(paths) != 2 or not paths[1].startswith(folder + "/"):
            continue
        source, target = paths
        if pending:
            problems.append(f"line {number}: renamed before the folder was flushed after {pending}")
        if source not in synced:
            problems.append(f"line {number}: {source} renamed without a flush before")
        pending = f"the rename of line {number}"
        renamed += target == folder + "/" + name
    elif what.startswith("open") or what == "creat":
        path = re.search(r'"((?:[^"\\]|\\.)*)"', args)
        if pending and path and path.group(1).startswith(folder + "/"):
            problems.append(f"line {number}: {path.group(1)} opened before the folder was flushed after {pending}")
            pending = None
if pending:
    problems.append(f"the folder was never flushed after {pending}")
if renamed == 0:
    problems.append(f"no save of {name} was seen")
for p in problems:
    print(f"{trace}: {p}")
sys.exit(1 if problems else 0)
EOF
}
check menu.trace settings.txt || fail "a save of the settings is not flushed in order"
check match.trace match.txt || fail "a save of the kept match is not flushed in order"
exit $failed
