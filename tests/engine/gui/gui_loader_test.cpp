#include "engine/gui/gui_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/gui/gui_linebox.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_page_number.h"
#include "engine/gui/gui_panel.h"
#include "engine/gui/gui_progress_bar.h"
#include "engine/gui/gui_slider.h"
#include "engine/gui/gui_tree.h"
#include "engine/gui/pages_item.h"
#include "engine/platform/data_limits.h"
#include "engine/platform/trace.h"
#include "engine/resources/string_table.h"
#include "tests/engine/gui/gui_test_support.h"
#include "tests/engine/gui/widget_test_support.h"

using namespace VEL;

namespace {

const std::string kLabel = R"(FONT="gui font.xml" FONT_TEXTURE="gui font.png")";

class GuiLoaderTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    putFile("gui/font.xml",
            gui_test::fontDescription(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    putTexture("gui", "font.png", 256, 64);
  }
  // The first element of the text; an empty node when the text does not parse.
  pugi::xml_node parse(const std::string& xml) {
    document_.reset();
    if (!document_.load_string(xml.c_str())) return pugi::xml_node();
    return document_.first_child();
  }
  std::unique_ptr<VC_GUI_OBJECT> make(const std::string& xml) { return createGuiObject(parse(xml)); }
  template <class T>
  std::unique_ptr<T> makeAs(const std::string& xml) {
    std::unique_ptr<VC_GUI_OBJECT> widget = make(xml);
    T* typed = dynamic_cast<T*>(widget.get());
    if (typed) widget.release();
    return std::unique_ptr<T>(typed);
  }

  pugi::xml_document document_;
};

struct WidgetCase {
  const char* element;
  int type;
  std::function<bool(VC_GUI_OBJECT*)> isClass;
};

template <class T>
bool is(VC_GUI_OBJECT* widget) {
  return dynamic_cast<T*>(widget) != nullptr;
}

// One of each widget, in the order given, each with the id of its row and a position.
const WidgetCase kWidgets[] = {
    {R"(<WLABEL ID="1" FONT="gui font.xml" FONT_TEXTURE="gui font.png" TEXT="A"/>)", 13, is<VC_GUI_WLABEL>},
    {R"(<IMAGE ID="2" FILE="ui img.png"/>)", 9, is<VC_GUI_IMAGE>},
    {R"(<BUTTON5 ID="3" TEXTURE="ui b.png"/>)", 1, is<VC_GUI_BUTTON5>},
    {R"(<PANEL ID="4" TEXTURE="ui p.png"/>)", 7, is<VC_GUI_PANEL>},
    {R"(<PANEL9 ID="5" TX_2_2="ui c.png"/>)", 15, is<VC_GUI_PANEL9>},
    {R"(<CHECKBOX ID="6" TEXTURE="ui c.png"/>)", 2, is<VC_GUI_CHECKBOX5>},
    {R"(<CHECKBOX_IOS ID="7" TX_PANEL="ui s.png" TX_BTN="ui k.png"/>)", 16, is<VC_GUI_CHECKBOX_IOS>},
    {R"(<LINEBOX ID="8" TEXTURE="ui l.png" FONT="gui font.xml" FONT_TEXTURE="gui font.png"/>)", 4,
     is<VC_GUI_LINEBOX>},
    {R"(<LISTBOX ID="9" LIST_TEXTURE="a" PANEL_TEXTURE="b" SLIDER12_TEXTURE="c" FONT="d" FONT_TEXTURE="e"/>)",
     14, is<VC_GUI_LISTBOX>},
    {R"(<PROGRESS_BAR ID="10" FILE="ui bar.png"/>)", 5, is<VC_GUI_PROGRESS_BAR>},
    {R"(<SLIDER13 ID="11" TEXTURE="ui s13.png" START="0 0" END="100 0"/>)", 11, is<VC_GUI_SLIDER13>},
    {R"(<SIMPLESLIDER ID="12" PROGRESS="ui t.png" RUNNER="ui r.png"/>)", 0, is<VC_GUI_SIMPLE_SLIDER>},
    {R"(<PAGE_NUMBER ID="13" FILE="ui dot.png"/>)", 0, is<VCGUI_PageNumber>},
};

// Each widget element with a POSITION child that places it at (id * 10, id).
std::string positioned(const std::string& element, int id) {
  const std::string position =
      "<POSITION>" + std::to_string(id * 10) + " " + std::to_string(id) + "</POSITION>";
  return element.substr(0, element.size() - 2) + ">" + position + "</" +
         element.substr(1, element.find(' ') - 1) + ">";
}

TEST_F(GuiLoaderTest, ADescriptionWithEveryWidgetFillsTheTreeInDocumentOrder) {
  std::string xml = "<GUI>";
  for (std::size_t i = 0; i < std::size(kWidgets); ++i) xml += positioned(kWidgets[i].element, int(i) + 1);
  // Skipped: an unknown element, a comment, a text and a label without its font.
  xml += "<LABEL ID=\"50\"/><!-- note -->text<WLABEL ID=\"51\"/>";
  xml += "<PANEL ID=\"20\" TEXTURE=\"ui p.png\"><CONTEXT><WLABEL ID=\"21\" " + kLabel +
         "/><CONTEXT/></CONTEXT></PANEL></GUI>";
  VCGuiTree tree;
  tree.loadXml(parse(xml));

  ASSERT_EQ(tree.root->children.size(), std::size(kWidgets) + 1);
  auto child = tree.root->children.begin();
  for (std::size_t i = 0; i < std::size(kWidgets); ++i, ++child) {
    const WidgetCase& c = kWidgets[i];
    VC_GUI_OBJECT* widget = child->get();
    const int id = static_cast<int>(i) + 1;
    EXPECT_TRUE(c.isClass(widget)) << c.element;
    EXPECT_EQ(widget->event.id, id) << c.element;
    EXPECT_EQ(widget->type, c.type) << c.element;
    EXPECT_EQ(widget->parent, tree.root.get()) << c.element;
    EXPECT_EQ(widget->transform->parent, tree.root->transform) << c.element;
    EXPECT_FLOAT_EQ(widget->transform->position.x, id * 10.0f) << c.element;
    EXPECT_FLOAT_EQ(widget->transform->position.y, float(id)) << c.element;
  }
  VC_GUI_OBJECT* panel = child->get();
  ASSERT_EQ(panel->children.size(), 1u);
  VC_GUI_OBJECT* nested = panel->children.front().get();
  EXPECT_EQ(nested->event.id, 21);
  EXPECT_EQ(nested->parent, panel);
  EXPECT_EQ(nested->transform->parent, panel->transform);

  ASSERT_EQ(tree.depthLists.size(), 3u);
  EXPECT_EQ(tree.depthLists[0].size(), std::size(kWidgets) + 1);
  ASSERT_EQ(tree.depthLists[1].size(), 1u);
  EXPECT_EQ(tree.depthLists[1][0], nested);
  EXPECT_TRUE(tree.depthLists[2].empty());
}

TEST_F(GuiLoaderTest, EveryReaderReadsIdsInDecimal) {
  // Hexadecimal reads as its leading 0, words as 0, a number with a tail as its number.
  const struct {
    const char* text;
    int id;
  } ids[] = {{"0x10", 0}, {"word", 0}, {" 12abc", 12}, {"99999999999", 2147483647}};
  for (const auto& row : ids) {
    for (const WidgetCase& c : kWidgets) {
      std::string element = c.element;
      const std::size_t at = element.find("ID=\"") + 4;
      element.replace(at, element.find('"', at) - at, row.text);
      SCOPED_TRACE(element);
      const std::unique_ptr<VC_GUI_OBJECT> widget = make(element);
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget->event.id, row.id);
    }
    const auto pages =
        makeAs<VCGUI_PageNumber>(std::string("<PAGE_NUMBER ID=\"1\"><BUTTONS><A ID=\"") + row.text +
                                 "\"/><B ID=\"" + row.text + "\"/></BUTTONS></PAGE_NUMBER>");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->pages->previous->event.id, row.id);
    EXPECT_EQ(pages->pages->next->event.id, row.id);
  }
}

