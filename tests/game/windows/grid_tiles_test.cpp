// The tiles of the pack and level grids: which one carries the newest-open marker, the open and
// closed looks, the texts and the star halves.
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/gamedata/pack.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/platform/text_conversion.h"
#include "engine/resources/string_table.h"
#include "game/windows/level_items.h"
#include "game/windows/newest_open.h"
#include "game/windows/pack_items.h"

namespace {

// The scan starts at the second entry and stops at the first closed one; the marker goes one place
// before it. In {true, false, true, false} it stops at 1 and marks 0, and the open entry at 2
// changes nothing. When no closed entry is found from the second on, the result is -1, which
// covers empty and single lists too.
TEST(NewestOpen, TheMarkerGoesToTheEntryBeforeTheFirstClosedOneFromTheSecondOn) {
  struct Case {
    std::vector<bool> open;
    int marked;
  } cases[] = {
      {{}, -1},
      {{true}, -1},
      {{false}, -1},
      {{true, true, true}, -1},
      {{true, false, false}, 0},
      {{true, true, false}, 1},
      {{false, false}, 0},  // the first entry is not looked at
      {{false, true, true}, -1},
      {{true, false, true, false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.open));
    EXPECT_EQ(newestOpenIndex(c.open), c.marked);
  }
}

// A widget of the item's tree and whether it is drawn.
bool shown(VCPagesItem& item, int id) {
  // An id that is not in the tree also counts as not drawn, so a false result alone does not prove
  // that the widget exists.
  VEL::VC_GUI_OBJECT* widget = item.guiTree->root->findById(id);
  return widget && widget->visible;
}

std::string labelText(VCPagesItem& item, int id) {
  // An id that is missing or belongs to another kind of widget gives "<no label>", which cannot be
  // mistaken for a label with empty text.
  auto* label = dynamic_cast<VEL::VC_GUI_WLABEL*>(item.guiTree->root->findById(id));
  return label ? wideToUtf8(label->text) : "<no label>";
}

// A pack card: open 1, closed 2 (holding a star 20), marker 3, score 4, required 5, lock 6 with
// its price 7.
constexpr const char* kPackCard = R"(<item size="240 180"><GUI>
  <IMAGE ID="1" TEXTURE="t"><ANIMATION/></IMAGE>
  <IMAGE ID="2" TEXTURE="t"><ANIMATION/><CONTEXT><IMAGE ID="20" TEXTURE="t"><ANIMATION/></IMAGE></CONTEXT></IMAGE>
  <IMAGE ID="3" TEXTURE="t"><ANIMATION/></IMAGE>
  <WLABEL ID="4" FONT="f" FONT_TEXTURE="f"/><WLABEL ID="5" FONT="f" FONT_TEXTURE="f"/>
  <IMAGE ID="6" TEXTURE="t"><ANIMATION/><CONTEXT><WLABEL ID="7" FONT="f" FONT_TEXTURE="f"/></CONTEXT></IMAGE>
  </GUI><property>
  <param key="gui_open" value="1"/><param key="gui_close" value="2"/><param key="gui_active" value="3"/>
  <param key="gui_score" value="4"/><param key="gui_required" value="5"/>
  <param key="gui_lock" value="6"/><param key="gui_price" value="7"/>
  </property></item>)";

// What a pack card depends on. Each field but the stars is written to the property of the loaded
// pack that the tile update reads.
struct PackState {
  bool open;
  bool locked;
  // Appears in the required label only while the pack is closed: the second pack below has 10 here
  // but is open, so its label stays empty.
  int condition;
  unsigned price;
  std::vector<unsigned> stars;  // one entry a level
};

// Builds a pack from the card template, then sets its state, since the template itself carries
// only the widget ids. The levels are bare objects with nothing but their stars, which is enough
// for the score. The parse is checked with EXPECT because ASSERT can only be used in functions
// that return void.
std::unique_ptr<VCPack> makePack(const PackState& state) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(kPackCard));
  auto pack = std::make_unique<VCPack>();
  pack->loadXml(document.document_element(), nullptr);
  pack->properties.setBool("is_open", state.open);
  pack->properties.setBool("is_lock", state.locked);
  pack->properties.setInt("condition_to_pass", state.condition);
  pack->properties.setUnsigned("price", state.price);
  for (unsigned s : state.stars) {
    auto level = std::make_unique<VCLevel>();
    level->properties.setUnsigned("stars", s);
    pack->levelPages.items.push_back(std::move(level));
  }
  return pack;
}

