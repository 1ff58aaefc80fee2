#!/usr/bin/env bash
# The game program started as a player starts it, under run_with_xvfb.sh.
# Usage: game_start_test.sh GAME RESOURCES SCREENSHOTS start|broken-data
#   start: with a fresh XDG_DATA_HOME the loading screen shows and hands over to the first screen;
#     a close request ends the game, which has written players.xml and game.xml into its save
#     folder; a second start reads the saved player back.
#   broken-data: on a copy of the data folder with a damaged trophies file the start-up fails,
#     and the players.xml already saved is left byte for byte.
set -uo pipefail
game=$1
resources=$(cd "$2" && pwd)
shots=$3
mode=$4
mkdir -p "$shots"
. "$(dirname "$0")/game_session.sh"
begin_session "$resources"
mkdir -p "$save"
# A saved player the game must read back: a name with a format in it and some money.
cat >"$save/players.xml" <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<players current="Ada %s">
  <player name="Ada %s" sound_volume="40" music_volume="30" passed_tutorial="false" game_cursor="true">
    <health increment="false" count="5" countdown="0" time_refill_heart="1200"/>
    <statistic><param key="money" value="42"/></statistic>
  </player>
</players>
XML

mkdir -p "$work/game"
case "$mode" in
  start)
    ln -s "$resources" "$work/game/Resources"
    start_game "$work/game"
    wid=$(window_of)
    [ -n "$wid" ] || fail "no window appeared"
    # The loading screen: something other than the grey clear colour is drawn.
    for _ in $(seq 150); do
      colour=$(pixel "$wid" 512 384)
      [ -n "$colour" ] && [ "$colour" != "#444444" ] && break
      sleep 0.1
    done
    [ "$colour" != "#444444" ] || fail "the loading screen never showed"
    shot "$wid" "$shots/start_loading.png"
    # Loading has ended when the window takes its caption.
    for _ in $(seq 300); do
      title=$(xdotool getwindowname "$wid" 2>/dev/null)
      [ -n "$title" ] && break
      sleep 0.1
    done
    [ -n "$title" ] || fail "the window never took its caption: loading did not end"
    shot_at_rest "$wid" "$shots/start_first_screen.png" || fail "the first screen never came to rest"
    stop_game
    [ -s "$save/players.xml" ] || fail "players.xml was not written in $save"
    [ -s "$save/game.xml" ] || fail "game.xml was not written in $save"
    grep -q 'name="Ada %s"' "$save/players.xml" || fail "the saved player was lost: $(cat "$save/players.xml")"
    grep -q 'current="Ada %s"' "$save/players.xml" || fail "the current player was lost"
    grep -q 'key="money" value="42"' "$save/players.xml" || fail "the player's money was lost"
    grep -q 'key="fullscreen"' "$save/game.xml" || fail "game.xml holds no fullscreen entry"
    cp "$save/players.xml" "$work/first.xml"
    # The second start reads what the first wrote, and writes the same player back.
    start_game "$work/game"
    wid=$(window_of)
    [ -n "$wid" ] || fail "no window appeared at the second start"
    for _ in $(seq 300); do
      [ -n "$(xdotool getwindowname "$wid" 2>/dev/null)" ] && break
      sleep 0.1
    done
    stop_game
    grep -q 'current="Ada %s"' "$save/players.xml" || fail "the second start lost the current player"
    grep -q 'key="money" value="42"' "$save/players.xml" || fail "the second start lost the money"
    ;;
  broken-data)
    cp -r "$resources" "$work/game/Resources"
    edition="$work/game/Resources/data/share/main/other/editions.xml"
    trophies=$(config_value "$edition" trophies)
    [ -n "$trophies" ] || fail "the edition names no trophies file"
    # "repository file" -> Resources/repository/file
    file="$work/game/Resources/${trophies% *}/${trophies##* }"
    [ -f "$file" ] || fail "no trophies file at $file"
    echo "<trophies><broken" >"$file"
    cp "$save/players.xml" "$work/before.xml"
    start_game "$work/game"
    for _ in $(seq 600); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the game did not end after a failed start-up"
    wait "$pid"
    pid=
    cmp -s "$work/before.xml" "$save/players.xml" || fail "players.xml was changed: $(cat "$save/players.xml")"
    [ -e "$save/game.xml" ] && fail "game.xml was written after a failed start-up"
    ;;
  *)
    echo "usage: $0 GAME RESOURCES SCREENSHOTS start|broken-data" >&2
    exit 2
    ;;
esac
echo "ok"