TEST_F(GuiLoaderTest, AnUnknownElementIsSkippedWithATraceLine) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(make("<LABEL ID=\"4\"/>"), nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  if (traceEnabled()) {
    EXPECT_NE(said.find("unknown widget element <LABEL>"), std::string::npos) << said;
  }
}

TEST_F(GuiLoaderTest, TheClassNameIgnoresCaseButAttributeNamesDoNot) {
  for (const char* name : {"wlabel", "Wlabel", "WLABEL"}) {
    auto label = makeAs<VC_GUI_WLABEL>("<" + std::string(name) + " ID=\"4\" " + kLabel + " TEXT=\"Hi\"/>");
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->text, L"Hi");
  }
  EXPECT_EQ(make("<LABEL ID=\"4\" " + kLabel + "/>"), nullptr);
  EXPECT_EQ(make(R"(<BUTTON5 id="4" TEXTURE="ui b.png"/>)"), nullptr);
}

TEST_F(GuiLoaderTest, EveryReaderRefusesAWidgetWithoutARequiredAttribute) {
  const char* const kMissing[] = {
      R"(<WLABEL ID="1" FONT="f"/>)",
      R"(<IMAGE FILE="ui img.png"/>)",
      R"(<BUTTON5 ID="1"/>)",
      R"(<PANEL TEXTURE="t"/>)",
      R"(<PANEL9 TX_1_1="t"/>)",
      R"(<CHECKBOX ID="1"/>)",
      R"(<CHECKBOX_IOS ID="1" TX_PANEL="t"/>)",
      R"(<LINEBOX ID="1" TEXTURE="t" FONT="f"/>)",
      R"(<LISTBOX ID="1" LIST_TEXTURE="a" PANEL_TEXTURE="b" FONT="d" FONT_TEXTURE="e"/>)",
      R"(<PROGRESS_BAR FILE="ui bar.png"/>)",
      R"(<SLIDER13 ID="1" TEXTURE="t" START="0 0"/>)",
      R"(<SIMPLESLIDER ID="1" PROGRESS="t"/>)",
      R"(<PAGE_NUMBER FILE="ui dot.png"/>)",
  };
  for (const char* xml : kMissing) EXPECT_EQ(make(xml), nullptr) << xml;
  EXPECT_EQ(createGuiObject(pugi::xml_node()), nullptr);
}

