#!/usr/bin/env bash
# The trophies and the side menu, played on the game program by real clicks under
# run_with_xvfb.sh: a new player wins the first level fast and earns "Against the clock", whose
# notice shows; the side menu then leads from the levels back to the packs, to the trophies (that
# trophy open, the others closed), to the packs again and into a pack, its back button from the
# levels to the packs and on to the title, then to the offer wall, whose buttons only close it, and
# last to the options when the game has them. Every screen is photographed once at rest into
# SCREENSHOTS/trophies/.
# Usage: trophies_test.sh GAME RESOURCES SCREENSHOTS
set -uo pipefail
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
resources=$(cd "$2" && pwd)
shots=$3/trophies
mkdir -p "$shots"
. "$(dirname "$0")/game_session.sh"
begin_session "$resources"

mkdir -p "$work/game"
ln -s "$resources" "$work/game/Resources"
first_win "TrophyTester"

# The first win is quicker than a minute: its notice shows the clock badge at the card's top. The
# middle of the badge on screen is compared with the texture's: the screen's is filtered, so a
# small difference is allowed (another trophy's badge differs three times as much).
[ "$trophy_notices" -ge 1 ] || fail "the first win showed no trophy notice"
badge="$resources/data/share/image/gui/trophy_intime01_open.png"
convert "$shots/08_trophy_1.png" -crop 50x50+487+293 +repage "$work/shown.png"
convert "$badge" -crop 50x50+15+15 +repage -background "#FCFAF6" -flatten "$work/badge.png"
difference=$(compare -metric RMSE "$work/shown.png" "$work/badge.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
awk -v d="$difference" 'BEGIN { exit !(d < 0.08) }' ||
  fail "the first notice does not show the badge of Against the clock (difference $difference)"

# The side menu's buttons, from the top: packs, tutorial, trophies, shop, offer wall, options, back.
side_packs="50 186"
side_trophies="50 318"
side_offerwall="50 450"
side_options="50 516"
side_back="50 582"
# A trophy's badge ring in the list: Against the clock (sixth: second column, third row) in teal,
# the first pack's trophy (first) still grey.
earned="578 431 $teal"
not_earned="162 195 #C7BCAA"
title="$(mid -110 102) $teal"
offerwall="$(mid -220 54) $teal"

click 09_levels "$stars" $(mid -170 183)
click 10_back_to_packs "$card" $side_back
click 11_trophies "$earned" $side_trophies
shows "$rest" "$not_earned" || fail "a trophy not yet earned shows open"
click 12_packs "$card" $side_packs
click 13_levels "$stars" 240 290
click 14_back_to_packs "$card" $side_back
click 15_back_to_title "$title" $side_back
click 16_packs_again "$card" $(mid 0 102)
# No ad network is registered: the offer wall's buttons only close it.
click 17_offerwall "$offerwall" $side_offerwall
click 18_offerwall_closed "$card" $(mid -164 54)
if grep -q 'windows Options.xml' "$resources/data/share/main/other/scenes.xml"; then
  click 19_options - $side_options
else
  echo "no Options window in this game: its step is skipped"
fi
stop_game
echo "ok"
