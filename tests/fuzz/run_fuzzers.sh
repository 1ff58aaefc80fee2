#!/usr/bin/env bash
# Runs each fuzz harness of a fuzz build over its seed corpus (shipped Resources/ files and the
# hand-made files under tests/fuzz/corpus/) for a fixed number of runs from a fixed seed, so that a
# reader that crashes, leaks or trips a sanitizer on known or nearby inputs fails the run.
# Usage: tests/fuzz/run_fuzzers.sh BUILD_DIR [RUNS] [HARNESS...]
# FUZZ_JOBS harnesses run at once (default 4); extra libFuzzer flags may come in FUZZ_FLAGS.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
runs=${2:-2000}
shift $(($# < 2 ? $# : 2))
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(compressed_file zip_archive property_map string_table level gui window pages
                                         players font animation image ogg_sound)

# The shipped files each harness starts from (globs below Resources/).
resource_seeds() {
  case $1 in
    compressed_file) echo "data/share/main/other/player.xml data/share/gameplay/gameplay_numbers.xml" ;;
    property_map) echo "data/share/main/other/gameplay.xml data/share/main/other/editions.xml data/data.xml pack01/main/pack.xml" ;;
    string_table) echo "data/en/strings.xml" ;;
    level) echo "pack01/level*.xml tutorial01/*.xml" ;;
    gui) echo "data/share/main/gui/*.xml" ;;
    window) echo "data/share/main/windows/*.xml" ;;
    pages) echo "pack01/main/pages.xml tutorial01/main/pages.xml" ;;
    players) echo "data/share/main/other/player.xml" ;;
    font) echo "data/share/font/font_*.xml" ;;
    animation) echo "data/share/gameplay/gameplay_effects.xml data/share/gameplay/gameplay_numbers.xml data/share/gameplay/control_hint_button.xml" ;;
    image) echo "data/share/gameplay/*.png" ;;
    ogg_sound) echo "data/share/main/sound/*.ogg" ;;
  esac
}

run_one() {
  local name=$1 work
  work=$(mktemp -d "${TMPDIR:-/tmp}/nonogram_fuzz_${name}_XXXXXX")
  mkdir -p "$work/found" "$work/seeds"
  local pattern file
  for pattern in $(resource_seeds "$name"); do
    for file in "$root"/Resources/$pattern; do
      # Large pictures would make every run slow; small ones teach the decoder as much.
      [ -f "$file" ] && [ "$(stat -c %s "$file")" -le 65536 ] && cp "$file" "$work/seeds/"
    done
  done
  local corpora=("$work/found" "$work/seeds")
  [ -d "$here/corpus/$name" ] && corpora+=("$here/corpus/$name")
  local dictionary=()
  [ -f "$here/dictionaries/$name.dict" ] && dictionary=(-dict="$here/dictionaries/$name.dict")
  local status=0
  (cd "$work" && ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} NONOGRAM_NO_MESSAGE_BOX=1 LP_NUM_THREADS=1 \
     "$build/tests/fuzz/${name}_fuzzer" -runs="$runs" -seed=1 -max_len=65536 -timeout=20 -rss_limit_mb=2560 \
     -print_final_stats=1 "${dictionary[@]}" ${FUZZ_FLAGS:-} "${corpora[@]}" >"$work/log" 2>&1) || status=$?
  if [ $status -ne 0 ]; then
    echo "FAIL $name (exit $status); log and crash input in $work"
    tail -n 40 "$work/log"
    return 1
  fi
  local stats
  stats=$(grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec' "$work/log" | awk '{print $2}' | paste -sd' ')
  echo "ok   $name (runs, execs/s: $stats)"
  rm -rf "$work"
}

export -f run_one resource_seeds
export here root build runs
printf '%s\n' "${harnesses[@]}" | xargs -P "${FUZZ_JOBS:-4}" -I{} bash -c 'run_one "$@"' _ {}