TEST_F(GuiLoaderTest, AbsentOptionalAttributesKeepTheWidgetDefaults) {
  auto slider = makeAs<VC_GUI_SLIDER13>(R"(<SLIDER13 ID="1" TEXTURE="t" START="0 0" END="100 0"/>)");
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->buttonDistance, 1.5f);
  EXPECT_FLOAT_EQ(slider->minimum, 0.0f);
  EXPECT_FLOAT_EQ(slider->maximum, 100.0f);
  EXPECT_FLOAT_EQ(slider->step, 5.0f);
  EXPECT_FLOAT_EQ(slider->value, 0.0f);
  EXPECT_FLOAT_EQ(slider->hitAreas[0]->width, 20.0f);  // the radius
  EXPECT_EQ(slider->valueChanged, nullptr);

  auto list = makeAs<VC_GUI_LISTBOX>(kWidgets[8].element);
  ASSERT_NE(list, nullptr);
  EXPECT_FLOAT_EQ(list->sliderButtonDistance, 1.5f);
  EXPECT_EQ(list->maxItems, -1);
  EXPECT_EQ(list->visibleCount, 3);

  auto box = makeAs<VC_GUI_LINEBOX>(kWidgets[7].element);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->maxLength, -1);
  EXPECT_EQ(box->textAnchor, 3);
  EXPECT_EQ(box->textColor, 0xFFFFFFFFu);

  auto label = makeAs<VC_GUI_WLABEL>("<WLABEL ID=\"1\" " + kLabel + "/>");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->text.empty());
  EXPECT_EQ(label->lineHeightOverride, 0u);

  // Panels differ: a plain panel can be dragged unless told otherwise, a nine-slice one cannot.
  EXPECT_EQ(makeAs<VC_GUI_PANEL>(kWidgets[3].element)->movable, 1);
  EXPECT_EQ(makeAs<VC_GUI_PANEL9>(kWidgets[4].element)->movable, 0);
  EXPECT_EQ(makeAs<VC_GUI_PANEL>(R"(<PANEL ID="1" TEXTURE="t" MOVABLE="0"/>)")->movable, 0);
  EXPECT_EQ(makeAs<VC_GUI_PANEL9>(R"(<PANEL9 ID="1" MOVABLE="Y"/>)")->movable, 1);
}

