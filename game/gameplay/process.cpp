#include "game/gameplay/process.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <utility>

#include "engine/platform/engine_utilities.h"
#include "engine/resources/resource_manager.h"
#include "game/gameplay/board_bots.h"
#include "game/gameplay/command_open.h"
#include "game/gameplay/command_tokens.h"
#include "game/gameplay/game_events.h"
#include "game/gameplay/grid_settings.h"
#include "game/gameplay/input_source.h"

namespace {

// A missing or unreadable number reads as 0.
float numberAt(const VS_STRING_QUEUE& tokens, std::size_t index) {
  float value = 0.0f;
  if (index < tokens.size()) parseFloat(value, tokens[index]);
  return value;
}

gcCellPos positionAt(const VS_STRING_QUEUE& tokens, std::size_t index) {
  gcCellPos position;
  parseIntPair(commandToken(tokens, index), position.x, position.y);
  return position;
}

int effectKindFromName(const std::string& name) {
  if (name == "line") return 0;
  if (name == "cell") return 2;
  return 1;
}

int effectGroupFromName(const std::string& name) {
  if (name == "filled") return gcProcess::LIST_FILLED;
  if (name == "filled_and_opened") return gcProcess::LIST_FILLED_OPENED;
  if (name == "selected") return gcProcess::LIST_SELECTED;
  if (name == "cell") return 4;
  return gcProcess::LIST_ALL;
}

}  // namespace

gcProcess::gcProcess(gcGridSettings* gridSettings, VCEventDispatcher& dispatcher)
    : mNumbers(dispatcher), mGridSettings(gridSettings), mDispatcher(dispatcher) {
  for (int list : {LIST_ALL, LIST_FILLED, LIST_FILLED_OPENED, LIST_SELECTED}) mCellLists[list];
  listen<&gcProcess::onLevelLoaded>(dispatcher, gcGameEvent::LEVEL_LOADED, this);
  listen<&gcProcess::onCellOpened>(dispatcher, gcGameEvent::CELL_OPENED_RIGHT, this);
  listen<&gcProcess::onCellOpened>(dispatcher, gcGameEvent::CELL_OPENED_WRONG, this);
  listen<&gcProcess::onCommandUndone>(dispatcher, gcGameEvent::COMMAND_UNDONE, this);
}

gcProcess::~gcProcess() { unload(); }

bool gcProcess::load(const pugi::xml_node& elements) {
  unload();
  if (!elements || !mGridSettings) return false;
  const gcGridSettings& grid = *mGridSettings;
  const long long expected = static_cast<long long>(grid.grid.x) * grid.grid.y;
  long long count = 0;
  for (pugi::xml_node child = elements.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) ++count;
  if (grid.grid.x <= 0 || grid.grid.y <= 0 || grid.elSize.x <= 0 || grid.elSize.y <= 0 || count != expected)
    return false;
  if (!loadClueSides()) return false;

  const float w = static_cast<float>(grid.elSize.x);
  const float h = static_cast<float>(grid.elSize.y);
  float x = grid.origin.x + w * 0.5f;
  float y = grid.origin.y + h * 0.5f;
  int c = 0;
  int r = 0;
  mOwnedCells.reserve(static_cast<std::size_t>(expected));
  for (pugi::xml_node child = elements.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    int type = 0;
    parseInt(type, child.attribute("type").value());
    auto cell = std::make_unique<gcElement>(c, r, type);
    cell->width = grid.elSize.x;
    cell->height = grid.elSize.y;
    cell->transform.position = {x, y, 0.0f};
    cell->boundsLeft = x - w * 0.5f;
    cell->boundsTop = y - h * 0.5f;
    mCellLists[LIST_ALL].push_back(cell.get());
    if (cell->isFilled()) mCellLists[LIST_FILLED].push_back(cell.get());
    mOwnedCells.push_back(std::move(cell));

    ++c;
    if (grid.block.x != 0 && c % grid.block.x == 0) x -= static_cast<float>(grid.shiftBlock.x);
    x += w;
    if (c == grid.grid.x) {
      ++r;
      c = 0;
      x = grid.origin.x + w * 0.5f;
      if (grid.block.y != 0 && r % grid.block.y == 0) y -= static_cast<float>(grid.shiftBlock.y);
      y += h;
    }
  }
  pickBonusCells();
  mNumbers.build(mCellLists[LIST_ALL], grid.grid.x, grid.grid.y);
  mRowSide.layout(mNumbers.rows());
  mColumnSide.layout(mNumbers.columns());
  return true;
}

