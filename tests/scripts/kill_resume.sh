#!/usr/bin/env bash
# A match killed at any moment goes on from its last hand-over. Autoplayed headless matches of
# every mode (2, 3 and 4 colours, with friends and against the computer) are killed with
# `kill -9` at repeatable random moments, 400 times in all, two matches at a time. Each match is
# killed up to four times in one data folder, every run after the first continuing from what the
# last one kept, and then continued to its end. After every kill:
#   - no save is ever taken for damaged (no match.txt.broken*, no "cannot be continued" line);
#   - match.txt, when there is one, is a whole save, and its clock never goes back from the one
#     the previous kill of that match left (the next run continues it, so the game reads it too);
#   - a kill leaves at most one temporary file, from the save it cut short.
# Then the last `ludo --continue` of each match, launched as if hours later, must exit 0 with the
# match ended (match.txt gone), and no temporary file left by a kill (one is planted, as kills
# cut a save short only now and then) may survive it: a folder must not fill up with them over
# the crashes of its life.
set -uo pipefail
ludo="$1"
scratch="$2"
mkdir -p "$scratch"
cd "$scratch" || exit 1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
rm -rf matches worker-*.log
mkdir matches

kills_per_worker=200
# Longer than the longest match by far; the continued match must have ended within it.
end_after=7200
modes=("2 friends" "2 computer" "3 friends" "3 computer" "4 friends" "4 computer")

# The line count of a whole save, noted from the first save any match leaves.
save_lines_file="$PWD/save-lines"
rm -f "$save_lines_file"

temp_files() { find "$1" -maxdepth 1 -name '*.tmp-*' 2>/dev/null | wc -l; }

# One match in its own folder: runs killed until `budget` kills are spent or the match has
# ended, then the continued run to the end. Prints "kills N left M" (M: old temporary files
# that the continued run did not clear; 0 when there was nothing to continue); a failure prints
# FAIL lines and returns 1.
play_one() {
  local dir="$1" players="$2" mode="$3" seed="$4" budget="$5"
  local data="$dir/data" kills=0 last_clock="" temps=0 failed=0 saved=0
  mkdir -p "$dir"
  fail() {
    echo "FAIL: $players colours, $mode, seed $seed, kill $kills: $*"
    failed=1
  }
  check_folder() {
    if compgen -G "$data/match.txt.broken*" >/dev/null; then
      fail "a save was kept aside as damaged: $(ls "$data")"
    fi
    local said
    said=$(grep -h -e "cannot be continued" -e "runtime error" -e "Sanitizer" "$dir"/run-*.err 2>/dev/null | head -1)
    if [[ -n "$said" ]]; then fail "$said"; fi
  }
  while ((kills < budget && failed == 0)); do
    local args
    if [[ -f "$data/match.txt" ]]; then
      args=(--continue)
    elif ((saved)); then
      break  # the match ended within a run, before its kill
    else
      # Not begun, or killed before its first hand-over: it begins again.
      args=(--players "$players" --mode "$mode" --seed "$seed")
    fi
    # From before the board is up until late in the match: a build plays a whole match in the
    # time measured below (a few hundredths of a second optimised, about a second with the
    # sanitizers), and the kills fall anywhere within its first nine tenths.
    local delay=$((RANDOM % (match_ms * 9 / 10) + 1))
    "$ludo" "${args[@]}" --autoplay --screenshot "$dir/shot.png" --after 86400 --data-dir "$data" \
      >/dev/null 2>"$dir/run-$kills.err" &
    local pid=$!
    sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    local code=$?
    kills=$((kills + 1))
    if ((code == 0)); then
      # The match ended before the kill came: nothing may be left to continue.
      check_folder
      if [[ -f "$data/match.txt" ]]; then fail "a match that ended left its save"; fi
      break
    fi
    if ((code != 137)); then fail "the run ended with code $code before its kill: $(head -c 300 "$dir/run-$((kills - 1)).err")"; fi

    check_folder
    local now
    now=$(temp_files "$data")
    if ((now > temps + 1)); then fail "one kill left $((now - temps)) temporary files"; fi
    temps=$now
    if [[ -f "$data/match.txt" ]]; then
      local lines first last clock save_lines
      save_lines=$(cat "$save_lines_file" 2>/dev/null)
      lines=$(wc -l <"$data/match.txt")
      first=$(head -n 1 "$data/match.txt")
      last=$(tail -c 1 "$data/match.txt" | od -An -c | tr -d ' ')
      # Every save has as many lines as the first one this script saw.
      if [[ -z "$save_lines" ]]; then echo "$lines" >"$save_lines_file"; save_lines=$lines; fi
      if [[ "$lines" -ne "$save_lines" || "$first" != ludo-match=* || "$last" != '\n' ]]; then
        fail "match.txt is not a whole save: $(head -c 300 "$data/match.txt" | tr '\n' '|')"
      fi
      clock=$(sed -n 's/^clock=//p' "$data/match.txt")
      if [[ -n "$last_clock" ]] && awk -v a="$clock" -v b="$last_clock" 'BEGIN { exit !(a + 0 < b + 0) }'; then
        fail "the saved clock went back from $last_clock to $clock"
      fi
      last_clock=$clock
      saved=1
      cp "$data/match.txt" "$dir/match-after-kill-$kills.txt"
    fi
  done
  if ((failed == 0)) && [[ -f "$data/match.txt" ]]; then
    local before=$((temps + 1))
    # The player comes back later: what the kills left is old by then. (A copy of the game
    # saving at this very moment may have a fresh one of its own, which must stay.) Whether or
    # not a kill happened to cut a save short, one is planted as such a kill leaves it.
    head -c 200 "$data/match.txt" >"$data/match.txt.tmp-Kq3x9Z"
    find "$data" -maxdepth 1 -name '*.tmp-*' -exec touch -d '2 hours ago' {} +
    "$ludo" --continue --autoplay --screenshot "$dir/end.png" --after "$end_after" --data-dir "$data" \
      >/dev/null 2>"$dir/run-end.err"
    local code=$?
    check_folder
    if ((code != 0)); then fail "the continued match exited with $code: $(head -c 300 "$dir/run-end.err")"; fi
    if [[ -f "$data/match.txt" ]]; then fail "the continued match did not end within $end_after s: $(grep clock "$data/match.txt")"; fi
    temps=$(temp_files "$data")
    if ((temps > before)); then fail "a run that was not killed left a temporary file"; fi
    echo "kills $kills left $(find "$data" -maxdepth 1 -name '*.tmp-*' -mmin +60 | wc -l)"
  else
    echo "kills $kills left 0"
  fi
  return $failed
}