TEST_F(GuiLoaderTest, BooleansLookAtTheFirstCharacterOnly) {
  const struct {
    const char* text;
    bool value;
  } kCases[] = {{"1", true},   {"True", true},   {"t", true}, {"Yes", true}, {"y", true}, {"0", false},
                {"no", false}, {"false", false}, {"", false}, {" 1", false}, {"2", false}};
  for (const auto& c : kCases) {
    auto button = make(std::string(R"(<BUTTON5 ID="1" TEXTURE="t" VISIBLE=")") + c.text + "\"/>");
    EXPECT_EQ(button->visible, c.value) << '"' << c.text << '"';
  }
}

TEST_F(GuiLoaderTest, ImageHotSpotsAreReadByName) {
  const struct {
    const char* attribute;
    int spot;
  } kCases[] = {{"", 4},
                {R"(HOT_SPOT="HS_UL")", 0},
                {R"(HOT_SPOT="HS_MID")", 4},
                {R"(HOT_SPOT="HS_DR")", 8},
                {R"(HOT_SPOT="hs_ul")", 4},
                {R"(HOT_SPOT="3")", 4}};
  for (const auto& c : kCases) {
    auto image =
        makeAs<VC_GUI_IMAGE>(std::string(R"(<IMAGE ID="2" FILE="ui img.png" )") + c.attribute + "/>");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->animation->hotSpot, c.spot) << c.attribute;
  }
}

TEST_F(GuiLoaderTest, LabelSettingsAreRead) {
  auto label =
      makeAs<VC_GUI_WLABEL>("<WLABEL ID=\"1\" " + kLabel +
                            R"( TEXT="Größe" LINE_HEIGHT="22" HOT_SPOT="6" FONT_COLOR="ff102030"/>)");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, L"Größe");
  EXPECT_EQ(label->lineHeightOverride, 22u);
  EXPECT_EQ(label->font.alignment, 6);
  EXPECT_EQ(label->font.color, 0xFF102030u);
}

TEST_F(GuiLoaderTest, AHugeLineHeightIsHeldToASaneOne) {
  for (const char* height : {"4294967295", "2147483648", "-1", "99999999999999"}) {
    SCOPED_TRACE(height);
    auto label = makeAs<VC_GUI_WLABEL>("<WLABEL ID=\"1\" " + kLabel +
                                       " TEXT=\"a\\nb\" HOT_SPOT=\"8\" LINE_HEIGHT=\"" + height + "\"/>");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->lineHeightOverride, static_cast<unsigned>(VE_DATA_LIMITS::kPixels));
  }
}

TEST_F(GuiLoaderTest, ADisabledButtonShowsItsDisabledFrame) {
  putTexture("ui", "b.png", 100, 20);
  const struct {
    const char* enable;
    bool enabled;
    int state;
  } kCases[] = {{"no", false, VC_GUI_BUTTON5::DISABLED}, {"Yes", true, VC_GUI_BUTTON5::NORMAL}};
  for (const auto& c : kCases) {
    auto button = makeAs<VC_GUI_BUTTON5>(std::string(R"(<BUTTON5 ID="3" TEXTURE="ui b.png" ENABLE=")") +
                                         c.enable + "\"/>");
    ASSERT_NE(button, nullptr);
    button->loadResources();
    EXPECT_EQ(button->enabled, c.enabled) << c.enable;
    EXPECT_EQ(button->state, c.state) << c.enable;
    EXPECT_FLOAT_EQ(button->sprite->vertices[0].u * 5.0f, float(c.state)) << c.enable;
  }
}

