// Bitmap fonts: layout by alignment, kerning, the glyph quads of a print, the size limit, texts
// drawn literally, the glyph-by-glyph font's fallback glyph, the font set and the text style.
#include "engine/render/font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/platform/data_limits.h"
#include "engine/render/font_set.h"
#include "engine/render/quad_font.h"
#include "tests/support/recording_renderer.h"

namespace {

using test_support::DrawableTest;
namespace fs = std::filesystem;

// Every glyph 8 x 10 at yoffset 2 and xadvance 10, except B (12) and C (8); V kerns after A.
std::string description(const std::wstring& characters, bool repeatA = true) {
  std::string text =
      "<font><info face=\"Test Face\"/><common lineHeight=\"20\" base=\"16\" scaleW=\"256\" scaleH=\"64\"/>"
      "<pages><page id=\"0\" file=\"test.png\"/></pages><chars count=\"99\">";
  int x = 0;
  for (wchar_t c : characters) {
    const int advance = c == L'B' ? 12 : c == L'C' ? 8 : 10;
    text += "<char id=\"" + std::to_string(static_cast<int>(c)) + "\" x=\"" + std::to_string(x) +
            "\" y=\"4\" width=\"8\" height=\"10\" xoffset=\"1\" yoffset=\"2\" xadvance=\"" +
            std::to_string(advance) + "\"/>";
    x += 10;
  }
  // A second glyph of an id already read.
  if (repeatA) text += "<char id=\"65\" x=\"200\" y=\"0\" width=\"30\" height=\"30\" xadvance=\"40\"/>";
  text += "</chars>";
  text +=
      "<kernings count=\"2\"><kerning first=\"65\" second=\"86\" amount=\"-2\"/>"
      "<kerning first=\"65\" second=\"1000\" amount=\"5\"/></kernings></font>";
  return text;
}

const std::wstring kCharacters = L"ABCVHIainds%?0123456789 ";

class FontTest : public DrawableTest {
 protected:
  void SetUp() override {
    DrawableTest::SetUp();
    atlas_ = gRenderer->createTexture(256, 64);
    ASSERT_TRUE(document_.load_string(description(kCharacters).c_str()));
    ASSERT_TRUE(font_.load(&document_, atlas_, 600));
  }
  // The upper left corners of the glyph quads of the only draw.
  std::vector<std::pair<float, float>> corners() {
    std::vector<std::pair<float, float>> result;
    const std::vector<VS_RECORDED_DRAW> draws = takeDraws();
    if (draws.size() != 1) {
      ADD_FAILURE() << draws.size() << " draws";
      return result;
    }
    for (std::size_t i = 0; i < draws[0].vertices.size(); i += 4)
      result.emplace_back(draws[0].vertices[i].x, draws[0].vertices[i].y);
    return result;
  }
  using Corners = std::vector<std::pair<float, float>>;