// The score is the sum of the stars over three for each level: 3 + 2 + 1 + 0 gives "6/12" for the
// first pack. The open flags are true, true, false, false, so the first closed pack is at 2 and
// the marker belongs to 1. The lock shows on the last pack alone, the only one with is_lock set.
TEST(PackTiles, LooksTextsAndTheMarkerFollowThePacks) {
  const PackState states[] = {
      {true, false, 0, 0, {3, 2, 1, 0}},
      {true, false, 10, 0, {1, 0}},
      {false, false, 30, 0, {0}},
      {false, true, 45, 120, {}},
  };
  // Owns the packs for the whole test; the list of plain pointers beside it is the form
  // updatePackItems takes and must not outlive this one.
  std::vector<std::unique_ptr<VCPack>> owned;
  std::vector<VCPack*> packs;
  for (const PackState& state : states) {
    owned.push_back(makePack(state));
    packs.push_back(owned.back().get());
  }
  updatePackItems(packs, nullptr);

  struct Expected {
    bool open, closed, marked, lock;
    const char* score;
    const char* required;
  } expected[] = {
      {true, false, false, false, "6/12", ""},
      {true, false, true, false, "1/6", ""},  // the newest open pack
      {false, true, false, false, "", "30"},
      {false, true, false, true, "", "45"},
  };
  for (std::size_t i = 0; i < packs.size(); ++i) {
    SCOPED_TRACE(i);
    VCPack& pack = *packs[i];
    EXPECT_EQ(shown(pack, 1), expected[i].open);
    EXPECT_EQ(shown(pack, 2), expected[i].closed);
    EXPECT_EQ(shown(pack, 20), expected[i].closed);  // the closed look's children go with it
    EXPECT_EQ(shown(pack, 3), expected[i].marked);
    EXPECT_EQ(shown(pack, 6), expected[i].lock);
    EXPECT_EQ(labelText(pack, 4), expected[i].score);
    EXPECT_EQ(labelText(pack, 5), expected[i].required);
  }
  // The price label sits inside the lock image. With null passed as the second argument above, the
  // number comes out bare, without any words around it.
  EXPECT_EQ(labelText(*packs[3], 7), "120");

  // Opening the third pack moves the marker on.
  packs[2]->properties.setBool("is_open", true);
  // A second update on the same packs must also take the marker away from where it was. The first
  // closed pack is now at 3, so the marker moves from 1 to 2, and the pack just opened gains a
  // score for its single level without stars.
  updatePackItems(packs, nullptr);
  EXPECT_FALSE(shown(*packs[1], 3));
  EXPECT_TRUE(shown(*packs[2], 3));
  EXPECT_EQ(labelText(*packs[2], 4), "0/3");
}

// The price is handed to the format as text, so only a format with a single %s may be expanded.
// Any other translation is returned untouched, which is why "100%% off" keeps both percent signs
// instead of being reduced to one.
TEST(PackTiles, ThePriceFormatIsUsedOnlyWhenItAsksForExactlyOneText) {
  struct Case {
    const char* translation;
    const char* shown;
  } cases[] = {
      {"%s coins", "120 coins"},  {"%s", "120"},
      {"%d coins", "%d coins"},  // a number conversion would read the text as an integer
      {"%s of %s", "%s of %s"},  // a second argument that is not there
      {"100%% off", "100%% off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.translation);
    pugi::xml_document document;
    // A table of one row, key and translation, made anew for each case so that no earlier format
    // can be found.
    const std::string table = std::string("<Row><Cell><Data>packs_price</Data></Cell><Cell><Data>") +
                              c.translation + "</Data></Cell></Row>";
    ASSERT_TRUE(document.load_string(table.c_str()));
    VCStringTable strings;
    strings.loadRows(document.first_child());
    EXPECT_EQ(wideToUtf8(packPriceText(&strings, 120)), c.shown);
  }
}

// A level tile: open 1 holding the stars 10 to 12, closed 2, number 3, marker 4.
constexpr const char* kLevelPages = R"(<pages cols="2" rows="2">%s</pages>)";
// The gui_star key names just the first star, 10; the other two are reached through the ids that
// follow, 11 and 12. Each star texture is a grid of two frames side by side, so one frame spans
// 0.5 in u.
constexpr const char* kLevelTile = R"(<level size="100 100"><GUI>
  <IMAGE ID="1" TEXTURE="t"><ANIMATION/><CONTEXT>
    <IMAGE ID="10" TEXTURE="s"><ANIMATION grid="2 1" frames="2"/></IMAGE>
    <IMAGE ID="11" TEXTURE="s"><ANIMATION grid="2 1" frames="2"/></IMAGE>
    <IMAGE ID="12" TEXTURE="s"><ANIMATION grid="2 1" frames="2"/></IMAGE>
  </CONTEXT></IMAGE>
  <IMAGE ID="2" TEXTURE="t"><ANIMATION/></IMAGE>
  <WLABEL ID="3" FONT="f" FONT_TEXTURE="f"/>
  <IMAGE ID="4" TEXTURE="t"><ANIMATION/></IMAGE>
  </GUI><property>
  <param key="gui_open" value="1"/><param key="gui_close" value="2"/><param key="gui_number" value="3"/>
  <param key="gui_active" value="4"/><param key="gui_star" value="10"/>
  </property></level>)";

