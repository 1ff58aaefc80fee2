// The puzzle board of the running level: the cells of the level file laid out on the grid, the
// lists by which the game asks about them, straight selections turned into reveal commands, the
// clue numbers, the command history and the board's effects and commands.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/bot_list.h"
#include "engine/animation/command_history.h"
#include "engine/animation/event_dispatcher.h"
#include "engine/platform/text_conversion.h"
#include "game/gameplay/element.h"
#include "game/gameplay/numbers.h"
#include "game/gameplay/numbers_view.h"

namespace pugi {
class xml_node;
}
class gcBoardBots;
class VCFontSet;
class gcInputSource;
class gcGridSettings;

class gcProcess : public VEL::gListener {
 public:
  // The keys of the cell lists, also the cell groups of the effect commands.
  enum CellList : int {
    LIST_ALL = 0,            // every cell, row-major; the board owns them
    LIST_FILLED = 1,         // the cells of type 100, in level-file order
    LIST_FILLED_OPENED = 2,  // the filled cells opened by either mark, in opening order
    LIST_SELECTED = 3,       // the current drag, or the hovered cell while no drag is active
  };

  // Registers for the level-loaded, cell and undo events at once. The grid settings are the level
  // controller's and must outlive the board.
  gcProcess(gcGridSettings* gridSettings, VCEventDispatcher& dispatcher);
  ~gcProcess();
  gcProcess(const gcProcess&) = delete;
  gcProcess& operator=(const gcProcess&) = delete;

  // Unloads first, then loads the clue sides from the numbers resource (missing: the fatal load
  // error), creates and lays out the cells of the "gElements" element, picks the bonus cells and
  // builds and places the clues. False, leaving an empty board, for a null element, a cell count
  // other than columns x rows or a clue side that does not load.
  bool load(const pugi::xml_node& elements);
  // Deletes every cell and the moves that refer to them; empties the lists, clues and effects.
  void unload();
  // Per frame: the clue sides, the board effects, then every cell's pending open and animations.
  void update();
  // The opened cells' marks, the selection with its count, the clues, the board effects.
  void draw();
  // Entering the level scene: the cells take their drawables, the clue sides their textures.
  void applySkins();
  void releaseSkins();
  // The clue sides look their fonts up.
  void bindFonts(const VCFontSet* fonts);

  // Null outside the grid or beyond the cells.
  gcElement* cellAt(int column, int row) const;
  // The cell under a screen point, or null.
  gcElement* cellAtPoint(float x, float y) const;
  // Opened filled cells over filled cells; never 1 for a level without filled cells.
  float progress() const;
  // A random filled cell that is neither open, opening nor blocked; null when none is left.
  gcElement* findHintCell();

  // A selection from the cell under the pointer; false off the grid or on a blocked cell.
  bool startSelection(GEElement::Type mark);
  bool startSelectionAt(int column, int row, GEElement::Type mark, bool force);
  // The pointer moved: the run to the cell under it, or the hovered cell while no drag is active.
  void extendSelection(GEElement::Type mark);
  bool updateSelection(GEElement::Type mark, int column, int row, bool force);
  // Not silent: refused when the first selected cell is blocked, and reported by events.
  bool resetSelection(bool silent);
  // Turns the active selection into one reveal command with the "open_delay" step.
  bool applySelection(GEElement::Type mark, bool force);
  // A one-cell fill move without delay (the hint).
  void openCell(int column, int row);
  // Undoes the newest finished move. While a move's events are being delivered the undo waits
  // until that delivery has ended.
  void undo();

  void setCellsBlocked(const std::vector<gcElement*>& cells, bool blocked, const std::string& animation);
  void setAllBlocked(bool blocked, const std::string& animation);

  // A "process" command (the tokens after the scope).
  void executeCommand(const VS_STRING_QUEUE& tokens);

  const std::vector<gcElement*>& cells(int list) const;
  std::vector<gcElement*>& cells(int list);
  bool isSelectionActive() const { return mSelectionActive; }
  GEElement::Type mark() const { return mMark; }
  gcNumbers& numbers() { return mNumbers; }
  gcNumbersView& rowSide() { return mRowSide; }
  gcNumbersView& columnSide() { return mColumnSide; }
  VCCommandHistory& history() { return mHistory; }
  VCBotList& effects() { return mEffects; }
  gcGridSettings* gridSettings() const { return mGridSettings; }

  // The resource that describes the clue sides (the gameplay settings' "numbers").
  std::string numbersResource;
  // The pointer for the selections; null: no cell is under the pointer. Not owned.
  const gcInputSource* input = nullptr;
  // Starts the effect and scripted bots; null starts none. Not owned.
  gcBoardBots* bots = nullptr;
  // The shared random generator's next state, used to pick a hint cell; null picks the first.
  std::uint32_t (*nextRandom)() = nullptr;

 private:
  void onLevelLoaded();
  void onCellOpened(gcElement* cell);
  void onCommandUndone(const std::vector<gcElement*>* cells);
  bool loadClueSides();
  void drawSelectionCount();
  void pickBonusCells();
  gcElement* cellUnderPointer() const;
  // The straight run from the first selected cell to the target, blocked cells included.
  std::vector<gcElement*> straightRun(const gcCellPos& target) const;
  void emptySelection();
  void runDeferredUndos();
  void startEffectCommand(const VS_STRING_QUEUE& tokens);
  void startScriptedMove(const VS_STRING_QUEUE& tokens, bool fill);

  GEElement::Type mMark = GEElement::FILLED;
  std::map<int, std::vector<gcElement*>> mCellLists;
  gcNumbers mNumbers;
  gcNumbersView mRowSide{gcNumbersView::ROWS_ON_LEFT};
  gcNumbersView mColumnSide{gcNumbersView::COLUMNS_ON_TOP};
  VCCommandHistory mHistory;
  gcGridSettings* mGridSettings;
  VCBotList mEffects;
  bool mSelectionActive = false;
  VCEventDispatcher& mDispatcher;
  std::vector<std::unique_ptr<gcElement>> mOwnedCells;  // the cells of list 0
  // Depth of the move events being delivered from the board, and the undos waiting for their end.
  int mDelivering = 0;
  int mDeferredUndos = 0;
};