bool gcProcess::loadClueSides() {
  pugi::xml_document* document = getXmlResource(numbersResource);
  if (!document) fatalLoadError("gameplay.numbers");
  const gcGridSettings& grid = *mGridSettings;
  const pugi::xml_node root = document->first_child();
  const bool loaded =
      mRowSide.load(root.child("numbersLeft"), grid.shiftBlock.y, grid.elSize.y, grid.grid.y, grid.block.y) &&
      mColumnSide.load(root.child("numbersUp"), grid.shiftBlock.x, grid.elSize.x, grid.grid.x, grid.block.x);
  releaseResource(document);
  mRowSide.origin = grid.corner;
  mColumnSide.origin = grid.corner;
  return loaded;
}

void gcProcess::pickBonusCells() {
  std::vector<gcElement*> shuffled = mCellLists[LIST_FILLED];
  // The C runtime's generator, never seeded: the same bonus cells on every run.
  for (std::size_t i = shuffled.size(); i > 1; --i)
    std::swap(shuffled[i - 1], shuffled[static_cast<std::size_t>(std::rand()) % i]);
  const std::size_t bonuses = std::min<std::size_t>(mGridSettings->bonuses, shuffled.size());
  for (std::size_t i = 0; i < bonuses; ++i) shuffled[i]->bonus = true;
}

void gcProcess::unload() {
  // The moves refer to the cells: they go first, so no undo can reach a cell of a level that is gone.
  mHistory.clear();
  mEffects.clear();
  mNumbers.clear();
  for (auto& list : mCellLists) list.second.clear();
  mOwnedCells.clear();
  mSelectionActive = false;
  mDeferredUndos = 0;
}

void gcProcess::update() {
  mRowSide.update();
  mColumnSide.update();
  mEffects.update();
  for (std::size_t i = 0; i < mOwnedCells.size(); ++i) {
    gcElement& cell = *mOwnedCells[i];
    ++mDelivering;
    cell.updateOpens();
    --mDelivering;
    runDeferredUndos();
    cell.fillMark.update();
    cell.crossMark.update();
    cell.effectAnimation.update();
  }
}

void gcProcess::draw() {
  const std::vector<gcElement*>& all = cells(LIST_ALL);
  for (gcElement* cell : all)
    if (cell->opened && cell->isFilled()) cell->fillMark.draw();
  for (gcElement* cell : all)
    if (cell->opened && !cell->isFilled()) cell->crossMark.draw();
  for (gcElement* cell : all)
    if (cell->effectAnimation.playing) cell->effectAnimation.draw();
  for (gcElement* cell : cells(LIST_SELECTED)) {
    if (mMark == GEElement::FILLED)
      cell->selectionYesFrame.draw();
    else if (mMark == GEElement::CROSSED)
      cell->selectionNoFrame.draw();
  }
  drawSelectionCount();
  mRowSide.drawTexts();
  mColumnSide.drawTexts();
  mRowSide.drawMarks();
  mColumnSide.drawMarks();
  mEffects.draw();
}

void gcProcess::drawSelectionCount() {
  const std::vector<gcElement*>& selected = cells(LIST_SELECTED);
  if (selected.size() < 2 || !mGridSettings) return;
  // Without its font the count is simply not shown.
  const VS_TEXT_STYLE& style = mGridSettings->countStyle;
  if (!style.font) return;
  VCFont& font = *style.font;
  const std::uint32_t color = font.color;
  const int alignment = font.alignment;
  font.color = style.color;
  font.alignment = style.hotSpot;
  for (std::size_t i = 0; i < selected.size(); ++i)
    font.print(selected[i]->transform.position.x, selected[i]->transform.position.y, L"%i",
               static_cast<int>(i + 1));
  font.color = color;
  font.alignment = alignment;
}

