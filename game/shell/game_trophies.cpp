// The game object's trophies: which values are reported and when, the reward of a reached trophy
// (money, the notice window, and the trophy for having all the others), and the rebuild of the
// achieved flags from a player's data.
#include <algorithm>
#include <string>

#include "engine/gamedata/pack.h"
#include "engine/gamedata/trophy.h"
#include "engine/windows/window.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/trophy_notice.h"

namespace {

// These texts are the keys under which context.trophies looks a trophy up, so each must match the
// name of a loaded trophy exactly. awardTrophy leaves without effect when the lookup finds
// nothing.
const char kTrainingTrophy[] = "achievements_txt_training01_name";
const char kNoHintsTrophy[] = "achievements_txt_hints01_no_name";
const char kNoErrorsTrophy[] = "achievements_txt_noerrors01_name";
const char kHintsTrophy[] = "achievements_txt_hints01_name";
const char kInTimeTrophy[] = "achievements_txt_intime01_name";
const char kLivesTrophy[] = "achievements_txt_lives01_buy_name";
const char kAllTrophies[] = "achievements_txt_alltrophies_name";
const char* const kStarsTrophies[] = {"achievements_txt_stars01_name", "achievements_txt_stars02_name",
                                      "achievements_txt_stars03_name"};
const char* const kCurrencyTrophies[] = {"achievements_txt_currency01_name",
                                         "achievements_txt_currency02_name",
                                         "achievements_txt_currency03_name"};

// The key is put together from the pack's "name" property: a pack named "easy" gives
// "achievements_txt_easy_name". A pack without the property gives "achievements_txt__name", with
// two underscores.
std::string packTrophyName(const VCPack& pack) {
  const VCProperty* name = pack.properties.find("name");
  return "achievements_txt_" + (name ? name->text : std::string()) + "_name";
}

// Reported values always carry an empty name.
VS_TROPHY_VALUE boolValue(bool value) {
  VS_TROPHY_VALUE reported;
  reported.boolValue = value;
  return reported;
}

VS_TROPHY_VALUE floatValue(float value) {
  VS_TROPHY_VALUE reported;
  reported.floatValue = value;
  return reported;
}

VS_TROPHY_VALUE intValue(int value) {
  VS_TROPHY_VALUE reported;
  reported.intValue = value;
  return reported;
}

// A negative count (a damaged file) counts as none rather than as a huge unsigned number.
VS_TROPHY_VALUE uintValue(int value) {
  VS_TROPHY_VALUE reported;
  reported.uintValue = static_cast<std::uint32_t>(std::max(value, 0));
  return reported;
}

// The statistics of a profile; a plain profile has the defaults of a new one.
const gcPlayer& statisticsOf(const VCPlayer* player) {
  // One shared object, built on the first call and handed out by reference. A null player fails
  // the cast as well and gets these defaults, for example 9999 for "level_time_min" and 0 for
  // "money_max".
  static const gcPlayer defaults;
  const auto* profile = dynamic_cast<const gcPlayer*>(player);
  return profile ? *profile : defaults;
}

}  // namespace

// Pushes the current values into the trophy list, and each report that returns true leads straight
// to awardTrophy. The statistics are read through a reference to the live profile, so a bonus paid
// early in the pass is already part of "money_max" when the currency trophies are reported at its
// end.
void gcGame::checkTrophies() {
  const VCPackManager& packs = context.packManager;
  gcPlayer* player = currentPlayer();
  const gcPlayer& stats = statisticsOf(player);
  const auto reportAndAward = [this](const std::string& name, const VS_TROPHY_VALUE& value) {
    if (context.trophies.report(name, value)) awardTrophy(name);
  };

  const VCPackManager::PackList& tutorials = packs.packsOfKind(VCPack::KIND_TUTORIAL);
  // With no tutorial pack loaded, std::all_of is true for the empty list and the player counts as
  // trained.
  const bool trained = std::all_of(tutorials.begin(), tutorials.end(),
                                   [](const VCPack& pack) { return pack.completedFraction() >= 1.0f; });
  if (trained) {
    reportAndAward(kTrainingTrophy, boolValue(true));
    // Set on each pass with finished tutorials, whether or not the trophy was awarded just now.
    // restoreTrophies reads this flag instead of the tutorial packs.
    if (player) player->passedTutorial = true;
  }

  // Reporting is the pack rule as well: found, not yet achieved, one condition reached.
  for (const VCPack& pack : packs.packsOfKind(VCPack::KIND_NORMAL))
    reportAndAward(packTrophyName(pack), floatValue(pack.completedFraction()));

  reportAndAward(kNoHintsTrophy, uintValue(stats.statisticInt("without_hint_in_row_max")));
  reportAndAward(kNoErrorsTrophy, uintValue(stats.statisticInt("without_error_in_row_max")));
  reportAndAward(kInTimeTrophy, floatValue(stats.statisticFloat("level_time_min")));
  // The same total goes to each of the three names; what tells them apart is the condition each
  // trophy carries.
  for (const char* name : kStarsTrophies) reportAndAward(name, uintValue(packs.totalThreeStarLevels()));
  // The highest amount ever held is reported, not the present one, so spending money does not move
  // a player away from these trophies: subtractStatistic leaves "money_max" alone.
  for (const char* name : kCurrencyTrophies) reportAndAward(name, uintValue(stats.statisticInt("money_max")));

  submitScores();
}

