#!/usr/bin/env bash
# The game program seen from outside. Usage: game_window_test.sh GAME no-opengl|close
#   no-opengl: without OpenGL the start-up fails with a message and -100500 (108 to the shell).
#   close (under run_with_xvfb.sh): the window opens, shows the grey clear colour, and a close
#   request (SIGTERM) ends the game normally with 100500 (148 to the shell).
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
  close)
    "$game" &
    pid=$!
    trap 'kill -KILL "$pid" 2>/dev/null || true' EXIT
    wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    [ -n "$wid" ] || { echo "no window appeared"; exit 1; }
    colour=none
    for _ in $(seq 100); do
      colour=$(import -window "$wid" -crop 1x1+512+384 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1)
      [ "$colour" = "#444444" ] && break
      sleep 0.1
    done
    [ "$colour" = "#444444" ] || { echo "the window shows $colour, not the grey clear colour"; exit 1; }
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    trap - EXIT
    [ "$status" -eq 148 ] || { echo "exit status $status, expected 148"; exit 1; }
    ;;
  *)
    echo "usage: $0 GAME no-opengl|close" >&2
    exit 2
    ;;
esac
echo "ok"