TEST_F(GuiLoaderTest, CommonSettingsComeInOrderAndReachOnlyEarlierChildren) {
  auto panel = make(R"(<PANEL ID="4" TEXTURE="t" ENABLE="0" VISIBLE="0">
      <TRANSFORM>1 2 0 0 0 0 0 0 0.5 2 3 1</TRANSFORM><SIZE>70 30</SIZE><POSITION>30 40</POSITION>
      <CONTEXT><SIMPLESLIDER ID="8" PROGRESS="t" RUNNER="r"><POSITION>5 6</POSITION></SIMPLESLIDER></CONTEXT>
    </PANEL>)");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->enabled);
  EXPECT_FALSE(panel->visible);
  EXPECT_FLOAT_EQ(panel->transform->position.x, 30.0f);  // the position wins over the transform
  EXPECT_FLOAT_EQ(panel->transform->position.y, 40.0f);
  EXPECT_FLOAT_EQ(panel->transform->scale.y, 3.0f);
  EXPECT_FLOAT_EQ(panel->transform->rotation.z, 0.5f);
  EXPECT_FLOAT_EQ(static_cast<VC_GUI_PANEL*>(panel.get())->width, 70.0f);
  ASSERT_EQ(panel->children.size(), 1u);
  VC_GUI_OBJECT* nested = panel->children.front().get();
  EXPECT_TRUE(nested->enabled);  // created after the flags were handed down
  EXPECT_TRUE(nested->visible);

  // A nested widget follows its parent.
  panel->transform->rotation.z = 0.0f;
  panel->transform->scale = {1.0f, 1.0f, 1.0f};
  EXPECT_FLOAT_EQ(nested->transform->world().position.x, 35.0f);
  panel->setPosition(100.0f, 200.0f, 0.0f);
  EXPECT_FLOAT_EQ(nested->transform->world().position.x, 105.0f);
  EXPECT_FLOAT_EQ(nested->transform->world().position.y, 206.0f);
}

TEST_F(GuiLoaderTest, LineBoxSettingsAreReadAndShortNumberListsRejected) {
  auto box = makeAs<VC_GUI_LINEBOX>(
      R"(<LINEBOX ID="8" TEXTURE="t" FONT="f" FONT_TEXTURE="g" MAXLEN="0" MAXLENPIX="0" CARRY_BLINK_TIME="0.25"
          FONT_COLOR="255 16 32 48" ALIGNMENT="CENTER"><INPUT_AREA>1 2 3 4</INPUT_AREA></LINEBOX>)");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->maxLength, -1);
  EXPECT_EQ(box->maxWidth, 2147483647);
  EXPECT_FLOAT_EQ(box->blinkPeriod, 0.25f);
  EXPECT_FLOAT_EQ(box->blinkCountdown, 0.25f);
  EXPECT_EQ(box->textColor, 0xFF102030u);
  EXPECT_EQ(box->textAnchor, 4);
  EXPECT_FLOAT_EQ(box->insetLeft, 1.0f);
  EXPECT_FLOAT_EQ(box->insetBottom, 4.0f);

  box = makeAs<VC_GUI_LINEBOX>(
      R"(<LINEBOX ID="8" TEXTURE="t" FONT="f" FONT_TEXTURE="g" MAXLEN="5" FONT_COLOR="1 2 3" ALIGNMENT="right">
          <INPUT_AREA>1 2 3</INPUT_AREA></LINEBOX>)");
  EXPECT_EQ(box->maxLength, 5);
  EXPECT_EQ(box->textColor, 0xFFFFFFFFu);
  EXPECT_EQ(box->textAnchor, 3);  // the comparison is exact
  EXPECT_FLOAT_EQ(box->insetLeft, 4.0f);
  EXPECT_FLOAT_EQ(box->insetBottom, 4.0f);

  auto slider = makeAs<VC_GUI_SLIDER13>(R"(<SLIDER13 ID="1" TEXTURE="t" START="50" END="100 0" RADIUS="7"
      MIN="10" MAX="20" STEP="2" VALUE="15" BTN_DISTANCE="2"/>)");
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->hitAreas[0]->width, 7.0f);
  EXPECT_FLOAT_EQ(slider->minimum, 10.0f);
  EXPECT_FLOAT_EQ(slider->value, 15.0f);
  EXPECT_FLOAT_EQ(slider->transform->position.x, 50.0f);  // the start stayed at 0 0
}

