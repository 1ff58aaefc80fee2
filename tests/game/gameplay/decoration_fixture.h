// Test support for the board's decoration: a recording renderer with the decoration's textures,
// each of its own size so that a drawn quad tells which sprite it is, a font set with one small
// font, and a board whose events reach the decoration.
#pragma once
#include <algorithm>
#include <cmath>
#include <fstream>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/render/font_set.h"

namespace gameplay_test {

// A quad as it reached the renderer, with x and y at its upper left corner whatever way round it
// was drawn.
struct DrawnQuad {
  float x, y, width, height;
};

// Builds the whole description of the decoration; only the error panel's grid can be varied. The
// four corners share one picture and so do the two ears, so a test tells those apart by place and
// not by size.
inline std::string ambientXml(const std::string& panelGrid = "5 1") {
  return "<ambient>"
         "<border ul='art corner.png' up='art edge_h.png' ur='art corner.png' lt='art edge_v.png'"
         " rt='art edge_v.png' dl='art corner.png' dn='art edge_h.png' dr='art corner.png'/>"
         "<left_ear size='50'><background><FILE>art ear.png</FILE></background>"
         "<stick><FILE>art stick.png</FILE></stick><stickBlock><FILE>art stick_block.png</FILE></stickBlock>"
         "</left_ear>"
         "<up_ear size='50'><background><FILE>art ear.png</FILE></background>"
         "<stick><FILE>art stick.png</FILE></stick><stickBlock><FILE>art stick_block.png</FILE></stickBlock>"
         "</up_ear>"
         "<highlight vertical='art bar_v.png' horisontal='art bar_h.png' shift='3 3'/>"
         "<error_panel pos='100 50' grid='" +
         panelGrid +
         "' interval='4 4' ping='0.5'>"
         "<sprite><FILE>art mark.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT>"
         "<ANIMATION grid='1 1' frames='1' loop='0'/></sprite>"
         "<sprite_lock><FILE>art lock.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT><ANIMATION grid='1 "
         "1'/></sprite_lock>"
         "<background><FILE>art panel.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT><POS>90 40</POS>"
         "<ANIMATION grid='1 1'/></background>"
         "</error_panel>"
         "<sunime fntName='font_test' fntColor='FF102030' fntHotSpot='HS_ML' pos='600 40'/>"
         "</ambient>";
}

// SetUp() leaves the pictures, ambient.xml and the font ready, but it loads no board and leaves
// the ambient document empty. A test calls loadBoard() and parses the description it wants.
class DecorationTest : public RecordedSceneTest {
 protected:
  void SetUp() override {
    RecordedSceneTest::SetUp();
    const std::filesystem::path& resources = gameplayResources();
    // sized() finds a sprite by these numbers, so a new picture needs a size not used by anything
    // drawn in the same test. The pictures have to be in place before the repository is opened
    // below.
    ASSERT_TRUE(test_support::writeMissingPngs(resources / "art", {{"block.png", 208, 208},
                                                                   {"corner.png", 16, 16},
                                                                   {"edge_h.png", 8, 16},
                                                                   {"edge_v.png", 16, 8},
                                                                   {"ear.png", 32, 32},
                                                                   {"stick.png", 2, 30},
                                                                   {"stick_block.png", 6, 40},
                                                                   {"bar_v.png", 4, 4},
                                                                   {"bar_h.png", 5, 5},
                                                                   {"mark.png", 20, 20},
                                                                   {"lock.png", 18, 18},
                                                                   {"panel.png", 150, 40},
                                                                   {"money.png", 24, 24},
                                                                   {"spark.png", 4, 4}}));
    // The file is written only when missing and with the default grid. A test that needs another
    // grid takes the text from ambientXml() itself.
    if (!std::filesystem::exists(resources / "art" / "ambient.xml")) {
      std::ofstream(resources / "art" / "ambient.xml") << ambientXml();
    }
    openRepository("art");
    // Digits and a plus sign, 8 x 10 each.
    std::string font =
        "<font><info face='Test'/><common lineHeight='12' base='10' scaleW='128' scaleH='16'/><chars>";
    int x = 0;
    // The glyphs stand side by side in one row: '+' at x 0, '0' at 8 and '9' at 80, so the row
    // ends at 88 and fits the 128 px width. Each advances by 9, one more than its width, so a
    // two-digit number advances by 18.
    for (const wchar_t c : std::wstring(L"+0123456789")) {
      font += "<char id='" + std::to_string(static_cast<int>(c)) + "' x='" + std::to_string(x) +
              "' y='0' width='8' height='10' xadvance='9'/>";
      x += 8;
    }
    font += "</chars></font>";
    // load() below is given the address of this document; as a member it lives on through the
    // whole test.
    ASSERT_TRUE(fontDocument.load_string(font.c_str()));
    auto loaded = std::make_unique<VCFont>();
    ASSERT_TRUE(loaded->load(&fontDocument, gRenderer->createTexture(128, 16), 64));
    // The key must equal the fntName of the sunime element in ambientXml(), or the description
    // would name a font that this set does not hold.
    fonts.fonts["font_test"] = std::move(loaded);
  }

  // The board's block sprite is named by the level file; give it one of the textures above.
  bool loadBoard(const Picture& rows) {
    // When the rows do not load, it returns false and leaves the sprite's name alone, so a caller
    // should assert on the result.
    if (!board.load(rows)) return false;
    board.settings.blockSprite.fileName = "art block.png";
    return true;
  }

  // Every quad drawn since the last call, by its upper left corner and size.
  std::vector<DrawnQuad> drawn() {
    std::vector<DrawnQuad> quads;
    for (const VS_RECORDED_DRAW& draw : takeDraws()) {
      // Each quad has four vertices, and i and i + 2 are opposite corners. Taking the smaller
      // coordinate and the absolute difference makes the result the same for mirrored quads:
      // corners 116,50 and 100,66 give 100,50 with size 16 x 16. The bound i + 3 also copes with
      // an empty draw.
      for (std::size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
        const VS_VERTEX& a = draw.vertices[i];
        const VS_VERTEX& c = draw.vertices[i + 2];
        quads.push_back({std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)});
      }
    }
    return quads;
  }
  // Those of one pixel size, which tells the sprite.
  static std::vector<DrawnQuad> sized(const std::vector<DrawnQuad>& quads, float width, float height) {
    // Compares with a tolerance of 0.01, since the sizes come from subtracting float positions. A
    // sprite drawn scaled has another size and is not found under that of its picture. The drawing
    // order is kept.
    std::vector<DrawnQuad> out;
    for (const DrawnQuad& quad : quads)
      if (std::abs(quad.width - width) < 0.01f && std::abs(quad.height - height) < 0.01f) out.push_back(quad);
    return out;
  }
  // Keeps the drawing order and repeated values, so a test can compare the list directly with the
  // places it expects.
  static std::vector<float> xs(const std::vector<DrawnQuad>& quads) {
    std::vector<float> out;
    for (const DrawnQuad& quad : quads) out.push_back(quad.x);
    return out;
  }

  BoardFixture board;
  VCFontSet fonts;
  pugi::xml_document fontDocument;
  pugi::xml_document ambient;
};

}  // namespace gameplay_test
