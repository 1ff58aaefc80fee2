#!/usr/bin/env bash
# A new player takes the tutorial, played on the game program by real clicks and drags under
# run_with_xvfb.sh: a new profile's first level asks whether to learn first, "Show me" leads to
# the tutorial pack, whose first lesson is played through every step (reading the clues, filling
# two rows, a wrong cell that flashes and is taken back, crossing, finishing the picture) to the
# lesson's finish window. Every step is photographed at rest into SCREENSHOTS/tutorial/, the error
# flash while it shows.
# Usage: tutorial_test.sh GAME RESOURCES SCREENSHOTS
set -uo pipefail
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
resources=$(cd "$2" && pwd)
shots=$3/tutorial
mkdir -p "$shots"
. "$(dirname "$0")/game_session.sh"
begin_session "$resources"

mkdir -p "$work/game"
ln -s "$resources" "$work/game/Resources"

# The lesson's 5x5 board as its level file lays it out: cell (C, R) is centred at cell C R.
cell() { echo "$((405 + 24 * $1)) $((377 + 24 * $2))"; }
# A drag from one cell to another with a mouse button (1 left fills, 3 right crosses).
drag() { # drag BUTTON C0 R0 C1 R1
  echo "mousemove --window $wid $(cell "$2" "$3") sleep 0.15 mousedown $1 sleep 0.1" \
    "mousemove --window $wid $(cell "$4" "$5") sleep 0.15 mouseup $1 sleep 0.2 mousemove --window $wid 8 8"
}
# The step's card: its Next button (teal), or the card's paper where a step has none.
next_button="545 590 $teal"
no_next="545 590 #FCFAF6"
# The error frame's left edge beside the board, clay while it flashes.
flash_x=388
flash_y=428
is_clay() { # is_clay #RRGGBB
  local r=$((16#${1:1:2})) b=$((16#${1:5:2}))
  [ $((r - b)) -gt 40 ]
}
# Photographs the flash once it shows (it lasts about a second).
catch_flash() { # catch_flash FILE
  for _ in $(seq 100); do
    if is_clay "$(pixel "$wid" "$flash_x" "$flash_y")"; then
      shot "$wid" "$1"
      return 0
    fi
    sleep 0.02
  done
  return 1
}

begin 01_title
click 02_name_dialog - $(mid 0 102)
step 03_name_typed - type --delay 30 "Learner"
click 04_packs "$card" $(mid 92 80)
click 05_levels "$tile" 240 290
# The first level of the first pack: a new player is asked first.
click 06_tutorial_question "$question" 251 228
# The tutorial pack's card, the newest to play, wears the teal play marker.
click 07_tutorial_packs "338 210 $teal" $(mid -84 56)
click 08_lessons "300 360 #FCFAF6" 240 290
click 09_step_clues "$next_button" 338 402

# The second row: 5.
click 10_step_fill "$no_next" 560 599
# shellcheck disable=SC2046
step 11_step_fill_again "$(cell 4 1) #3D4856" $(drag 1 0 1 4 1)

# A wrong cell: the top row's first cell is empty. It flashes and is taken back.
before=$(pixel "$wid" $(cell 0 0))
# shellcheck disable=SC2046
xdotool $(drag 1 0 0 0 0) || fail "the wrong move could not be made"
catch_flash "$shots/12_error_flash.png" || fail "no error flash after a wrong move"
shot_at_rest "$wid" "$shots/13_wrong_cell_taken_back.png" || fail "the screen never came to rest after the flash"
cp "$shots/13_wrong_cell_taken_back.png" "$rest"
[ "$(pixel "$wid" $(cell 0 0))" = "$before" ] || fail "the wrong cell was not taken back"
is_clay "$(pixel "$wid" "$flash_x" "$flash_y")" && fail "the error frame stayed on screen"

# The third row, then the bottom of the first column crossed with the right button.
# shellcheck disable=SC2046
step 14_step_cross "$(cell 4 2) #3D4856" $(drag 1 0 2 4 2)
# shellcheck disable=SC2046
step 15_step_solve - $(drag 3 0 3 0 4)
# The rest of the heart: the top row's two cells, the fourth row's three, the bottom one.
# shellcheck disable=SC2046
xdotool $(drag 1 1 0 1 0) $(drag 1 3 0 3 0) $(drag 1 1 3 3 3) || fail "the last moves could not be made"
# shellcheck disable=SC2046
step 16_lesson_finished "$finish" $(drag 1 2 4 2 4)
stop_game
grep -A3 'tutorial01.level01' "$save/players.xml" | grep -q 'key="stars" value="3"' ||
  fail "players.xml holds no stars for the first lesson: $(cat "$save/players.xml")"
echo "ok"
