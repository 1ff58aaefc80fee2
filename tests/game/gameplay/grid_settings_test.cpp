/*
 * Checks how gcGridSettings reads a settings element and turns it into the geometry of the board.
 * settingsXml writes the element as text, and loadSettings parses it and hands the node to load(),
 * whose result says whether the settings can be used. The tests cover the computed sizes and
 * positions, missing or impossible values, boards too large for the integer range or a screen, and
 * a pair that is only half given.
 */
#include "game/gameplay/grid_settings.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

namespace {

// Without the full set of children the selection_no element is left out, which makes the settings
// incomplete.
std::string settingsXml(const std::string& attributes, bool children = true) {
  return "<settings " + attributes + ">" +
         (children ? "<block/><selection_yes/><selection_no/>" : "<block/><selection_yes/>") + "</settings>";
}

// The document is destroyed on return, so the tests read the settings after the XML behind them
// has gone.
bool loadSettings(gcGridSettings& settings, const std::string& xml) {
  pugi::xml_document document;
  document.load_string(xml.c_str());
  return settings.load(document.first_child());
}

struct GeometryCase {
  const char* grid;
  const char* block;
  int blocksAcross, blocksDown;
  int width, height;
  float cornerX, cornerY, originX, originY;
};

// Blocks of five 40-pixel cells are 200 wide, and the shift of -4 gives a 4-pixel gap on both
// sides of each block. Two blocks make 2 * 200 + 3 * 4 = 412, one makes 208. The position is the
// centre: 400 - 412 / 2 = 194 is the corner, and the first cell starts one gap further, at 198.
TEST(GridSettings, GeometryCoversWholeBlocks) {
  const GeometryCase cases[] = {
      {"10 10", "5 5", 2, 2, 412, 412, 194.0f, 94.0f, 198.0f, 98.0f},
      // A partial last block still counts whole: ten cells of width, not seven.
      {"7 7", "5 5", 2, 2, 412, 412, 194.0f, 94.0f, 198.0f, 98.0f},
      {"5 10", "5 5", 1, 2, 208, 412, 296.0f, 94.0f, 300.0f, 98.0f},
  };
  for (const GeometryCase& c : cases) {
    gcGridSettings settings;
    ASSERT_TRUE(loadSettings(
        settings, settingsXml(std::string("elSize=\"40 40\" grid=\"") + c.grid + "\" block=\"" + c.block +
                              "\" shiftBlock=\"-4 -4\" position=\"400 300\" bonuses=\"2\"")))
        << c.grid;
    EXPECT_EQ(settings.blocksAcross, c.blocksAcross) << c.grid;
    EXPECT_EQ(settings.blocksDown, c.blocksDown) << c.grid;
    EXPECT_EQ(settings.size.x, c.width) << c.grid;
    EXPECT_EQ(settings.size.y, c.height) << c.grid;
    EXPECT_FLOAT_EQ(settings.corner.x, c.cornerX) << c.grid;
    EXPECT_FLOAT_EQ(settings.corner.y, c.cornerY) << c.grid;
    EXPECT_FLOAT_EQ(settings.origin.x, c.originX) << c.grid;
    EXPECT_FLOAT_EQ(settings.origin.y, c.originY) << c.grid;
    EXPECT_EQ(settings.bonuses, 2u);
  }
}

TEST(GridSettings, RefusesIncompleteOrDegenerateSettings) {
  const std::string good =
      "elSize=\"40 40\" grid=\"5 5\" block=\"5 5\" shiftBlock=\"-4 -4\" position=\"1 2\" bonuses=\"0\"";
  gcGridSettings settings;
  // The unchanged text loads, so each refusal below comes from the one thing that was altered.
  EXPECT_TRUE(loadSettings(settings, settingsXml(good)));
  EXPECT_FALSE(loadSettings(settings, settingsXml(good, false))) << "a missing sprite element";
  const char* broken[] = {
      "grid=\"5 5\" block=\"5 5\" shiftBlock=\"-4 -4\" position=\"1 2\" bonuses=\"0\"",     // no elSize
      "elSize=\"40 40\" grid=\"5 5\" block=\"5 5\" shiftBlock=\"-4 -4\" position=\"1 2\"",  // no bonuses
      // Sizes that the board would divide by or build an empty grid from.
      "elSize=\"0 40\" grid=\"5 5\" block=\"5 5\" shiftBlock=\"-4 -4\" position=\"1 2\" bonuses=\"0\"",
      "elSize=\"40 40\" grid=\"5 -1\" block=\"5 5\" shiftBlock=\"-4 -4\" position=\"1 2\" bonuses=\"0\"",
      "elSize=\"40 40\" grid=\"5 5\" block=\"0 5\" shiftBlock=\"-4 -4\" position=\"1 2\" bonuses=\"0\"",
  };
  for (const char* attributes : broken) {
    // A new object for each case: a value kept from an earlier load could otherwise stand in for
    // the missing one.
    gcGridSettings fresh;
    EXPECT_FALSE(loadSettings(fresh, settingsXml(attributes))) << attributes;
  }
  // An empty node, as a level without settings would give, has to be refused as well.
  pugi::xml_node none;
  EXPECT_FALSE(settings.load(none));
}

TEST(GridSettings, ABoardThatFitsNoScreenFailsItsLoad) {
  struct Case {
    const char* elSize;
    const char* grid;
    const char* shiftBlock;
    const char* position;
    bool loads;
  };
  // The first row is the ordinary board: three blocks of 120 and four gaps of 4 give 376 pixels.
  // The other rows change one or two values of it. By the same sum the shift of 200 gives 360 - 4
  // * 200, which is below zero.
  const Case cases[] = {
      {"24 24", "15 15", "-4 -4", "453 425", true},
      {"24 24", "15 15", "-4 -4", "3e9 425", false},  // the clue layout's start would leave the int range
      {"24 24", "15 15", "-4 -4", "425 -3e9", false},
      {"24 24", "15 15", "-4 -4", "nan 0", true},  // a word is no number: it reads as 0
      {"2147483647 24", "15 15", "-4 -4", "453 425", false},  // each step along a line would overflow
      {"24 24", "2147483647 15", "-4 -4", "453 425", false},
      {"24 24", "15 15", "-2147483648 -4", "453 425", false},
      {"800 24", "15 15", "-4 -4", "453 425", false},  // 12000 pixels wide
      {"24 24", "15 15", "200 -4", "453 425", false},  // gaps wider than the cells: no board left
      {"546 24", "15 15", "0 -4", "0 0", true},        // the largest screen's width exactly
  };
  for (const Case& c : cases) {
    // Names the row in a failure message; several rows share their cell size or grid, so all four
    // values are printed.
    SCOPED_TRACE(testing::Message() << c.elSize << " / " << c.grid << " / " << c.shiftBlock << " / "
                                    << c.position);
    gcGridSettings settings;
    EXPECT_EQ(loadSettings(settings, settingsXml(std::string("elSize=\"") + c.elSize + "\" grid=\"" + c.grid +
                                                 "\" block=\"5 5\" shiftBlock=\"" + c.shiftBlock +
                                                 "\" position=\"" + c.position + "\" bonuses=\"0\"")),
              c.loads);
  }
}

TEST(GridSettings, AShortPairLeavesThePreviousValue) {
  gcGridSettings settings;
  // Two different values, so a pair written by half or with its numbers swapped would show.
  settings.shiftBlock = {-2, -3};
  ASSERT_TRUE(loadSettings(
      settings,
      settingsXml(
          "elSize=\"40 40\" grid=\"5 5\" block=\"5 5\" shiftBlock=\"7\" position=\"0 0\" bonuses=\"0\"")));
  // The attribute holds a single 7. It is not taken for x alone: both old numbers stay, and the
  // load still succeeds, unlike one with a missing attribute.
  EXPECT_EQ(settings.shiftBlock.x, -2);
  EXPECT_EQ(settings.shiftBlock.y, -3);
  EXPECT_FLOAT_EQ(settings.openDelay(), 0.0f) << "no effect settings: no delay";
}

}  // namespace