  pugi::xml_document document_;
  VS_TEXTURE* atlas_ = nullptr;
  VCFont font_;
};

TEST_F(FontTest, ReadsTheDescription) {
  EXPECT_EQ(font_.face, "Test Face");
  EXPECT_EQ(font_.lineHeight, 20u);
  EXPECT_EQ(font_.base, 16u);
  EXPECT_EQ(font_.glyphs.size(), kCharacters.size());
  const VCGlyph* a = font_.glyph('A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->xadvance, 10u);  // the first glyph of id 65 stays
  EXPECT_FLOAT_EQ(a->uMax, 8.0f / 256.0f);
  EXPECT_FLOAT_EQ(a->vMin, 4.0f / 64.0f);
  EXPECT_FLOAT_EQ(a->vMax, 14.0f / 64.0f);
  EXPECT_EQ(font_.glyph('V')->kerningAfter('A'), -2);
  EXPECT_EQ(font_.glyph('A')->kerningAfter('V'), 0);
  EXPECT_FALSE(VCFont().load(nullptr, atlas_, 10));
  EXPECT_FALSE(VCFont().load(&document_, nullptr, 10));
}

TEST_F(FontTest, TwoLineBlockIsCentredLineByLine) {
  font_.alignment = 4;
  EXPECT_EQ(font_.lineOffsetX(L"AB\nC"), -11);
  EXPECT_EQ(font_.textOffsetY(L"AB\nC"), -20);
  font_.color = 0xFF102030;
  font_.print(100.0f, 200.0f, L"AB\nC");
  // The first line starts at -width(AB)/2, the second at -width(C)/2; the block at y - lineHeight.
  EXPECT_EQ(corners(), (Corners{{100 - 11 + 1, 200 - 20 + 2}, {100 - 11 + 10 + 1, 182}, {100 - 4 + 1, 202}}));
  EXPECT_EQ(font_.quadCount(), 3);

  struct Case {
    int alignment, x, y;
  };
  for (const Case& c :
       {Case{0, 0, 0}, Case{2, -22, 0}, Case{5, -22, -20}, Case{7, -11, -40}, Case{8, -22, -40}}) {
    font_.alignment = c.alignment;
    EXPECT_EQ(font_.lineOffsetX(L"AB\nC"), c.x) << c.alignment;
    EXPECT_EQ(font_.textOffsetY(L"AB\nC"), c.y) << c.alignment;
  }
}

TEST_F(FontTest, PrintColoursEveryQuadAndDrawsInOneBatch) {
  font_.color = 0x80FF0000;
  font_.alignment = 0;
  font_.print(0.0f, 0.0f, L"%i:%s", 42, L"ABC");
  const std::vector<VS_RECORDED_DRAW> draws = takeDraws();
  ASSERT_EQ(draws.size(), 1u);
  // ":" has no glyph: 4, 2, A, B, C.
  EXPECT_EQ(draws[0].vertices.size(), 20u);
  EXPECT_EQ(draws[0].primitiveCount, 10);
  for (const VS_VERTEX& v : draws[0].vertices) EXPECT_EQ(v.color, 0x80FF0000u);
  EXPECT_EQ(renderer_->currentState(), 0x2432u);
  EXPECT_EQ(renderer_->currentTexture(), atlas_);
}

TEST_F(FontTest, KerningMovesVCloserAfterAButNotTheOtherWay) {
  font_.alignment = 0;
  font_.print(0.0f, 0.0f, L"AV");
  EXPECT_EQ(corners(), (Corners{{1, 2}, {10 + 1 - 2, 2}}));
  font_.print(0.0f, 0.0f, L"VA");
  EXPECT_EQ(corners(), (Corners{{1, 2}, {10 + 1, 2}}));
}

TEST_F(FontTest, QuadsEqualTheGlyphsFound) {
  font_.alignment = 0;
  font_.print(0.0f, 0.0f, L"ABCABCABC");
  EXPECT_EQ(takeDraws()[0].vertices.size(), 36u);
  font_.print(0.0f, 0.0f,
              L"A\x263A"
              L"B");  // the smiley has no glyph
  EXPECT_EQ(font_.quadCount(), 2);
  EXPECT_EQ(corners(), (Corners{{1, 2}, {11, 2}}));
}

TEST_F(FontTest, TextsLongerThanTheReservedSizePrintNothing) {
  const std::wstring fits(600, L'A');
  const std::wstring tooLong(601, L'A');
  font_.alignment = 0;
  font_.printText(0.0f, 0.0f, fits);
  EXPECT_EQ(font_.quadCount(), 600);
  EXPECT_EQ(takeDraws().size(), 1u);
  font_.printText(0.0f, 0.0f, tooLong);
  EXPECT_EQ(font_.quadCount(), 0);
  font_.print(0.0f, 0.0f, L"%s", tooLong.c_str());
  font_.print(0.0f, 0.0f, L"%sA", fits.c_str());
  EXPECT_EQ(font_.quadCount(), 0);
  EXPECT_TRUE(takeDraws().empty());
}

TEST_F(FontTest, TextsFromDataArePrintedLiterally) {
  font_.alignment = 0;
  // A player's name or a translation with percent signs never reaches the formatter.
  font_.printText(0.0f, 0.0f, L"100%");
  EXPECT_EQ(font_.quadCount(), 4);
  font_.printText(0.0f, 0.0f, L"%s%d%%s");
  EXPECT_EQ(font_.quadCount(), 7);
  // A translated format with the one argument its caller passes is formatted...
  font_.printChecked(0.0f, 0.0f, L"Hi %s", "s", L"Ann");
  EXPECT_EQ(font_.quadCount(), 6);
  // ...and one that asks for other arguments is shown as it stands.
  font_.printChecked(0.0f, 0.0f, L"%s and %s", "s", L"Ann");
  EXPECT_EQ(font_.quadCount(), 9);
  font_.printChecked(0.0f, 0.0f, L"%d", "s", L"Ann");
  EXPECT_EQ(font_.quadCount(), 2);
  takeDraws();
}

TEST_F(FontTest, AnUnloadedFontPrintsNothing) {
  font_.clear();
  EXPECT_FALSE(font_.loaded());
  EXPECT_EQ(font_.alignment, 4);
  font_.print(0.0f, 0.0f, L"A");
  font_.printText(0.0f, 0.0f, L"A");
  EXPECT_TRUE(takeDraws().empty());
  EXPECT_EQ(font_.textOffsetY(L"A"), 0);
}

TEST_F(FontTest, TextFollowsItsParentTransform) {
  VS_TRANSFORM3 parent;
  parent.position = {300.0f, 40.0f, 0.0f};
  parent.scale = {2.0f, 2.0f, 1.0f};
  font_.alignment = 0;
  font_.transform.parent = &parent;
  font_.print(5.0f, 0.0f, L"A");
  EXPECT_EQ(corners(), (Corners{{300 + 2 * (5 + 1), 40 + 2 * 2}}));
}

// The glyph-by-glyph font.
class QuadFontTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    ASSERT_TRUE(single_.load_string(description(kCharacters, false).c_str()));
  }
  std::vector<VS_RECORDED_DRAW> draws() { return takeDraws(); }

