#!/usr/bin/env bash
# The options of `ludo`: help and version, each bad option or value named in one line with the
# usage and exit code 2, and a clear message with exit code 1 when there is no display.
set -uo pipefail
ludo="$1"
scratch="$2"
mkdir -p "$scratch"
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

out="$("$ludo" --help)" || fail "--help exits $?"
for option in --players --mode --seats --continue --seed --data-dir --font --ads --autoplay --verbose --screenshot --after --version; do
  grep -q -- "$option" <<<"$out" || fail "--help does not list $option"
done
[[ "$("$ludo" --version)" == "ludo "* ]] || fail "--version does not print the version"

# Each bad command line, and a word its message must name.
bad=(
  "--no-such-option|--no-such-option"
  "--players 5 --mode friends|--players"
  "--players two --mode friends|--players"
  "--players 2 --mode online|--mode"
  "--players 2|--mode"
  "--mode computer|--players"
  "--ads cloud|--ads"
  "--seed -3|--seed"
  "--seed 18446744073709551616|18446744073709551615"
  "--players 9223372036854775808 --mode friends|9223372036854775808"
  "--screenshot x.png --after 1e30|from 0 to 86400$"
  # A day is the most, to the second; a value one past it is refused, the day itself is taken
  # (and the line then asks for the missing --screenshot).
  "--after 86401|--after \"86401\" is not allowed: give a number of seconds from 0 to 86400$"
  "--after 86400|--after needs --screenshot"
  "--screenshot x.png --after nan|nan"
  "--after 2|--screenshot"
  "--press Exit|--press"
  "--screenshot x.png --after -1|--after"
  "stray|stray"
  "--continue --players 2 --mode friends|--continue"
  "--seats computer,computer,-,-|no colour is a person's"
  "--seats person,-,-,person|--seats"
  "--seats person,computer,-,- --mode friends|takes no --players or --mode"
  "--continue --seats person,person,-,-|--continue"
  "--data-dir /|system"
  "--data-dir /usr/|system"
  "--data-dir /proc/self|system"
)
for entry in "${bad[@]}"; do
  args="${entry%|*}"
  word="${entry#*|}"
  # shellcheck disable=SC2086
  err="$(timeout 20 "$ludo" $args 2>&1 >/dev/null)"
  code=$?
  [[ $code -eq 2 ]] || fail "'$args' exits $code, not 2"
  first="$(head -n 1 <<<"$err")"
  grep -q -- "$word" <<<"$first" || fail "'$args': the first line does not name $word: $first"
  grep -q "^usage: ludo" <<<"$err" || fail "'$args': no usage line"
done

# Empty values are refused too, never taken for a default; the line says what is allowed.
for option in --players --mode --seed --data-dir --font --ads --screenshot; do
  err="$(SDL_VIDEODRIVER=dummy timeout 20 "$ludo" "$option" "" 2>&1 >/dev/null)"
  code=$?
  [[ $code -eq 2 ]] || fail "'$option \"\"' exits $code, not 2"
  grep -q -- "^ludo: $option \"\" is not allowed: give " <<<"$err" || fail "'$option \"\"': $err"
done

# `ludo simulate` reads its options the same way: each bad one named in one line, exit code 2;
# an empty or out-of-range value is refused with what is allowed, never read as 0 or clamped.
sim_bad=(
  "--players 5|--players"
  "--mode robots|--mode"
  "--level Hard|--level \"Hard\" is not allowed: give easy, medium or hard"
  "--matches 0|--matches"
  "--speed 9|--speed"
  "--players |--players \"\" is not allowed: give 2, 3 or 4"
  "--seed |--seed \"\" is not allowed"
  "--seed -1|--seed \"-1\" is not allowed: give a whole number from 0 to 18446744073709551615"
  "--seed 18446744073709551616|--seed \"18446744073709551616\""
  "--jobs 1e3|--jobs \"1e3\""
  "--jobs 0|--jobs \"0\" is not allowed: give a whole number from 1 to 1024"
  "--resume-at 0|--resume-at \"0\" is not allowed"
  "--events |--events \"\" is not allowed"
  "--events /nonexistent-dir/ev.jsonl|/nonexistent-dir/ev.jsonl"
  "--seats computer,computer,-,-|--seats \"computer,computer,-,-\" is not allowed: no colour is a person's"
  "--seats person,person,person,-|are not red and green, red, blue and yellow, or all four"
  "--seats person,robot,-,-|\"robot\" is not person, computer or -"
  "--seats person,computer|not 4"
)
for entry in "${sim_bad[@]}"; do
  args="${entry%|*}"
  word="${entry#*|}"
  read -r option value <<<"$args"
  err="$(timeout 20 "$ludo" simulate --matches 1 "$option" "$value" 2>&1 >/dev/null)"
  code=$?
  [[ $code -eq 2 ]] || fail "'simulate $args' exits $code, not 2"
  grep -qF -- "$word" <<<"$(head -n 1 <<<"$err")" || fail "'simulate $args': the first line does not name $word: $err"
done
err="$(timeout 20 "$ludo" simulate --matches 1 --seats person,computer,-,- --players 2 2>&1 >/dev/null)"
code=$?
[[ $code -eq 2 ]] || fail "'simulate --seats ... --players 2' exits $code, not 2"
grep -qF -- "it takes no --players or --mode" <<<"$err" || fail "'simulate --seats ... --players 2' does not say why: $err"
out="$("$ludo" simulate --help)" || fail "simulate --help exits $?"
grep -q -- "--matches INT:in \[1 - 100000000\]=100" <<<"$out" || fail "simulate --help does not show the type, range and default of --matches"

# No display: SDL would fall back to drawing into memory, which nobody sees.
err="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 20 "$ludo" --data-dir "$scratch/data" 2>&1)"
code=$?
[[ $code -eq 1 ]] || fail "without a display ludo exits $code, not 1"
grep -q "no display" <<<"$err" || fail "without a display the message does not say so: $err"
grep -q -- "--screenshot" <<<"$err" || fail "without a display the message does not offer --screenshot"

exit $failed