# Matches one after another, each mode in turn with a new seed, until the worker's kills are
# spent. The kill moments come from the worker's own fixed seed.
worker() {
  local w="$1" done=0 left=0 n=0 failed=0
  RANDOM=$((4242 + w))
  while ((done < kills_per_worker && failed == 0)); do
    local mode
    read -r -a mode <<<"${modes[$((n % ${#modes[@]}))]}"
    local seed=$((100 * w + n + 1))
    local budget=$((kills_per_worker - done < 4 ? kills_per_worker - done : 4))
    # Run here, not in a subshell, so that the kill moments go on drawing from one sequence.
    local out="matches/w$w-$n.out"
    play_one "matches/w$w-$n" "${mode[0]}" "${mode[1]}" "$seed" "$budget" >"$out" || failed=1
    grep '^FAIL' "$out"
    local k t
    read -r _ k _ t < <(grep '^kills' "$out")
    done=$((done + k))
    left=$((left + t))
    n=$((n + 1))
    if (((done / 50) != ((done - k) / 50))); then echo "worker $w: $done kills, $n matches" >&2; fi
  done
  echo "total $done $n $left"
  return $failed
}

# How long this build takes for one whole match, start to end, in milliseconds.
calibrate=$(date +%s%N)
"$ludo" --players 4 --mode computer --seed 7 --autoplay --screenshot calibrate.png --after "$end_after" \
  --data-dir calibrate-data >/dev/null 2>&1 || { echo "FAIL: a whole match does not run" >&2; exit 1; }
match_ms=$((($(date +%s%N) - calibrate) / 1000000))
((match_ms < 10)) && match_ms=10
echo "a whole match takes $match_ms ms with this build"

start=$SECONDS
worker 0 >worker-0.log &
w0=$!
worker 1 >worker-1.log &
w1=$!
wait "$w0"
r0=$?
wait "$w1"
r1=$?

kills=0 matches=0 left=0
for log in worker-0.log worker-1.log; do
  grep '^FAIL' "$log" >&2
  read -r _ k m t < <(grep '^total' "$log" || echo "total 0 0 0")
  kills=$((kills + k))
  matches=$((matches + m))
  left=$((left + t))
done
echo "$kills kills of $matches matches in $((SECONDS - start)) s; old temporary files left behind: $left"
if ((r0 != 0 || r1 != 0)); then
  exit 1
fi
if ((left > 0)); then
  echo "FAIL: $left temporary files of saves cut short long ago are still in their folders after the next run" >&2
  exit 1
fi
echo "every killed match was kept whole and continued to its end"
