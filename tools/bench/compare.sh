#!/usr/bin/env bash
# Runs the engine's frame benchmarks beside the bare SDL2 + OpenGL reference program on a private
# Xvfb server, in one run, and prints each figure with its ratio to the bare program. With a second
# build folder (an older build of the same benchmarks) its figures are printed beside, measured in
# the same run.
# Each figure is the median of ROUNDS rounds (default 3), the programs taking turns within a round
# so that a machine whose speed drifts moves them all alike.
# Usage: [ROUNDS=N] tools/bench/compare.sh [BUILD_DIR [EARLIER_BUILD_DIR]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if [ "${1:-}" != "--on-display" ]; then
  build=$(cd "${1:-$root/build/release}" && pwd)
  earlier=${2:+$(cd "$2" && pwd)}
  exec "$root/tests/support/run_with_xvfb.sh" "$0" --on-display "$build" "$earlier"
fi
build=$2
earlier=${3:-}
rounds=${ROUNDS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME BUILD ROUND: the benchmarks of one build into $work/NAME.*.ROUND.csv
run() {
  local name=$1 dir=$2/tests/benchmarks round=$3
  for program in level_scene_benchmark renderer_benchmark startup_benchmark; do
    [ -x "$dir/$program" ] || { echo "missing $dir/$program (build the benchmarks first)" >&2; exit 1; }
  done
  local dump=()
  [ "$name" = now ] && [ "$round" = 1 ] && dump=(--scene-dump="$work/scene.bin")
  # One CSV table holds benchmarks with the same counters only: the load runs apart.
  "$dir/level_scene_benchmark" --benchmark_format=csv --benchmark_filter=LevelScene "${dump[@]}" \
    >"$work/$name.scene.$round.csv" 2>/dev/null
  "$dir/level_scene_benchmark" --benchmark_format=csv --benchmark_filter=LevelLoad \
    >"$work/$name.load.$round.csv" 2>/dev/null
  "$dir/renderer_benchmark" --benchmark_format=csv --benchmark_filter='QuadDraw|AddToBatch' \
    >"$work/$name.renderer.$round.csv" 2>/dev/null
  "$dir/startup_benchmark" --benchmark_format=csv >"$work/$name.startup.$round.csv" 2>/dev/null
}

# median: the middle of the numbers on standard input (the mean of the two middle ones)
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print ""; else if (NR % 2) print v[(NR + 1) / 2];
                                      else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# field NAME.FILE BENCHMARK COLUMN: the median over the rounds of one value of Google Benchmark's CSV
field() {
  local prefix=$1 bench=$2 column=$3
  for file in "$work/$prefix".*.csv; do
    awk -F, -v bench="$bench" -v column="$column" '
      /^name,/ { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); index_of[$i] = i } next }
      index_of[column] && index($1, "\"" bench) == 1 { print $(index_of[column]); exit }' "$file"
  done | median
}
bare() { cat "$work"/bare.*.txt | awk -v key="$1" '$1 == key { print $2 }' | median; }

for round in $(seq 1 "$rounds"); do
  run now "$build" "$round"
  [ -n "$earlier" ] && run earlier "$earlier" "$round"
  "$build/tests/benchmarks/bare_gl_reference" "$work/scene.bin" >"$work/bare.$round.txt"
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "-"; else printf "%.2f", a / b }'; }
mb() { awk -v bytes="$1" 'BEGIN { printf "%.1f", bytes }'; }

# row LABEL BARE FILE BENCHMARK COLUMN [SCALE]: the figure now (and earlier) against the bare one
row() {
  local label=$1 reference=$2 file=$3 bench=$4 column=$5 scale=${6:-1}
  local now earlier_value=""
  now=$(field "now.$file" "$bench" "$column")
  now=$(awk -v v="$now" -v s="$scale" 'BEGIN { if (v == "") print ""; else printf "%.4g", v * s }')
  if [ -n "$earlier" ]; then
    earlier_value=$(field "earlier.$file" "$bench" "$column")
    earlier_value=$(awk -v v="$earlier_value" -v s="$scale" 'BEGIN { if (v == "") print ""; else printf "%.4g", v * s }')
    printf '| %s | %s | %s | %s | %s | %s |\n' "$label" "${earlier_value:--}" "$(ratio "$earlier_value" "$reference")" \
      "${now:--}" "$(ratio "$now" "$reference")" "${reference:--}"
  else
    printf '| %s | %s | %s | %s |\n' "$label" "${now:--}" "$(ratio "$now" "$reference")" "${reference:--}"
  fi
}

if [ -n "$earlier" ]; then
  echo "| figure | earlier | earlier / bare | now | now / bare | bare program |"
  echo "|---|---|---|---|---|---|"
else
  echo "| figure | engine | engine / bare | bare program |"
  echo "|---|---|---|---|"
fi
row "draw calls per frame, level at rest" "$(bare draw_calls)" scene BM_LevelSceneAtRest draw_calls
row "draw calls per frame, drag held" "$(bare draw_calls)" scene BM_LevelSceneDragHeld draw_calls
row "distinct textures per frame, at rest" "$(bare textures)" scene BM_LevelSceneAtRest textures
row "distinct textures per frame, drag held" "$(bare textures)" scene BM_LevelSceneDragHeld textures
row "main-thread CPU per frame, at rest (ms)" "$(bare main_thread_ms)" scene BM_LevelSceneAtRest main_thread_ms
row "main-thread CPU per frame, drag held (ms)" "$(bare main_thread_ms)" scene BM_LevelSceneDragHeld main_thread_ms
row "whole-process CPU per frame, at rest (ms)" "$(bare process_ms)" scene BM_LevelSceneAtRest process_ms
row "whole-process CPU per frame, drag held (ms)" "$(bare process_ms)" scene BM_LevelSceneDragHeld process_ms
row "resident memory with the scene shown (MB)" "$(bare resident_mb)" scene BM_LevelSceneAtRest resident_mb
row "sprite path, quads per second (M/s)" "$(awk -v q="$(bare quads_per_second)" 'BEGIN { printf "%.4g", q / 1e6 }')" \
  renderer BM_QuadDrawWithItsOwnTransform items_per_second 1e-6
row "start-up to the first drawn frame (ms)" "$(bare first_frame_ms)" startup BM_StartUp first_frame_ms
row "start-up to the first screen after loading (ms)" "$(bare first_scene_ms)" startup BM_StartUp first_screen_ms
row "one level load with its first activation (ms)" "" load BM_LevelLoad real_time