void gcProcess::applySkins() {
  if (mGridSettings)
    for (gcElement* cell : cells(LIST_ALL)) cell->applySkin(*mGridSettings);
  mRowSide.acquireTextures();
  mColumnSide.acquireTextures();
}

void gcProcess::releaseSkins() {
  for (gcElement* cell : cells(LIST_ALL)) cell->releaseSkin();
  mRowSide.releaseTextures();
  mColumnSide.releaseTextures();
}

void gcProcess::bindFonts(const VCFontSet* fonts) {
  mRowSide.bindFont(fonts);
  mColumnSide.bindFont(fonts);
}

gcElement* gcProcess::cellAt(int column, int row) const {
  const std::vector<gcElement*>& all = cells(LIST_ALL);
  if (all.empty() || !mGridSettings) return nullptr;
  const int columns = mGridSettings->grid.x;
  if (column < 0 || column >= columns || row < 0 || row >= mGridSettings->grid.y) return nullptr;
  const long long index = static_cast<long long>(columns) * row + column;
  if (index >= static_cast<long long>(all.size())) return nullptr;
  return all[static_cast<std::size_t>(index)];
}

gcElement* gcProcess::cellAtPoint(float x, float y) const {
  if (!mGridSettings || mGridSettings->elSize.x <= 0 || mGridSettings->elSize.y <= 0) return nullptr;
  const float dx = std::trunc(x - mGridSettings->origin.x);
  const float dy = std::trunc(y - mGridSettings->origin.y);
  // Far outside the grid (or not a number): no cell, and no overflowing conversion.
  if (!(std::fabs(dx) < 1e9f) || !(std::fabs(dy) < 1e9f)) return nullptr;
  return cellAt(static_cast<int>(dx) / mGridSettings->elSize.x,
                static_cast<int>(dy) / mGridSettings->elSize.y);
}

float gcProcess::progress() const {
  // A level without filled cells can never be solved by progress.
  if (cells(LIST_FILLED).empty()) return 0.0f;
  return static_cast<float>(cells(LIST_FILLED_OPENED).size()) / static_cast<float>(cells(LIST_FILLED).size());
}

gcElement* gcProcess::findHintCell() {
  std::vector<gcElement*> candidates;
  for (gcElement* cell : cells(LIST_FILLED))
    if (!cell->opened && !cell->blocked && !cell->isPending()) candidates.push_back(cell);
  if (candidates.empty()) return nullptr;
  const std::uint32_t state = nextRandom ? nextRandom() : 0u;
  return candidates[state % candidates.size()];
}

bool gcProcess::startSelection(GEElement::Type mark) {
  gcElement* cell = cellUnderPointer();
  return cell && startSelectionAt(cell->column, cell->row, mark, false);
}

void gcProcess::extendSelection(GEElement::Type mark) {
  if (gcElement* cell = cellUnderPointer())
    updateSelection(mark, cell->column, cell->row, false);
  else if (!mSelectionActive)
    cells(LIST_SELECTED).clear();
}

gcElement* gcProcess::cellUnderPointer() const {
  if (!input) return nullptr;
  const VS_VECTOR2 pointer = input->pointer();
  return cellAtPoint(pointer.x, pointer.y);
}

bool gcProcess::startSelectionAt(int column, int row, GEElement::Type mark, bool force) {
  gcElement* cell = cellAt(column, row);
  if (!cell || (cell->blocked && !force)) return false;
  cells(LIST_SELECTED).clear();
  mDispatcher.fireElementMark(gcGameEvent::SELECTION_STARTING, cell, mark);
  mSelectionActive = true;
  mMark = mark;
  cells(LIST_SELECTED) = {cell};
  mDispatcher.fireElementMark(gcGameEvent::SELECTION_STARTED, cell, mark);
  return true;
}