// The left u of the star image's quad: 0.5 shows the earned half, 0 the empty one.
float starU(VCPagesItem& level, int id) {
  // Gives -1 when the image or its quad is missing, a value that neither half can have. The quads
  // exist only once the grid has been shown, so show() has to come before the stars are read.
  auto* image = dynamic_cast<VEL::VC_GUI_IMAGE*>(level.guiTree->root->findById(id));
  return image && image->animation->vertices ? image->animation->vertices[0].u : -1.0f;
}

TEST(LevelTiles, LooksNumbersStarHalvesAndTheMarkerFollowTheLevels) {
  std::string tiles;
  for (int i = 0; i < 4; ++i) tiles += kLevelTile;
  // All four tiles must fit: snprintf cuts off what is too long, and the parse below would then
  // fail on the unclosed tags.
  char text[8192];
  std::snprintf(text, sizeof text, kLevelPages, tiles.c_str());
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(text));
  VCLevelPages grid;
  grid.loadXml(document.document_element(), nullptr);
  // Fatal on purpose, as the loops below index the items from 0 to 3.
  ASSERT_EQ(grid.items.size(), 4u);
  struct Level {
    bool open;
    unsigned stars;
  } levels[] = {{true, 3}, {true, 2}, {false, 0}, {false, 0}};
  for (int i = 0; i < 4; ++i) {
    grid.items[i]->properties.setBool("is_open", levels[i].open);
    grid.items[i]->properties.setUnsigned("stars", levels[i].stars);
    grid.items[i]->properties.setInt("number", i + 1);
  }
  grid.show();  // the images get their quads
  updateLevelItems(grid);

  // The second level has two stars, so images 10 and 11 start at u 0.5 and image 12 at 0. It also
  // carries the marker, since the third level is the first closed one.
  struct Expected {
    bool open, marked;
    const char* number;
    float u[3];
  } expected[] = {
      {true, false, "1", {0.5f, 0.5f, 0.5f}},
      {true, true, "2", {0.5f, 0.5f, 0.0f}},  // two earned halves, one empty
      {false, false, "", {0.0f, 0.0f, 0.0f}},
      {false, false, "", {0.0f, 0.0f, 0.0f}},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    VCPagesItem& level = *grid.items[i];
    EXPECT_EQ(shown(level, 1), expected[i].open);
    EXPECT_EQ(shown(level, 2), !expected[i].open);
    EXPECT_EQ(shown(level, 3), expected[i].open);
    EXPECT_EQ(shown(level, 4), expected[i].marked);
    // The number is compared for open tiles only; on closed ones the label is hidden and its text
    // does not matter.
    if (expected[i].open) EXPECT_EQ(labelText(level, 3), expected[i].number);
    for (int k = 0; k < 3; ++k) {
      EXPECT_FLOAT_EQ(starU(level, 10 + k), expected[i].u[k]) << "star " << k;
      auto* image = dynamic_cast<VEL::VC_GUI_IMAGE*>(level.guiTree->root->findById(10 + k));
      // The second vertex lies one frame to the right: 1.0 for an earned star and 0.5 for an empty
      // one. This catches a quad whose left edge moved alone.
      EXPECT_FLOAT_EQ(image->animation->vertices[1].u, expected[i].u[k] + 0.5f) << "star " << k;
    }
  }

  // Every level open: no marker at all; a star lost shows its empty half again.
  for (const auto& level : grid.items) level->properties.setBool("is_open", true);
  // Going from three stars to one must reset image 11, which the first update had set to the
  // earned half.
  grid.items[0]->properties.setUnsigned("stars", 1);
  updateLevelItems(grid);
  for (const auto& level : grid.items) EXPECT_FALSE(shown(*level, 4));
  EXPECT_FLOAT_EQ(starU(*grid.items[0], 11), 0.0f);
  grid.hide();
}

}  // namespace