TEST_F(GuiLoaderTest, ListBoxSettingsAreReadInTheirOrder) {
  const std::string head =
      R"(<LISTBOX ID="9" LIST_TEXTURE="a" PANEL_TEXTURE="b" SLIDER12_TEXTURE="c" FONT="d" FONT_TEXTURE="e" )";
  auto list = makeAs<VC_GUI_LISTBOX>(head + R"(MAX_ROW="2" FONT_COLOR="255 1 2 3" LEFT_MARGIN="4"
      UPPER_MARGIN="5" SLIDER_BTN_DIST="2.5" ROW_TEXTURE="row"><ITEMS><I>one</I><I>two</I><!-- c --><I>drei</I>
      </ITEMS></LISTBOX>)");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->items.size(), 3u);  // the maximum counts only for later items
  EXPECT_EQ(list->items[2], L"drei");
  EXPECT_EQ(list->maxItems, 2);
  EXPECT_EQ(list->normalColor, 0xFF010203u);
  EXPECT_EQ(list->selectedColor, 0xFF010203u);
  EXPECT_EQ(list->leftMargin, 4);
  EXPECT_EQ(list->upperMargin, 5);
  EXPECT_FLOAT_EQ(list->sliderButtonDistance, 2.5f);
  EXPECT_TRUE(list->rowTextureName.empty());  // needs its draw count too

  list = makeAs<VC_GUI_LISTBOX>(head +
                                R"(FONT_COLOR="255 1 2 3" FONT_SELECTED_COLOR="255 9 9 9" ROW_TEXTURE="row"
      DRAW_COUNT="4" VISIBLE_COUNT="6"/>)");
  EXPECT_EQ(list->normalColor, 0xFF010203u);
  EXPECT_EQ(list->selectedColor, 0xFF090909u);
  EXPECT_EQ(list->rowTextureName, "row");
  EXPECT_EQ(list->visibleCount, 4);  // the draw count comes after the visible count

  list = makeAs<VC_GUI_LISTBOX>(head + R"(FONT_COLOR="1 2" FONT_SELECTED_COLOR=""/>)");
  EXPECT_EQ(list->normalColor, 0xFF000000u);
  EXPECT_EQ(list->selectedColor, 0xFF000000u);
}

TEST_F(GuiLoaderTest, ScriptsBindNamedActionsWithoutAFunction) {
  auto panel = makeAs<VC_GUI_PANEL>(R"(<PANEL ID="4" TEXTURE="t"><SCRIPTS>
      <S EVENT="GRAB">first</S><S EVENT="grab">lower</S><S EVENT="GRAB"></S><S EVENT="GRAB">onDrag</S>
      <S EVENT="VALUE_CHANGED">other</S></SCRIPTS></PANEL>)");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->dragAction, nullptr);
  EXPECT_EQ(panel->dragAction->name, "onDrag");
  EXPECT_EQ(panel->dragAction->userData, reinterpret_cast<std::intptr_t>(panel.get()));
  EXPECT_EQ(panel->dragAction->function, nullptr);
  EXPECT_EQ(invokeCallback(panel->dragAction, panel.get()), 0);

  EXPECT_EQ(makeAs<VC_GUI_PANEL>(R"(<PANEL ID="4" TEXTURE="t"><SCRIPTS><S EVENT="grab">x</S><S EVENT="GRAB"/>
      </SCRIPTS></PANEL>)")
                ->dragAction,
            nullptr);

  auto slider = makeAs<VC_GUI_SLIDER13>(R"(<SLIDER13 ID="1" TEXTURE="t" START="0 0" END="9 0">
      <SCRIPTS><S EVENT="GRAB">no</S><S EVENT="VALUE_CHANGED"/></SCRIPTS></SLIDER13>)");
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(slider->valueChanged, nullptr);
  EXPECT_EQ(slider->valueChanged->name, "");
  EXPECT_EQ(slider->valueChanged->userData, reinterpret_cast<std::intptr_t>(slider.get()));
  slider->setValue(40.0f);  // runs the action, which has nothing to do
}

