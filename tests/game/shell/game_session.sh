# Shell helpers for the scripts that drive the game program under run_with_xvfb.sh: start and stop
# it, find its window, take screenshots and wait for the screen to come to rest. Sourced; the caller
# sets game and calls begin_session first.

fail() { echo "FAIL: $*"; exit 1; }

# A value of the configuration: the "value" of the entry whose "key" is given, in a settings file.
config_value() { grep -o "key=\"$2\" value=\"[^\"]*\"" "$1" | head -n 1 | sed 's/.*value="\([^"]*\)"/\1/'; }

# A private work folder (gone at exit, with the game if it still runs), a fresh XDG_DATA_HOME in it,
# and save: the save folder the game's configuration names below it.
begin_session() { # begin_session RESOURCES
  work=$(mktemp -d)
  pid=
  trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
  local company product
  company=$(config_value "$1/game.xml" company)
  product=$(config_value "$1/game.xml" product)
  [ -n "$company" ] && [ -n "$product" ] || fail "game.xml names no company or product"
  export XDG_DATA_HOME="$work/data"
  rest="$work/rest.png"
  save="$XDG_DATA_HOME/$company/$product"
}

# The game in a folder of its own with the data folder beside it.
start_game() { # start_game FOLDER
  (cd "$1" && exec "$game") &
  pid=$!
}
window_of() { timeout 90 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1; }
shot() { import -window "$1" "$2" 2>/dev/null; }
# Waits until two screenshots a moment apart are the same picture: the screen has come to rest.
shot_at_rest() { # shot_at_rest WID FILE
  local previous="$work/previous.png" current="$work/current.png"
  shot "$1" "$previous"
  for _ in $(seq 100); do
    sleep 0.2
    shot "$1" "$current"
    if [ "$(compare -metric AE "$previous" "$current" null: 2>&1)" = "0" ]; then
      cp "$current" "$2"
      return 0
    fi
    mv "$current" "$previous"
  done
  return 1
}
pixel() { import -window "$1" -crop "1x1+$2+$3" txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1; }
# Waits until the window has taken its caption: loading has ended. A busy machine running the
# sanitizer build in parallel can take well over half a minute.
wait_caption() { # wait_caption WID
  for _ in $(seq 900); do
    [ -n "$(xdotool getwindowname "$1" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}
stop_game() {
  kill -TERM "$pid"
  wait "$pid"
  local status=$?
  pid=
  [ "$status" -eq 148 ] || fail "exit status $status, expected 148"
}

# ---- playing by clicks: the caller sets shots (the screenshot folder) and, after begin, wid.

# Screen points are window points of the 1024 x 768 scene; windows placed in the middle of the
# screen give theirs from its centre.
mid() { echo "$((512 + $1)) $((384 + $2))"; }

# The screen at rest is kept in $rest; step runs the xdotool commands, waits for the screen to
# change from that picture and then to come to rest again, and photographs it.
screen_changed() {
  for _ in $(seq 100); do
    shot "$wid" "$work/now.png"
    [ "$(compare -metric AE "$rest" "$work/now.png" null: 2>&1)" != "0" ] && return 0
    sleep 0.1
  done
  return 1
}
# The screen a step leads to is known by one pixel: "X Y COLOUR", several such joined by "|" for
# any of them, or "-" for any screen.
shows() { # shows FILE CHECK
  [ "$2" = "-" ] && return 0
  local file=$1 checks=$2 one
  while [ -n "$checks" ]; do
    one=${checks%%|*}
    if [ "$one" = "$checks" ]; then checks=; else checks=${checks#*|}; fi
    # shellcheck disable=SC2086
    set -- $one
    [ "$(convert "$file" -crop "1x1+$1+$2" txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1)" = "$3" ] &&
      return 0
  done
  return 1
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
# an open pack card or level tile, the level's backdrop below the board, undimmed once the
# level-start card has gone.
teal="#2E8C85"
card="150 230 #FCFAF6"
tile="190 180 #FCFAF6"
start="$(mid -70 98) $teal"
# The backdrop is drawn texel for texel: this is level_background.png's own colour there.
board="512 700 #EEE9E0"
finish="$(mid 90 183) $teal"
menu="$(mid -80 -64) $teal"
leave="$(mid -124 56) $teal"
stars="216 274 $teal"
exit_yes="$(mid 52 46) $teal"
# The trophy notice's close button, left of its word.
trophy_notice="$(mid -50 146) $teal"
question="$(mid -134 56) $teal"

# A new player's first steps, photographed as 01 to 08: the title, a new profile named PROFILE, the
# packs, the first pack's levels, the tutorial question answered "Play now" (05b), the first level
# started and won by drags (GP_Finish shows). The notices of the trophies the win earns come first:
# each is photographed as 08_trophy_N and closed, and trophy_notices counts them. The caller has
# made $work/game with the data folder
# beside the program.
first_win() { # first_win PROFILE
  begin 01_title
  click 02_name_dialog - $(mid 0 102)
  step 03_name_typed - type --delay 30 "$1"
  click 04_packs "$card" $(mid 92 80)
  [ -s "$save/players.xml" ] && grep -q "name=\"$1\"" "$save/players.xml" ||
    fail "the new profile was not saved: $(cat "$save/players.xml" 2>/dev/null)"
  # The first pack's card, the first of three across two rows.
  click 05_levels "$tile" 240 290
  # The first level of a new player asks whether to learn the game first: "Play now".
  click 05b_tutorial_question "$question" 251 228
  click 06_level_start "$start" $(mid 84 56)
  click 07_level "$board" $(mid 0 98)
  # shellcheck disable=SC2046
  step 08_finish "$finish|$trophy_notice" $(solve_drags "$resources/pack01/level01.xml")
  trophy_notices=0
  while shows "$rest" "$trophy_notice"; do
    trophy_notices=$((trophy_notices + 1))
    cp "$rest" "$shots/08_trophy_$trophy_notices.png"
    click 08_finish "$finish|$trophy_notice" $(mid 0 146)
  done
}
