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

mkdir -p "$work/game"
ln -s "$resources" "$work/game/Resources"
first_win "$profile"
click 09_next_level_start "$start" $(mid 150 183)
click 10_next_level "$board" $(mid 0 98)
click 11_menu "$menu" 978 52
click 12_leave_question "$leave" $(mid 0 64)
click 13_levels_with_stars "$stars" $(mid -84 56)
# The first level's three stars, and the second level open.
# The road ends on the levels with a close request (the side menu's way back is trophies_test.sh's).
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