  pugi::xml_document single_;  // every id once
};

TEST_F(QuadFontTest, ARepeatedGlyphReplacesTheEarlierOne) {
  VCQuadFont font(document_.document_element(), atlas_);
  EXPECT_EQ(font.glyphs.at('A').xadvance, 40);
  EXPECT_EQ(font.glyphs.at('A').width, 30);
}

TEST_F(QuadFontTest, DrawsAQuestionMarkForAMissingGlyph) {
  VCQuadFont font(single_.document_element(), atlas_);
  EXPECT_EQ(font.glyphCount, static_cast<int>(kCharacters.size()));
  EXPECT_EQ(font.layoutUnit, 20);
  EXPECT_EQ(font.lineHeight, 20);
  font.drawText(50.0f, 60.0f, L"A\x263A");
  const std::vector<VS_RECORDED_DRAW> batch = draws();
  ASSERT_EQ(batch.size(), 1u);
  ASSERT_EQ(batch[0].vertices.size(), 8u);
  const VS_QUAD_GLYPH& question = font.glyphs.at('?');
  EXPECT_FLOAT_EQ(batch[0].vertices[4].u, question.uMin);
  EXPECT_FLOAT_EQ(batch[0].vertices[4].x, 50.0f + 10.0f + 1.0f);  // after A's advance
  EXPECT_FLOAT_EQ(batch[0].vertices[4].y, 60.0f + 2.0f);
  EXPECT_EQ(font.glyphAdvance(0x263A), 0);

  // Without "?" the missing glyph is skipped.
  pugi::xml_document bare;
  ASSERT_TRUE(bare.load_string(description(L"AB", false).c_str()));
  VCQuadFont noQuestion(bare.document_element(), atlas_);
  EXPECT_EQ(noQuestion.drawGlyph(0x263A, 0.0f, 0.0f), 0);
  noQuestion.drawText(0.0f, 0.0f,
                      L"A\x263A"
                      L"B");
  EXPECT_EQ(draws()[0].vertices.size(), 8u);
}