void gcGame::awardTrophy(const std::string& name) {
  VEL::G_TROPHY* trophy = context.trophies.find(name);
  if (!trophy) return;
  // addStatistic lifts "money_max" along with "money" when the new amount is a record. With 50 in
  // hand, a record of 80 and a bonus of 40, both become 90. The scores are submitted after this so
  // that they include the bonus.
  if (gcPlayer* player = currentPlayer()) player->addStatistic("money", trophy->bonus);
  submitScores();

  auto* notice = dynamic_cast<gcTrophyNotice*>(context.windowManager.getWindow("Trophy_Get"));
  if (!notice) return;
  notice->addTrophy(trophy);
  context.windowManager.queueWindow("Trophy_Get");
  // Awarding the all-trophies trophy comes back here, finds it achieved and stops.
  const VEL::G_TROPHY* all = context.trophies.find(kAllTrophies);
  // The achieved test comes before the report and ends the recursion. The trophy for having the
  // others takes the same path as they do, so it pays its own bonus and is queued for the notice
  // window too.
  if (all && !all->achieved && context.trophies.report(kAllTrophies, boolValue(allTrophiesButOneAchieved())))
    awardTrophy(kAllTrophies);
}

// Uses the same reports as checkTrophies but ignores their results, so trophies reached earlier
// get their flags back without paying money or showing a notice again. The player is compared by
// address, and a repeated call for the same object does nothing.
void gcGame::restoreTrophies(VCPlayer* player) {
  if (!player || player == mRestoredPlayer) return;
  mRestoredPlayer = player;
  VCTrophyList& trophies = context.trophies;
  // The trophy list is shared between players, so the flags of the previous one must go before
  // this player's values are reported.
  for (const auto& trophy : trophies.trophies) trophy->achieved = false;

  const VCPackManager& packs = context.packManager;
  const gcPlayer& stats = statisticsOf(player);
  for (const VCPack& pack : packs.packsOfKind(VCPack::KIND_NORMAL))
    trophies.report(packTrophyName(pack), floatValue(pack.completedFraction()));
  trophies.report(kTrainingTrophy, boolValue(player->passedTutorial));
  trophies.report(kNoHintsTrophy, uintValue(stats.statisticInt("without_hint_in_row_max")));
  trophies.report(kNoErrorsTrophy, uintValue(stats.statisticInt("without_error_in_row_max")));
  // checkTrophies does not report this trophy, nor the one for lives below.
  trophies.report(kHintsTrophy, uintValue(stats.statisticInt("hint_use")));
  trophies.report(kInTimeTrophy, floatValue(stats.statisticFloat("level_time_min")));
  trophies.report(kLivesTrophy, intValue(player->itemCount("life")));
  for (const char* name : kStarsTrophies) trophies.report(name, uintValue(packs.totalThreeStarLevels()));
  for (const char* name : kCurrencyTrophies)
    trophies.report(name, uintValue(stats.statisticInt("money_max")));
  // Must stay last, because it reads the achieved flags that the reports above have just set.
  trophies.report(kAllTrophies, boolValue(allTrophiesButOneAchieved()));
}

bool gcGame::allTrophiesButOneAchieved() const {
  const auto& trophies = context.trophies.trophies;
  return std::all_of(trophies.begin(), trophies.end(), [](const std::unique_ptr<VEL::G_TROPHY>& trophy) {
    // The all-trophies trophy is left out of its own condition; otherwise it would have to be
    // achieved before it could be achieved.
    return trophy->name == kAllTrophies || trophy->achieved;
  });
}

void gcGame::submitScores() {
  const gcPlayer* player = currentPlayer();
  if (!player) return;
  // What a leaderboard service would receive; none exists, so nothing is sent.
  const struct {
    std::string leaderboard;
    int value;
  } scores[] = {{context.leaderboards.leaderboardId("Score"), player->statisticInt("money_max")},
                {context.leaderboards.leaderboardId("Stars"), context.packManager.totalStars()}};
  static_cast<void>(scores);
}
