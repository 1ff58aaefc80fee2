#!/usr/bin/env bash
# Runs a command against a private Xvfb server. Xvfb picks a free display number itself
# (-displayfd), so parallel tests never clash. Usage: run_with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail
dir=$(mktemp -d)
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 number <"$dir/display"
export DISPLAY=":$number"
export SDL_VIDEODRIVER=x11
# X11 brings the session bus library, whose buffers outlive the program in sanitised builds.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$@"
