#!/usr/bin/env bash
# The game program seen from outside. Usage: game_window_test.sh GAME no-opengl
#   no-opengl: without OpenGL the start-up fails with a message and -100500 (108 to the shell).
set -uo pipefail
game=$1
mode=$2
case "$mode" in
  no-opengl)
    said=$(SDL_VIDEODRIVER=dummy NONOGRAM_NO_MESSAGE_BOX=1 "$game" 2>&1)
    status=$?
    [ "$status" -eq 108 ] || { echo "exit status $status, expected 108"; exit 1; }
    grep -q "cannot be opened" <<<"$said" || { echo "no message on stderr: $said"; exit 1; }
    ;;
  *)
    echo "usage: $0 GAME no-opengl" >&2
    exit 2
    ;;
esac
echo "ok"
