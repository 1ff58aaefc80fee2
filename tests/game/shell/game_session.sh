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
  save="$XDG_DATA_HOME/$company/$product"
}

# The game in a folder of its own with the data folder beside it.
start_game() { # start_game FOLDER
  (cd "$1" && exec "$game") &
  pid=$!
}
window_of() { timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1; }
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
# Waits until the window has taken its caption: loading has ended.
wait_caption() { # wait_caption WID
  for _ in $(seq 300); do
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
