#!/usr/bin/env bash
# The desktop install: `cmake --install` of the build into a fresh prefix puts the program, its
# data, the launcher entry and its icon in their places; the launcher entry's command, started from
# an unrelated folder with the data folder read-only, reaches the title, and the game saves under
# the user's data folder. Runs under run_with_xvfb.sh.
# Usage: game_install_test.sh BUILD-FOLDER SCREENSHOTS
set -uo pipefail
build=$(cd "$1" && pwd)
shots=$2/install
mkdir -p "$shots"
. "$(dirname "$0")/game_session.sh"
prefix=$(mktemp -d)
cleanup_prefix() { chmod -R u+w "$prefix" 2>/dev/null; rm -rf "$prefix"; }
cmake --install "$build" --prefix "$prefix" >"$shots/install.log" 2>&1 ||
  { cat "$shots/install.log"; cleanup_prefix; fail "cmake --install failed"; }
data="$prefix/share/nonogram"
begin_session "$data/Resources"
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"; cleanup_prefix' EXIT

for file in bin/nonogram share/nonogram/Resources/game.xml share/nonogram/Resources/pack01/main/pack.xml \
  share/applications/nonogram.desktop share/icons/hicolor/48x48/apps/nonogram.png \
  share/icons/hicolor/256x256/apps/nonogram.png; do
  [ -s "$prefix/$file" ] || fail "the install holds no $file"
done
[ -x "$prefix/bin/nonogram" ] || fail "the installed program is not executable"
entry="$prefix/share/applications/nonogram.desktop"
grep -qx 'Type=Application' "$entry" || fail "the launcher entry is no application"
grep -qx 'Icon=nonogram' "$entry" || fail "the launcher entry names another icon"
[ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/256x256/apps/nonogram.png")" = "256x256" ] ||
  fail "the 256 icon has another size"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "the launcher entry does not validate"
fi
command=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$command" ] || fail "the launcher entry names no command"

# The installed data is never written to: a system install is read-only to the player.
chmod -R a-w "$data"
mkdir -p "$work/elsewhere"
export PATH="$prefix/bin:$PATH"
# The launcher's command as the desktop runs it: by name through PATH, in a folder of its own.
# shellcheck disable=SC2086
(cd "$work/elsewhere" && exec $command) &
pid=$!
wid=$(window_of)
[ -n "$wid" ] || fail "no window appeared"
wait_caption "$wid" || fail "the window never took its caption: loading did not end"
shot_at_rest "$wid" "$shots/title.png" || fail "the title never came to rest"
# The teal of the title's first button, beside its word: the first screen is the title.
shows "$shots/title.png" "$(mid -92 100) $teal" || fail "the installed game did not reach the title"
stop_game
[ -s "$save/players.xml" ] || fail "players.xml was not written in $save"
[ -s "$save/game.xml" ] || fail "game.xml was not written in $save"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into the folder it was started from: $(ls -A "$work/elsewhere")"
echo "ok"