TEST_F(GuiLoaderTest, LabelsAtEveryDepthAreTranslatedAndOtherWidgetsLeftAlone) {
  VCStringTable table;
  table.entries.push_back({1, "TITLE", "Rätsel"});
  table.entries.push_back({2, "DEEP", "Tiefunten"});
  VCGuiTree tree;
  tree.loadXml(parse("<GUI><WLABEL ID=\"1\" " + kLabel + " TEXT=\"TITLE\"/>" +
                     R"(<PANEL ID="2" TEXTURE="t"><CONTEXT><LISTBOX ID="3" LIST_TEXTURE="a" PANEL_TEXTURE="b"
                     SLIDER12_TEXTURE="c" FONT="d" FONT_TEXTURE="e"><ITEMS><I>TITLE</I></ITEMS><CONTEXT>
                     <WLABEL ID="4" )" +
                     kLabel + R"( TEXT="DEEP"/><WLABEL ID="5" )" + kLabel +
                     R"( TEXT="NO_SUCH_KEY"/></CONTEXT></LISTBOX></CONTEXT></PANEL></GUI>)"));
  tree.loadResources();  // the fonts are sized for the keys
  localizeLabels(tree.root.get(), &table);
  auto text = [&tree](int id) { return static_cast<VC_GUI_WLABEL*>(tree.root->findById(id))->text; };
  EXPECT_EQ(text(1), L"Rätsel");
  EXPECT_EQ(text(4), L"Tiefunten");
  EXPECT_EQ(text(5), L"NO_SUCH_KEY");
  EXPECT_EQ(static_cast<VC_GUI_LISTBOX*>(tree.root->findById(3))->items[0], L"TITLE");

  localizeLabels(tree.root.get(), nullptr);
  localizeLabels(nullptr, &table);
  EXPECT_EQ(text(1), L"Rätsel");

  // The longer translation is drawn whole.
  auto* deep = static_cast<VC_GUI_WLABEL*>(tree.root->findById(4));
  deep->draw();
  EXPECT_EQ(deep->font.quadCount(), 9);
}

TEST_F(GuiLoaderTest, MissingOrBrokenDescriptionsGiveAnEmptyTree) {
  for (const char* xml : {"", "<GUI><WLABEL ID=\"1\"", "<GUI/>", "<GUI>only text<!-- c --></GUI>"}) {
    VCGuiTree tree;
    tree.loadXml(parse(xml));
    EXPECT_TRUE(tree.root->children.empty()) << xml;
    ASSERT_EQ(tree.depthLists.size(), 1u) << xml;
    EXPECT_TRUE(tree.depthLists[0].empty()) << xml;
    tree.loadResources();
    tree.draw();
  }
}

TEST_F(GuiLoaderTest, PageItemsFillTheirTreesAndTranslateTheirLabels) {
  VCStringTable table;
  table.entries.push_back({1, "PLAY", "Spielen"});
  const pugi::xml_node element =
      parse("<item size=\"100 50\"><GUI><WLABEL ID=\"3\" " + kLabel + " TEXT=\"PLAY\"/><NOPE/></GUI></item>");
  VCPagesItem item(element, 0, &table);
  ASSERT_NE(item.guiTree, nullptr);
  ASSERT_EQ(item.guiTree->depthLists.size(), 2u);
  ASSERT_EQ(item.guiTree->depthLists[0].size(), 1u);
  auto* label = dynamic_cast<VC_GUI_WLABEL*>(item.guiTree->depthLists[0][0]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, L"Spielen");
  EXPECT_EQ(label->transform->world().position.x, 0.0f);
  item.handleMessage(12, 40.0f, 0.0f, 0.0f, 0);
  EXPECT_FLOAT_EQ(label->transform->world().position.x, 40.0f);
}

}  // namespace
