#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its generators need, then configures and
# builds. Usage: tools/setup.sh [run|test]. Safe to run again: missing packages only are installed.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libepoxy-dev libstb-dev libpugixml-dev liblzo2-dev libminizip-dev zlib1g-dev
  libboost-dev libopenal-dev libopenal1 libvorbis-dev libgtest-dev libgmock-dev googletest
  libbenchmark-dev libfreetype-dev libharfbuzz-dev libcairo2-dev fonts-dejavu-core fonts-comfortaa
  xvfb xauth x11-utils xfonts-base xdotool imagemagick sox libsox-fmt-base vorbis-tools zip
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)

build() { # build DIR TYPE [extra cmake args]
  local dir=$1 type=$2; shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "${1:-run}" in
  run)
    build build/release RelWithDebInfo
    exec build/release/game/shell/nonogram
    ;;
  test)
    build build/release RelWithDebInfo
    (cd build/release && ctest --output-on-failure -j "$jobs" --timeout 600)
    build build/asan Debug -DNONOGRAM_SANITIZE=ON
    (cd build/asan && ctest --output-on-failure -j "$jobs" --timeout 900)
    # Every reader of outside data, fuzzed for a short fixed number of runs over its seeds.
    build build/fuzz RelWithDebInfo -DNONOGRAM_FUZZ=ON -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
      -DNONOGRAM_TESTS=OFF -DNONOGRAM_BENCHMARKS=OFF -DNONOGRAM_TOOLS=OFF
    FUZZ_JOBS=$(( jobs < 4 ? jobs : 4 )) tests/fuzz/run_fuzzers.sh build/fuzz 5000
    ;;
  *)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac
