/*
 * Builds a playable level from the shipped descriptions, plays it frame by frame for a real-window
 * session, and writes the xdotool text and the level XML that tests feed in. A scene's start()
 * runs the test's setUp, which has to create the level before settings are loaded into it; frame()
 * then updates, draws and dispatches, and release() takes everything down again. The scene keeps
 * plain pointers to the decoration and the flights, which the level owns, so they are valid only
 * as long as the level is.
 */
#include "xvfb_game.h"

#include <algorithm>
#include <cstdlib>

#include "engine/resources/resource_manager.h"
#include "game/gameplay/board_decoration.h"
#include "game/gameplay/bonus_flights.h"

namespace gameplay_test {

namespace fs = std::filesystem;

// ---- the game's frame

bool readGameplaySettings(VCPropertyMap& names) {
  pugi::xml_document* document = getXmlResource("data/share/main/other gameplay.xml");
  // A missing document returns before names is touched, so the caller's map stays as it was.
  if (!document) return false;
  names.loadXml(document->first_child());
  releaseResource(document);
  return true;
}

bool loadGameplaySettings(gcGameplay& level) {
  VCPropertyMap names;
  if (!readGameplaySettings(names)) return false;
  level.loadSettings(names);
  level.loadEffects(names);
  return true;
}

bool loadDecoratedScene(XvfbGame& game) {
  // Fonts, settings and "ambient" are all checked before the level is changed, so a false return
  // never leaves a half-attached scene. The level itself must already exist.
  if (!game.fonts.load("data/share/font fonts.xml")) return false;
  const VCFontSet* fonts = &game.fonts;
  VCPropertyMap names;
  if (!readGameplaySettings(names)) return false;
  const VCProperty* ambient = names.find("ambient");
  if (!ambient) return false;
  game.level->fonts = fonts;
  auto decoration = std::make_unique<gcBoardDecoration>(game.dispatcher, fonts, ambient->text);
  // Taken before the move below empties the unique_ptr; the flights and atRest() still need the
  // pointer.
  game.decoration = decoration.get();
  game.level->setDecoration(std::move(decoration));
  // Before the effects: the flights read their part of them.
  auto flights =
      std::make_unique<gcBonusFlights>(&game.level->gridSettings(), game.decoration, fonts, nullptr);
  game.bonusFlights = flights.get();
  game.level->setBonusEffects(std::move(flights));
  game.level->loadSettings(names);
  game.level->loadEffects(names);
  return true;
}

void openShippedRepositories() {
  const fs::path resources = fs::path(NONOGRAM_SOURCE_DIR) / "Resources";
  openRepository("");
  openRepository("data");
  std::vector<std::string> folders;
  std::error_code error;
  // Directory order is unspecified, so the names are collected and sorted before opening:
  // "data/share/main" comes before "data/share/main/other".
  for (fs::recursive_directory_iterator it(resources / "data/share", error), end; !error && it != end;
       it.increment(error))
    if (it->is_directory()) folders.push_back(fs::relative(it->path(), resources).generic_string());
  std::sort(folders.begin(), folders.end());
  for (const std::string& folder : folders) openRepository(folder.c_str());
  openRepository("pack01");
}

void XvfbGame::makeLevel() {
  host.background = "data/share/gameplay level_background.png";
  level = std::make_unique<gcGameplay>(dispatcher, &host);
}

bool XvfbGame::start() {
  // An unset setUp counts as a failed start.
  loaded = setUp && setUp(*this);
  return loaded;
}

void XvfbGame::frame() {
  level->update();
  level->draw();
  dispatcher.dispatchQueued();
}

void XvfbGame::release() {
  if (level) {
    // The level goes before the fonts because it keeps a pointer to them. There may be no level at
    // all if setUp failed early.
    level->deactivateResources();
    level.reset();
  }
  decoration = nullptr;
  bonusFlights = nullptr;
  if (onRelease) onRelease();
  fonts.releaseTextures();
  fonts.destroy();
}

bool XvfbGame::atRest(bool selectionHeld) {
  gcProcess& board = level->board();
  for (const gcElement* cell : board.cells(gcProcess::LIST_ALL))
    if (cell->isPending() || cell->fillMark.playing || cell->crossMark.playing ||
        cell->effectAnimation.playing)
      return false;
  if (decoration) {
    // Marks still waiting to be shown count as movement too; looking at the shown ones alone would
    // report rest too early.
    if (decoration->errorPanel.pendingMarks() > 0) return false;
    for (const auto& mark : decoration->errorPanel.shownMarks())
      if (mark->playing) return false;
  }
  if (!selectionHeld && !board.cells(gcProcess::LIST_SELECTED).empty()) return false;
  return board.effects().empty() && (!bonusFlights || bonusFlights->flights().empty());
}

// ---- drags

std::string dragCommands(const CellCentre& centre, int xButton, int c0, int r0, int c1, int r1,
                         const DragPace& pace) {
  const auto seconds = [](double value) {
    // to_string writes six decimals: 0.15 becomes "0.150000" and is cut to "0.15", while 1.0 is
    // cut to "1." and then loses its dot.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  };
  const auto moveTo = [&](int column, int row) {
    const ScreenPoint at = centre(column, row);
    return "mousemove --window $wid " + std::to_string(at.x) + " " + std::to_string(at.y);
  };
  std::string script = moveTo(c0, r0) + " sleep " + seconds(pace.settle) + " mousedown " +
                       std::to_string(xButton) + " sleep " + seconds(pace.press);
  // The longer side sets the number of steps and integer division places the shorter one: from (0,
  // 0) to (4, 2) the rows visited are 0, 1, 1, 2. With equal ends there are no steps, and the drag
  // is a plain click.
  const int steps = std::max(std::abs(c1 - c0), std::abs(r1 - r0));
  for (int k = 1; k <= steps; ++k)
    script +=
        " " + moveTo(c0 + (c1 - c0) * k / steps, r0 + (r1 - r0) * k / steps) + " sleep " + seconds(pace.step);
  return script + " mouseup " + std::to_string(xButton) + " sleep " + seconds(pace.release);
}

const Picture kSmallLevelPicture = {"#####", "....#", "..#.#", "....#", "..#.#"};

std::string smallLevelFile(const std::string& texturePrefix) {
  const auto sprite = [&](const char* name, const char* file, const char* hotSpot, const char* size) {
    return std::string("<") + name + "><FILE>" + texturePrefix + file + "</FILE><HOT_SPOT>" + hotSpot +
           "</HOT_SPOT><SIZE>" + size + "</SIZE></" + name + ">";
  };
  // The grid is 5 x 64 = 320 pixels wide and centred on position, so its left edge is 453 - 160 =
  // 293 and the first cell centre 325. smallLevelCellX() and smallLevelCellY() repeat this result
  // and must change with it.
  std::string xml =
      "<level><settings elSize='64 64' grid='5 5' block='5 5' shiftBlock='-4 -4' position='453 425' "
      "bonuses='0'>" +
      sprite("block", "block.png", "HS_UL", "328 328") +
      sprite("selection_yes", "selection_yes.png", "HS_MID", "64 64") +
      sprite("selection_no", "selection_no.png", "HS_MID", "64 64") + "</settings><gElements>";
  for (const std::string& row : kSmallLevelPicture)
    for (char c : row) xml += c == '#' ? "<c type='100'/>" : "<c type='101'/>";
  return xml + "</gElements></level>";
}

}  // namespace gameplay_test