TEST_F(QuadFontTest, LinesAlignAndSpacingWidensThem) {
  VCQuadFont font(single_.document_element(), atlas_);
  font.spacing = 2;
  EXPECT_EQ(font.lineWidth(L"AB\nCCC"), 12 + 14);
  font.alignment = 4;
  EXPECT_EQ(font.lineStartX(L"AB"), -13);
  EXPECT_EQ(font.textStartY(L"AB\nC\nA"), -30);
  font.alignment = 0;
  font.extraLineSpacing = 5;
  font.drawText(0.0f, 0.0f, L"A\nB");
  const std::vector<VS_RECORDED_DRAW> batch = draws();
  ASSERT_EQ(batch[0].vertices.size(), 8u);
  EXPECT_FLOAT_EQ(batch[0].vertices[4].x, 1.0f);
  EXPECT_FLOAT_EQ(batch[0].vertices[4].y, 25.0f + 2.0f);
  // A text of percent signs prints as it stands.
  font.printText(0.0f, 0.0f, L"%s%d");
  EXPECT_EQ(draws()[0].vertices.size(), 16u);

  pugi::xml_document empty;
  ASSERT_TRUE(empty.load_string("<font><chars/></font>"));
  EXPECT_EQ(font.load(empty.document_element(), atlas_), -1);
}

// The font set over shipped and broken fonts files.
class FontSetTest : public DrawableTest {
 protected:
  void SetUp() override {
    DrawableTest::SetUp();
    const fs::path shipped = fs::path(NONOGRAM_SOURCE_DIR) / "Resources/data/share/font";
    fs::create_directories(resources() / "data/share/font");
    for (const auto& entry : fs::directory_iterator(shipped))
      fs::copy_file(entry.path(), resources() / "data/share/font" / entry.path().filename());
    openRepository("data/share/font");
  }
};

TEST_F(FontSetTest, LoadsTheShippedFontsWithTheirTextures) {
  VCFontSet set;
  ASSERT_TRUE(set.load("data/share/font fonts.xml"));
  ASSERT_EQ(set.fonts.size(), 5u);
  for (const char* name : {"font_clue", "font_clue_large", "font_text", "font_title", "font_small"}) {
    VCFont* font = set.find(name);
    ASSERT_NE(font, nullptr) << name;
    EXPECT_TRUE(font->loaded()) << name;
    EXPECT_TRUE(isRealTexture(font->texture)) << name;
    EXPECT_NE(font->glyph('?'), nullptr) << name;
    EXPECT_EQ(references(std::string("data/share/font ") + name + ".png"), 1) << name;
    // The descriptions are given back once read.
    EXPECT_EQ(references(std::string("data/share/font ") + name + ".xml"), 0) << name;
  }
  EXPECT_EQ(references("data/share/font fonts.xml"), 0);
  EXPECT_EQ(set.find("font_none"), nullptr);

  pugi::xml_document styles;
  ASSERT_TRUE(
      styles.load_string("<s><a fntName=\"font_title\" fntColor=\"FF336699\" fntHotSpot=\"HS_UL\"/>"
                         "<b fntName=\"font_none\"/><c fntColor=\"FF000000\"/></s>"));
  VS_TEXT_STYLE style;
  EXPECT_TRUE(style.load(styles.child("s").child("a"), &set));
  EXPECT_EQ(style.font, set.find("font_title"));
  EXPECT_EQ(style.color, 0xFF336699u);
  EXPECT_EQ(style.hotSpot, 0);
  VS_TEXT_STYLE unknown;
  EXPECT_FALSE(unknown.load(styles.child("s").child("b"), &set));
  EXPECT_EQ(unknown.font, nullptr);
  EXPECT_EQ(unknown.fontName, "font_none");
  EXPECT_FALSE(VS_TEXT_STYLE().load(styles.child("s").child("c"), &set));
  EXPECT_FALSE(VS_TEXT_STYLE().load(styles.child("s").child("a"), nullptr));

  set.releaseTextures();
  EXPECT_EQ(references("data/share/font font_text.png"), 0);
  EXPECT_FALSE(record("data/share/font font_text.png")->loaded);  // collected
  EXPECT_EQ(set.find("font_text")->texture, gRenderer->defaultTexture());
  set.destroy();
  EXPECT_TRUE(set.fonts.empty());
}

