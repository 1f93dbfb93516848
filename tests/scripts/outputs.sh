#!/usr/bin/env bash
# What the program writes (a screenshot, the icon, the simulator's summary and event log, the help) onto a
# device that takes nothing or a disk that fills up: the file and the reason are named, the exit
# code is not 0, and no half-written file is left behind.
set -uo pipefail
ludo="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# Runs the command with standard error in err.txt and checks its exit code and message.
expect_failure() {
  local mentions="$1"
  shift
  "$@" 2>err.txt
  local code=$?
  [[ $code -ne 0 ]] || fail "'$*' exits 0"
  grep -qF -- "$mentions" err.txt || fail "'$*' does not say \"$mentions\": $(cat err.txt)"
}

# A disk with 16 KiB left: the file-size limit refuses the rest of a write, as a full disk does.
on_full_disk() {
  (
    trap '' XFSZ
    ulimit -f 16
    exec "$@"
  )
}

expect_failure "cannot write /dev/full: No space left on device" \
  "$ludo" --screenshot /dev/full --after 1 --data-dir data
expect_failure "cannot write shot.png" on_full_disk "$ludo" --screenshot shot.png --after 1 --data-dir data
[[ ! -e shot.png ]] || fail "a half-written screenshot is left: $(stat -c %s shot.png) bytes"

expect_failure "cannot write /dev/full: No space left on device" "$ludo" icon 256 /dev/full
expect_failure "cannot write icon.png" on_full_disk "$ludo" icon 512 icon.png
[[ ! -e icon.png ]] || fail "a half-written icon is left"

expect_failure "cannot write events.jsonl" on_full_disk "$ludo" simulate --matches 20 --events events.jsonl
[[ ! -e events.jsonl ]] || fail "a half-written event log is left"
expect_failure "cannot write /dev/full: No space left on device" "$ludo" simulate --matches 2 --events /dev/full

expect_failure "cannot write to standard output: No space left on device" \
  sh -c '"$0" simulate --matches 2 --json >/dev/full' "$ludo"
expect_failure "cannot write to standard output: No space left on device" sh -c '"$0" --help >/dev/full' "$ludo"

# The same outputs with room to spare are whole.
"$ludo" --screenshot shot.png --after 1 --data-dir data 2>err.txt || fail "a screenshot with room fails: $(cat err.txt)"
[[ "$(head -c 8 shot.png | od -An -c | tr -d ' ')" == "211PNG\r\n032\n" ]] || fail "shot.png is no PNG"
exit $failed
