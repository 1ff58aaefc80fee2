#!/usr/bin/env bash
# A soak of the game program under run_with_xvfb.sh: after a new player's first won level, a couple
# of minutes of random clicks, drags and keys across the screens. Fails on a crash, on any
# sanitizer report, or when resident memory is still growing at the end.
# Usage: soak_test.sh GAME RESOURCES SCREENSHOTS [SECONDS]
set -uo pipefail
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
resources=$(cd "$2" && pwd)
shots=$3/soak
seconds=${4:-120}
mkdir -p "$shots"
. "$(dirname "$0")/game_session.sh"
begin_session "$resources"
mkdir -p "$work/game"
ln -s "$resources" "$work/game/Resources"
stderr="$work/stderr.log"
# A small quarantine, so that freed memory held by the sanitizer stops adding to the resident size
# soon after the warm-up; leaks are still reported at the end.
export ASAN_OPTIONS="quarantine_size_mb=16:${ASAN_OPTIONS:-}"
start_game() { # as the session's, with the game's own messages kept for the sanitizer check
  (cd "$1" && exec "$game" 2>"$stderr") &
  pid=$!
}
sanitizer_report() { grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: .*Sanitizer' "$stderr"; }
resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null; }

first_win SoakTester

# The exit button of the title and its question stay out of reach, so the one program runs on.
in_exit_area() { [ "$1" -ge 400 ] && [ "$1" -le 624 ] && [ "$2" -ge 590 ] && [ "$2" -le 660 ]; }
random_point() {
  local x y
  while :; do
    x=$((RANDOM % 1024))
    y=$((RANDOM % 768))
    in_exit_area "$x" "$y" || break
  done
  echo "$x $y"
}
keys=(Return BackSpace space Left Right Up Down Tab a z 1 Escape)
# One burst: twenty random actions, paced like a quick player.
burst() {
  local actions=() i point target
  for i in $(seq 20); do
    point=$(random_point)
    case $((RANDOM % 6)) in
      0 | 1 | 2) actions+=(mousemove --window "$wid" $point click 1 sleep 0.05) ;;
      3) target=$(random_point)
         actions+=(mousemove --window "$wid" $point mousedown 1 sleep 0.05 mousemove --window "$wid" $target
                   sleep 0.05 mouseup 1 sleep 0.05) ;;
      4) actions+=(mousemove --window "$wid" $point click 3 sleep 0.05) ;;
      5) actions+=(key "${keys[$((RANDOM % ${#keys[@]}))]}" sleep 0.05) ;;
    esac
  done
  xdotool "${actions[@]}" >/dev/null 2>&1
}

RANDOM=16
samples=()
started=$SECONDS
warm_up=$((seconds / 4))
last_sample=$started
while [ $((SECONDS - started)) -lt "$seconds" ]; do
  burst
  kill -0 "$pid" 2>/dev/null || {
    wait "$pid"
    status=$?
    pid=
    sanitizer_report
    fail "the game ended during the soak with status $status"
  }
  if [ $((SECONDS - started)) -ge "$warm_up" ] && [ $((SECONDS - last_sample)) -ge 5 ]; then
    samples+=("$(resident_kb)")
    last_sample=$SECONDS
  fi
done
shot "$wid" "$shots/99_after_soak.png"
echo "resident kB after the warm-up: ${samples[*]}"

# Growing at the end: the later half's median above the earlier half's by more than 15 % and
# 8 MB, and the last three samples each above the one before; noise and one-off caches pass.
growing=$(printf '%s\n' "${samples[@]}" | awk '
  { s[NR] = $1 }
  function median(from, to,   n, i, j, t, a) {
    n = 0
    for (i = from; i <= to; i++) a[++n] = s[i]
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return a[int((n + 1) / 2)]
  }
  END {
    if (NR < 6) { print "few"; exit }
    half = int(NR / 2)
    early = median(1, half); late = median(half + 1, NR)
    rising = s[NR] > s[NR - 1] && s[NR - 1] > s[NR - 2]
    print (late > early * 1.15 + 8192 && rising) ? "yes" : "no"
  }')
[ "$growing" = "few" ] && fail "too few memory samples: ${samples[*]}"
[ "$growing" = "yes" ] && fail "resident memory still grows at the end: ${samples[*]} kB"

stop_game
report=$(sanitizer_report) && fail "a sanitizer reported: $report"
echo "soak passed: $seconds s of random input, no crash, no sanitizer report, memory flat"
