// The second chance after a lost level: the question, its purchase with the game's money and the
// way back to the question. The game object's offerSecondChance calls offerSecondChance.
//
//   "Confirm_SecondChance"        yes: restart (the empty-hearts question when the hearts do not
//                                 allow it); no: the purchase; closed: back to the levels
//   "Confirm_SecondChanceBuy"     the money suffices: yes pays and then sends
//                                 "gameplay::buy::secondchance"; any other answer goes back
//   "Confirm_SecondChanceNoMoney" the money falls short: says so; any answer goes back, and
//                                 nothing is paid
//
// "Going back" shows "Confirm_SecondChance" again once it has left the screen. A purchase window
// that is missing counts as answered "no".
#pragma once

class gcGame;

// Opens "Confirm_SecondChance", 2 s after the loss and pausing the level once it shows; false when
// the window list has no confirm window of that name.
bool offerSecondChance(gcGame& game);
// The price of the "secondchance" store item the current player can buy; -1 when there is none
// (no player, no item, or a price that is no non-negative number).
int secondChancePrice(gcGame& game);
// Takes the price from the current player's money, saves, and only then sends
// "gameplay::buy::secondchance". False, with the money untouched, when there is nothing to buy or
// the money falls short.
bool buySecondChance(gcGame& game);