std::vector<gcElement*> gcProcess::straightRun(const gcCellPos& target) const {
  const gcCellPos start = cells(LIST_SELECTED).front()->position();
  gcCellPos end = target;
  const gcCellPos step = snapStraight(start, end);
  std::vector<gcElement*> run;
  const int steps = std::max(std::abs(end.x - start.x), std::abs(end.y - start.y));
  gcCellPos at = start;
  for (int k = 0; k <= steps; ++k, at.x += step.x, at.y += step.y)
    if (gcElement* cell = cellAt(at.x, at.y)) run.push_back(cell);
  return run;
}

bool gcProcess::updateSelection(GEElement::Type mark, int column, int row, bool force) {
  std::vector<gcElement*>& selected = cells(LIST_SELECTED);
  if (!selected.empty() && selected.back()->column == column && selected.back()->row == row) return false;
  gcElement* target = cellAt(column, row);
  if (!target || (target->blocked && !force)) return false;
  if (!mSelectionActive) selected.clear();
  std::vector<gcElement*> run =
      mSelectionActive && !selected.empty() ? straightRun({column, row}) : std::vector<gcElement*>{target};
  mDispatcher.fireElementMark(gcGameEvent::SELECTION_CHANGING, run.back(), mark);
  mMark = mark;
  gcElement* last = run.back();
  selected = std::move(run);
  mDispatcher.fireElementMark(gcGameEvent::SELECTION_CHANGED, last, mark);
  return true;
}

bool gcProcess::resetSelection(bool silent) {
  std::vector<gcElement*>& selected = cells(LIST_SELECTED);
  if (selected.empty()) return false;
  if (selected.front()->blocked && !silent) return false;
  if (!silent) mDispatcher.fire(gcGameEvent::SELECTION_RESETTING);
  emptySelection();
  if (!silent) mDispatcher.fire(gcGameEvent::SELECTION_RESET);
  return true;
}

void gcProcess::emptySelection() {
  cells(LIST_SELECTED).clear();
  mSelectionActive = false;
}

bool gcProcess::applySelection(GEElement::Type mark, bool force) {
  const std::vector<gcElement*>& selected = cells(LIST_SELECTED);
  if (!mSelectionActive || selected.empty() || (selected.front()->blocked && !force)) return false;
  const float delay = mGridSettings ? mGridSettings->openDelay() : 0.0f;
  mHistory.push(new gcCommand_Open(mDispatcher, delay, selected, mark));
  emptySelection();
  return true;
}

void gcProcess::openCell(int column, int row) {
  gcElement* cell = cellAt(column, row);
  if (!cell) return;
  mHistory.push(new gcCommand_Open(mDispatcher, 0.0f, {cell}, GEElement::FILLED));
}

void gcProcess::undo() {
  if (mDelivering > 0) {
    ++mDeferredUndos;
    return;
  }
  ++mDelivering;
  mHistory.undo();
  --mDelivering;
  runDeferredUndos();
}

void gcProcess::runDeferredUndos() {
  while (mDelivering == 0 && mDeferredUndos > 0) {
    --mDeferredUndos;
    ++mDelivering;
    mHistory.undo();
    --mDelivering;
  }
}

void gcProcess::setCellsBlocked(const std::vector<gcElement*>& list, bool blocked,
                                const std::string& animation) {
  std::vector<gcElement*> present;
  for (gcElement* cell : list) {
    if (!cell) continue;
    cell->blocked = blocked;
    present.push_back(cell);
  }
  if (!animation.empty() && bots) mEffects.add(bots->createCellEffect(1.0f, 0.0f, 0.0f, present, animation));
}

void gcProcess::setAllBlocked(bool blocked, const std::string& animation) {
  setCellsBlocked(std::vector<gcElement*>(cells(LIST_ALL)), blocked, animation);
}

const std::vector<gcElement*>& gcProcess::cells(int list) const {
  static const std::vector<gcElement*> kNone;
  const auto found = mCellLists.find(list);
  return found == mCellLists.end() ? kNone : found->second;
}

