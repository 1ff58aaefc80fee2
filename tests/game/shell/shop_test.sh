#!/usr/bin/env bash
# The shop from a level, played on the game program by real clicks under run_with_xvfb.sh: a new
# player wins the first level, goes on to the next, takes the one hint the level starts with,
# opens the shop from the level's control strip, buys a hint refill with the money won (the
# purchase is saved), closes the shop and sees the hint button's count rise; then leaves to the
# levels, where the hearts and money bars stand, and clicks the hearts for their notice. Every
# screen is photographed once at rest into SCREENSHOTS/shop/.
# Usage: shop_test.sh GAME RESOURCES SCREENSHOTS
set -uo pipefail
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
resources=$(cd "$2" && pwd)
shots=$3/shop
mkdir -p "$shots"
. "$(dirname "$0")/game_session.sh"
begin_session "$resources"

mkdir -p "$work/game"
ln -s "$resources" "$work/game/Resources"
first_win "ShopTester"
click 09_next_level_start "$start" $(mid 150 183)
click 10_next_level "$board" $(mid 0 98)
# The one hint the level starts with is taken on its badge; the store button takes the hint
# button's place (lit under the pointer).
click 11_hint_taken "905 336 #FFFFFF" 944 356
# The shop over the level: the hint refill's teal buy button in the first entry.
click 12_shop "470 340 $teal" 924 336
# The saved money and the refill's price; the first win's trophy bonuses may not be saved yet.
saved_money() { grep -o 'key="money" value="[0-9]*"' "$save/players.xml" | grep -o '[0-9]*"$' | tr -d '"'; }
refills() { grep -o '<item name="refill_hint" count="[0-9]*"' "$save/players.xml" | grep -o '[0-9]*"$' | tr -d '"'; }
price=$(grep -o 'name="refill_hint" price="[0-9]*"' "$resources/data/share/main/other/store.xml" | grep -o '[0-9]*"$' | tr -d '"')
[ -n "$price" ] || fail "the store sells no hint refill"
# Bought: the entry shows its sold-out badge where the button stood.
click 13_refill_bought "470 340 #D7E6DF" 432 350
# The purchase is saved at once: the refill is held for this level and the money is what was left.
[ "$(refills)" = "1" ] || fail "no hint refill saved after the purchase: $(cat "$save/players.xml")"
money_after=$(saved_money)
[ -n "$money_after" ] && [ "$money_after" -ge 0 ] || fail "the saved money is ${money_after:-missing}"
# Closed: the level again, the hint button back with its badge.
click 14_shop_closed "937 356 $teal" 940 187
# The badge's digit: the count rose from the level's first hint to the four bought.
badge() { convert "$1" -crop 18x18+935+347 +repage "$2"; }
badge "$shots/10_next_level.png" "$work/badge_before.png"
badge "$shots/14_shop_closed.png" "$work/badge_after.png"
[ "$(compare -metric AE "$work/badge_before.png" "$work/badge_after.png" null: 2>&1)" != "0" ] ||
  fail "the hint button's count looks as it did before the refill"
# Back to the levels through the pause menu (a heart is lost and starts its refill): the hearts
# and money bars stand at the top; a click on the hearts shows their notice for a moment.
click 15_menu "$menu" 978 52
click 16_leave_question "$leave" $(mid 0 64)
click 17_levels_with_bars "$stars" $(mid -84 56)
click 18_hearts_notice "330 138 #FCFAF6" 100 42
stop_game
# Closed over the level, the shop forgot the refill: the next visit may refill again; nothing else
# was paid for.
[ "$(refills)" = "0" ] || fail "the hint refill is still held after the shop closed: $(cat "$save/players.xml")"
[ "$(saved_money)" = "$money_after" ] || fail "the money changed from $money_after to $(saved_money) after the purchase"
echo "ok"
