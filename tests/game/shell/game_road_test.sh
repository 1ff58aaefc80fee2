#!/usr/bin/env bash
# The road a new player takes, played on the game program by real clicks and typing under
# run_with_xvfb.sh: title, a new profile, the first pack, its first level solved by drags, the
# finish window, the next level, the pause menu back to the levels, the title and Exit; then a
# second start that shows the same profile and its progress. Every screen is photographed once at
# rest into SCREENSHOTS/road/.
# Usage: game_road_test.sh GAME RESOURCES SCREENSHOTS
set -uo pipefail
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
resources=$(cd "$2" && pwd)
shots=$3/road
mkdir -p "$shots"
. "$(dirname "$0")/game_session.sh"
begin_session "$resources"
profile="RoadTester"  # a name takes no spaces

# Screen points are window points of the 1024 x 768 scene; windows placed in the middle of the
# screen give theirs from its centre.
mid() { echo "$((512 + $1)) $((384 + $2))"; }

# The screen at rest is kept in rest.png; step runs the xdotool commands, waits for the screen to
# change from that picture and then to come to rest again, and photographs it.
rest="$work/rest.png"
screen_changed() {
  for _ in $(seq 100); do
    shot "$wid" "$work/now.png"
    [ "$(compare -metric AE "$rest" "$work/now.png" null: 2>&1)" != "0" ] && return 0
    sleep 0.1
  done
  return 1
}
# The screen a step leads to is known by one pixel: "X Y COLOUR", or "-" for any screen.
shows() { # shows FILE CHECK
  [ "$2" = "-" ] && return 0
  set -- "$1" $2
  [ "$(convert "$1" -crop "1x1+$2+$3" txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1)" = "$4" ]
}
step() { # step NAME CHECK XDOTOOL-ARGS...
  local name=$1 check=$2
  shift 2
  xdotool "$@" || fail "$name: xdotool $*"
  screen_changed || fail "$name: the screen did not change after: $*"
  for _ in $(seq 20); do
    shot_at_rest "$wid" "$shots/$name.png" || fail "$name: the screen never came to rest"
    if shows "$shots/$name.png" "$check"; then
      cp "$shots/$name.png" "$rest"
      return 0
    fi
  done
  fail "$name: the screen came to rest without showing ($check) after: $*"
}
click() { # click NAME CHECK X Y
  step "$1" "$2" mousemove --window "$wid" "$3" "$4" click 1
}

# The first screen once loading has ended.
begin() { # begin NAME
  start_game "$work/game"
  wid=$(window_of)
  [ -n "$wid" ] || fail "no window appeared"
  wait_caption "$wid" || fail "the window never took its caption: loading did not end"
  shot_at_rest "$wid" "$shots/$1.png" || fail "$1: the first screen never came to rest"
  cp "$shots/$1.png" "$rest"
}

# The drags that fill every run of filled cells of a level, row by row: the cell centres follow
# the level file's settings as the board lays them out (blocks shifted by shiftBlock).
solve_drags() { # solve_drags LEVEL-FILE
  awk '
    function pair(text, name, out,   m) {
      if (match(text, name "=\"[-0-9. ]+\"")) {
        m = substr(text, RSTART + length(name) + 2, RLENGTH - length(name) - 3)
        split(m, out, " ")
      }
    }
    /<settings / { pair($0, "elSize", el); pair($0, "grid", grid); pair($0, "block", block)
                   pair($0, "shiftBlock", shift); pair($0, "position", pos) }
    /<gElement / { match($0, /type="[0-9]+"/); cell[n++] = substr($0, RSTART + 6, RLENGTH - 7) }
    function blocks(cells, per) { return int(cells / per) + (cells % per != 0) }
    function centre(i, axis, cells, per, s, p,   size, corner) {
      size = blocks(cells, per) * per * el[axis] - (blocks(cells, per) + 1) * s
      corner = p - size / 2
      return int(corner - s + el[axis] / 2 + i * el[axis] - int(i / per) * s + 0.5)
    }
    END {
      for (r = 0; r < grid[2]; r++) {
        y = centre(r, 2, grid[2], block[2], shift[2], pos[2])
        for (c = 0; c < grid[1]; c++) {
          if (cell[r * grid[1] + c] != 100) continue
          e = c
          while (e + 1 < grid[1] && cell[r * grid[1] + e + 1] == 100) e++
          printf "mousemove --window %s %d %d sleep 0.15 mousedown 1 sleep 0.1", wid, centre(c, 1, grid[1], block[1], shift[1], pos[1]), y
          for (k = c + 1; k <= e; k++) printf " mousemove --window %s %d %d sleep 0.08", wid, centre(k, 1, grid[1], block[1], shift[1], pos[1]), y
          printf " mouseup 1 sleep 0.3 "
          c = e
        }
      }
      printf "mousemove --window %s 8 8\n", wid
    }' wid="$wid" "$1"
}

# The pixels that tell the screens apart: teal on a primary button or a won star, the paper of
# an open pack card or level tile, the backdrop where the level-start card stood.
teal="#2E8C85"
card="150 230 #FCFAF6"
tile="190 180 #FCFAF6"
start="$(mid -70 98) $teal"
board="512 300 #EEE8DC"
finish="$(mid 90 183) $teal"
menu="$(mid -80 -64) $teal"
leave="$(mid -124 56) $teal"
stars="216 274 $teal"
exit_yes="$(mid 52 46) $teal"

mkdir -p "$work/game"
ln -s "$resources" "$work/game/Resources"
begin 01_title
click 02_name_dialog - $(mid 0 102)
step 03_name_typed - type --delay 30 "$profile"
click 04_packs "$card" $(mid 92 80)
[ -s "$save/players.xml" ] && grep -q "name=\"$profile\"" "$save/players.xml" ||
  fail "the new profile was not saved: $(cat "$save/players.xml" 2>/dev/null)"
# The first pack's card, the first of three across two rows.
click 05_levels "$tile" 240 290
click 06_level_start "$start" 251 228
click 07_level "$board" $(mid 0 98)
# shellcheck disable=SC2046
step 08_finish "$finish" $(solve_drags "$resources/pack01/level01.xml")
click 09_next_level_start "$start" $(mid 150 183)
click 10_next_level "$board" $(mid 0 98)
click 11_menu "$menu" 978 52
click 12_leave_question "$leave" $(mid 0 64)
click 13_levels_with_stars "$stars" $(mid -84 56)
# The first level's three stars, and the second level open.
# There is no way back from the levels to the title on this edition's screens: a close request.
stop_game
grep -A3 'pack01.level01' "$save/players.xml" | grep -q 'key="stars" value="3"' ||
  fail "players.xml holds no three stars for the first level: $(cat "$save/players.xml")"

# The second start: the same profile greeted on the title; Exit through its question.
begin 14_second_title
grep -q "current=\"$profile\"" "$save/players.xml" || fail "the profile is no longer the current one"
click 15_exit_question "$exit_yes" $(mid 0 242)
xdotool mousemove --window "$wid" $(mid 92 46) click 1
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Exit did not end the game"
wait "$pid"
status=$?
pid=
[ "$status" -eq 148 ] || fail "Exit ended the game with status $status, expected 148"
grep -A3 'pack01.level01' "$save/players.xml" | grep -q 'key="stars" value="3"' ||
  fail "the first level's stars were lost at the second start: $(cat "$save/players.xml")"

# A third start down to the levels: the stars are shown again.
begin 16_third_title
click 17_packs "$card" $(mid 0 102)
click 18_levels_again "$stars" 240 290
stop_game
echo "ok"