std::vector<gcElement*>& gcProcess::cells(int list) { return mCellLists[list]; }

void gcProcess::onLevelLoaded() { setAllBlocked(false, std::string()); }

void gcProcess::onCellOpened(gcElement* cell) {
  if (cell && cell->isFilled()) cells(LIST_FILLED_OPENED).push_back(cell);
}

void gcProcess::onCommandUndone(const std::vector<gcElement*>* undone) {
  if (!undone) return;
  std::vector<gcElement*>& opened = cells(LIST_FILLED_OPENED);
  for (gcElement* cell : *undone) {
    const auto found = std::find(opened.begin(), opened.end(), cell);
    if (found != opened.end()) opened.erase(found);
  }
}

void gcProcess::executeCommand(const VS_STRING_QUEUE& tokens) {
  const std::string& command = commandToken(tokens, 0);
  if (command == "effect_start") {
    startEffectCommand(tokens);
  } else if (command == "effect_end") {
    mEffects.broadcast(VEL::VC_BASE::MSG_FINISH, 0.0f, 0.0f, 0.0f, 0, 0);
    mEffects.clear();
  } else if (command == "fill" || command == "selection") {
    startScriptedMove(tokens, command == "fill");
  } else if (command == "make_bonus") {
    const gcCellPos position = positionAt(tokens, 1);
    if (gcElement* cell = cellAt(position.x, position.y)) cell->bonus = true;
  } else if (command == "undo") {
    undo();
  } else if (command == "block") {
    std::vector<gcElement*> list;
    for (const auto& pair : parseIntPairList(commandToken(tokens, 1)))
      if (gcElement* cell = cellAt(pair.first, pair.second)) list.push_back(cell);
    setCellsBlocked(list, stringToBool(commandToken(tokens, 2)), commandToken(tokens, 3));
  } else if (command == "is_block") {
    setAllBlocked(stringToBool(commandToken(tokens, 1)), commandToken(tokens, 2));
  } else if (command == "reset_selection") {
    resetSelection(true);
  }
}

void gcProcess::startEffectCommand(const VS_STRING_QUEUE& tokens) {
  const int kind = effectKindFromName(commandToken(tokens, 1));
  const int group = effectGroupFromName(commandToken(tokens, 2));
  std::size_t next = 3;
  std::vector<gcElement*> listed;
  if (group == 4) {
    for (const auto& pair : parseIntPairList(commandToken(tokens, next)))
      if (gcElement* cell = cellAt(pair.first, pair.second)) listed.push_back(cell);
    ++next;
  }
  const float a = numberAt(tokens, next++);
  const float b = numberAt(tokens, next++);
  const float c = kind != 0 ? numberAt(tokens, next++) : 0.0f;
  const std::string& animation = commandToken(tokens, next);
  if (!bots) return;
  const std::vector<gcElement*>& list = group == 4 ? listed : cells(group);
  VEL::VC_BASE* bot = nullptr;
  if (kind == 0)
    bot = bots->createLineEffect(list, animation, a, b);
  else if (kind == 1)
    bot = bots->createRandomEffect(a, b, c, list, group != 4, animation);
  else
    bot = bots->createCellEffect(a, b, c, list, animation);
  mEffects.add(bot);
}

void gcProcess::startScriptedMove(const VS_STRING_QUEUE& tokens, bool fill) {
  const gcCellPos from = positionAt(tokens, 1);
  const gcCellPos to = positionAt(tokens, 2);
  const float time = numberAt(tokens, 3);
  const float delay = numberAt(tokens, 4);
  // The arguments follow the command's name: five of them name the mark.
  const GEElement::Type mark = tokens.size() == 6 ? markTypeFromName(tokens[5]) : GEElement::FILLED;
  if (!bots) return;
  mEffects.add(fill ? bots->createFill(from, to, time, delay, this, mark)
                    : bots->createSelection(from, to, time, delay, this, mark));
}
