// Test support: level files written from a picture, a board loaded from one, frames advanced by a
// fixed time, and a recorder of the game events a move raises.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/event_dispatcher.h"
#include "engine/platform/app_frame.h"
#include "engine/render/font_set.h"
#include "engine/render/renderer.h"
#include "engine/resources/data_folder.h"
#include "engine/resources/resource_manager.h"
#include "game/gameplay/element.h"
#include "game/gameplay/game_events.h"
#include "game/gameplay/grid_settings.h"
#include "game/gameplay/process.h"

namespace gameplay_test {

// Rows of '#' (filled, 100) and '.' (empty, 101), one string per row.
using Picture = std::vector<std::string>;

inline std::string levelXml(const Picture& rows, const std::string& settingsExtra = "bonuses=\"0\"",
                            int block = 5) {
  std::ostringstream xml;
  const int columns = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  xml << "<level><settings elSize=\"40 40\" grid=\"" << columns << ' ' << rows.size() << "\" block=\""
      << block << ' ' << block << "\" shiftBlock=\"-4 -4\" position=\"400 300\" " << settingsExtra << ">"
      << "<block><FILE>block.png</FILE></block><selection_yes/><selection_no/></settings><gElements>";
  for (const std::string& row : rows)
    for (char c : row) xml << "<gElement type=\"" << (c == '#' ? 100 : 101) << "\"/>";
  xml << "</gElements></level>";
  return xml.str();
}

// The clue sides' description: row clues 24 pixels apart starting half a cell off the grid.
constexpr const char* kNumbersXml =
    "<numbers>"
    "<numbersLeft font=\"clue\" font_color=\"FFFFCC00\" font_cross=\"80FFFFFF\" interval=\"24\" "
    "shift_first=\"10 20\"><ANIMATION frames=\"4\" fps=\"10\" loop=\"0\"/></numbersLeft>"
    "<numbersUp font=\"clue\" font_color=\"FFFFCC00\" font_cross=\"80FFFFFF\" interval=\"24\" "
    "shift_first=\"20 10\"/>"
    "</numbers>";

inline void writeText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// One Resources/ folder for the whole test program, in a fresh temporary start-up folder, with the
// gameplay descriptions the board and the level read; the resource manager serves it.
inline const std::filesystem::path& gameplayResources() {
  static const std::filesystem::path folder = [] {
    char pattern[] = "/tmp/nonogram_gameplay_XXXXXX";
    const char* made = mkdtemp(pattern);
    const std::filesystem::path start = made ? made : "/tmp";
    std::filesystem::current_path(start);
    clearAppPaths();
    const std::filesystem::path resources = getAppPaths().resourcesFolder;
    writeText(resources / "numbers.xml", kNumbersXml);
    writeText(resources / "small_level.xml", levelXml({"#.#", ".#.", "#.#"}));
    createResourceManager();
    openRepository("");
    static const std::string removed = start.string();
    std::atexit([] {
      destroyResourceManager();
      std::error_code error;
      std::filesystem::remove_all(removed, error);
    });
    return resources;
  }();
  return folder;
}

// Advances every frame-driven object by one frame of the given length.
inline void setFrame(float seconds) { gFrameDelta = seconds; }

// A board with its own dispatcher, grid settings and the level loaded from a picture.
struct BoardFixture {
  VCEventDispatcher dispatcher;
  gcGridSettings settings;
  gcProcess board{&settings, dispatcher};
  pugi::xml_document document;

  BoardFixture() {
    gameplayResources();
    board.numbersResource = "numbers.xml";
  }

  bool load(const Picture& rows, float openDelay = 0.0f, const std::string& extra = "bonuses=\"0\"") {
    document.load_string(levelXml(rows, extra).c_str());
    settings.effectSettings.setFloat("open_delay", openDelay);
    const pugi::xml_node root = document.first_child();
    return settings.load(root.child("settings")) && board.load(root.child("gElements"));
  }
  gcElement* cell(int column, int row) { return board.cellAt(column, row); }
  // Runs the board for n frames of dt seconds.
  void run(int frames, float dt = 0.1f) {
    setFrame(dt);
    for (int i = 0; i < frames; ++i) board.update();
  }
  // Selects from one cell to another as a drag does and releases it.
  void move(gcCellPos from, gcCellPos to, GEElement::Type mark) {
    board.startSelectionAt(from.x, from.y, mark, false);
    board.updateSelection(mark, to.x, to.y, false);
    board.applySelection(mark, false);
  }
};

// Records the cell and move events as short texts: "right 2,0", "wrong 1,1", "done right 3",
// "done wrong 3", "undone 3".
class EventLog : public VEL::gListener {
 public:
  explicit EventLog(VCEventDispatcher& dispatcher) {
    listen<&EventLog::right>(dispatcher, gcGameEvent::CELL_OPENED_RIGHT, this);
    listen<&EventLog::wrong>(dispatcher, gcGameEvent::CELL_OPENED_WRONG, this);
    listen<&EventLog::doneRight>(dispatcher, gcGameEvent::COMMAND_DONE_RIGHT, this);
    listen<&EventLog::doneWrong>(dispatcher, gcGameEvent::COMMAND_DONE_WRONG, this);
    listen<&EventLog::undone>(dispatcher, gcGameEvent::COMMAND_UNDONE, this);
  }

  std::vector<std::string> entries;

 private:
  static std::string at(const gcElement* cell) {
    return std::to_string(cell->column) + "," + std::to_string(cell->row);
  }
  void right(gcElement* cell) { entries.push_back("right " + at(cell)); }
  void wrong(gcElement* cell) { entries.push_back("wrong " + at(cell)); }
  void doneRight(const std::vector<gcElement*>* cells) { entries.push_back("done right " + count(cells)); }
  void doneWrong(const std::vector<gcElement*>* cells) { entries.push_back("done wrong " + count(cells)); }
  void undone(const std::vector<gcElement*>* cells) { entries.push_back("undone " + count(cells)); }
  static std::string count(const std::vector<gcElement*>* cells) { return std::to_string(cells->size()); }
};

}  // namespace gameplay_test

namespace gameplay_test {

// A font set with one font, "clue": the ten digits, 10 pixels wide, over a stand-in atlas.
struct DigitFonts {
  VS_TEXTURE atlas{};
  VCFontSet set;

  DigitFonts() {
    std::string xml = "<font><common lineHeight=\"20\" scaleW=\"100\" scaleH=\"20\"/><chars>";
    for (int digit = 0; digit < 10; ++digit)
      xml += "<char id=\"" + std::to_string('0' + digit) + "\" x=\"" + std::to_string(10 * digit) +
             "\" width=\"10\" height=\"20\" xadvance=\"10\"/>";
    pugi::xml_document document;
    document.load_string((xml + "</chars></font>").c_str());
    auto font = std::make_unique<VCFont>();
    font->load(&document, &atlas, VCFontSet::kGlyphCapacity);
    set.fonts["clue"] = std::move(font);
  }
  VCFont& clue() { return *set.fonts["clue"]; }
};

}  // namespace gameplay_test