TEST_F(FontSetTest, SkipsIncompleteEntriesAndGivesAMissingTextureTheDefault) {
  putFile(
      "data/share/font/broken.xml",
      "<fonts><font name=\"a\" texture=\"data/share/font font_text.png\"/>"
      "<font texture=\"x\" xml=\"data/share/font font_text.xml\"/>"
      "<font name=\"plain\" texture=\"data/share/font nothing.png\" xml=\"data/share/font font_text.xml\"/>"
      "<font name=\"plain\" texture=\"data/share/font font_title.png\" xml=\"data/share/font "
      "font_title.xml\"/>"
      "</fonts>");
  openRepository("data/share/font");
  VCFontSet set;
  ASSERT_TRUE(set.load("data/share/font broken.xml"));
  ASSERT_EQ(set.fonts.size(), 1u);
  VCFont* plain = set.find("plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->texture, gRenderer->defaultTexture());
  EXPECT_EQ(plain->lineHeight, 21u);  // the first entry of the name stays
  EXPECT_EQ(references("data/share/font font_title.png"), 0);

  EXPECT_FALSE(set.load("data/share/font nothing.xml"));
  putFile("data/share/font/other.xml", "<other/>");
  openRepository("data/share/font");
  EXPECT_FALSE(set.load("data/share/font other.xml"));
}

TEST_F(FontSetTest, AMissingDescriptionIsFatal) {
  putFile("data/share/font/lost.xml",
          "<fonts><font name=\"lost\" texture=\"data/share/font font_text.png\" xml=\"data/share/font "
          "gone.xml\"/>"
          "</fonts>");
  openRepository("data/share/font");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  VCFontSet set;
  EXPECT_EXIT(
      {
        setenv("NONOGRAM_NO_MESSAGE_BOX", "1", 1);
        set.load("data/share/font lost.xml");
      },
      ::testing::ExitedWithCode(255), "data/share/font gone\\.xml");
}

}  // namespace

namespace {

// A damaged description whose numbers would overflow every sum of a print.
TEST_F(FontTest, HugeNumbersInADescriptionAreHeldToSaneRanges) {
  pugi::xml_document hostile;
  ASSERT_TRUE(hostile.load_string(
      "<font><common lineHeight='4294967295' scaleW='1' scaleH='1'/><chars>"
      "<char id='65' x='3000000000' y='2147483647' width='2147483647' height='99999999999' "
      "xoffset='-2147483648' yoffset='2147483647' xadvance='2147483647'/>"
      "<char id='66' x='0' y='0' width='8' height='8' xoffset='2147483647' xadvance='4294967295'/></chars>"
      "<kernings><kerning first='65' second='66' amount='-2147483648'/></kernings></font>"));
  VCFont font;
  ASSERT_TRUE(font.load(&hostile, atlas_, 600));
  const int limit = VE_DATA_LIMITS::kPixels;
  EXPECT_EQ(font.lineHeight, static_cast<unsigned>(limit));
  const VCGlyph& a = *font.glyph('A');
  EXPECT_EQ(a.width, static_cast<unsigned>(limit));
  EXPECT_EQ(a.xoffset, -limit);
  EXPECT_EQ(a.xadvance, static_cast<unsigned>(limit));
  EXPECT_TRUE(std::isfinite(a.uMax));
  EXPECT_EQ(font.glyph('B')->kerningAfter('A'), -limit);
  for (int alignment : {0, 4, 8}) {
    SCOPED_TRACE(alignment);
    font.alignment = alignment;
    const std::wstring text = std::wstring(300, L'A') + L"\n" + std::wstring(299, L'B');
    EXPECT_EQ(font.lineWidth(text.c_str()), 300 * limit);
    font.printText(0.0f, 0.0f, text.c_str());
    EXPECT_EQ(font.quadCount(), 599);
    takeDraws();
  }

  VCQuadFont quadFont(hostile.document_element(), atlas_);
  EXPECT_EQ(quadFont.lineHeight, limit);
  EXPECT_EQ(quadFont.glyphs.at('A').x, limit);
  quadFont.drawText(0.0f, 0.0f, L"AB\nBA");
  takeDraws();
}

}  // namespace
