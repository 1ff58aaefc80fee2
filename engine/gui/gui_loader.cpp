#include "engine/gui/gui_loader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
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
#include "engine/platform/data_limits.h"
#include "engine/platform/text_conversion.h"
#include "engine/platform/trace.h"
#include "engine/resources/string_table.h"

using namespace VEL;

namespace {

// Decimal, saturated to the int range: every reader reads ids and numbers the same way.
int readInt(const pugi::xml_attribute& a) { return stringToInt(a.value()); }
unsigned readUnsigned(const pugi::xml_attribute& a) {
  return static_cast<unsigned>(std::strtoul(a.value(), nullptr, 10));
}
float readFloat(const pugi::xml_attribute& a) { return decimalToFloat(a.value()); }
bool readBool(const pugi::xml_attribute& a) {
  const char c = a.value()[0];
  return c == '1' || c == 'T' || c == 't' || c == 'Y' || c == 'y';
}
std::string readText(const pugi::xml_node& node, const char* name) { return node.attribute(name).value(); }

bool hasAll(const pugi::xml_node& node, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (!node.attribute(name)) return false;
  return true;
}

// Both floats or nothing: a shorter text keeps the given default.
VS_VECTOR2 readPair(const pugi::xml_node& node, const char* name) {
  VS_VECTOR2 pair;
  parseVector2(readText(node, name), pair);
  return pair;
}

// A new action record named after the text, with the widget as its user data.
std::unique_ptr<VS_CALLBACK> namedAction(const pugi::xml_node& script, void* widget) {
  std::unique_ptr<VS_CALLBACK> action = newCallback(nullptr);
  action->name = script.child_value();
  action->userData = reinterpret_cast<std::intptr_t>(widget);
  return action;
}

// The "SCRIPTS" child whose "EVENT" is exactly the name becomes the action; later ones win.
void bindScript(const pugi::xml_node& node, const char* eventName, bool allowEmpty,
                std::unique_ptr<VS_CALLBACK>& action, void* widget) {
  for (pugi::xml_node script : node.child("SCRIPTS").children()) {
    if (std::strcmp(script.attribute("EVENT").value(), eventName) != 0) continue;
    if (!allowEmpty && script.child_value()[0] == '\0') continue;
    action = namedAction(script, widget);
  }
}

std::unique_ptr<VC_GUI_OBJECT> readLabel(const pugi::xml_node& node) {
  if (!hasAll(node, {"ID", "FONT_TEXTURE", "FONT"})) return nullptr;
  auto label =
      std::make_unique<VC_GUI_WLABEL>(readInt(node.attribute("ID")), readText(node, "FONT"),
                                      readText(node, "FONT_TEXTURE"), utf8ToWide(readText(node, "TEXT")));
  // Held to a sane height so that the block's offset (height x lines, negated) stays an int.
  if (const auto a = node.attribute("LINE_HEIGHT"))
    label->lineHeightOverride = static_cast<unsigned>(
        std::min<unsigned long>(std::strtoul(a.value(), nullptr, 10), VE_DATA_LIMITS::kPixels));
  if (const auto a = node.attribute("HOT_SPOT")) label->font.alignment = readInt(a);
  if (const auto a = node.attribute("FONT_COLOR")) parseHexColor(a.value(), label->font.color);
  loadGuiObjectCommon(label.get(), node);
  return label;
}

std::unique_ptr<VC_GUI_OBJECT> readImage(const pugi::xml_node& node) {
  if (!node.attribute("ID")) return nullptr;
  auto image = std::make_unique<VC_GUI_IMAGE>(node);
  loadGuiObjectCommon(image.get(), node);
  return image;
}

std::unique_ptr<VC_GUI_OBJECT> readButton(const pugi::xml_node& node) {
  if (!hasAll(node, {"ID", "TEXTURE"})) return nullptr;
  auto button = std::make_unique<VC_GUI_BUTTON5>(readInt(node.attribute("ID")), readText(node, "TEXTURE"));
  loadGuiObjectCommon(button.get(), node);
  if (const auto a = node.attribute("ENABLE"); a && !readBool(a)) button->setState(VC_GUI_BUTTON5::DISABLED);
  return button;
}

std::unique_ptr<VC_GUI_OBJECT> readPanel(const pugi::xml_node& node) {
  if (!hasAll(node, {"ID", "TEXTURE"})) return nullptr;
  auto panel = std::make_unique<VC_GUI_PANEL>(readInt(node.attribute("ID")), readText(node, "TEXTURE"));
  if (const auto a = node.attribute("MOVABLE")) panel->movable = readBool(a) ? 1 : 0;
  loadGuiObjectCommon(panel.get(), node);
  bindScript(node, "GRAB", false, panel->dragAction, panel.get());
  return panel;
}

std::unique_ptr<VC_GUI_OBJECT> readPanel9(const pugi::xml_node& node) {
  if (!node.attribute("ID")) return nullptr;
  static const char* const kSlices[VC_GUI_PANEL9::SLICE_COUNT] = {
      "TX_1_1", "TX_1_2", "TX_1_3", "TX_2_1", "TX_2_2", "TX_2_3", "TX_3_1", "TX_3_2", "TX_3_3"};
  std::array<std::string, VC_GUI_PANEL9::SLICE_COUNT> names;
  for (int i = 0; i < VC_GUI_PANEL9::SLICE_COUNT; ++i) names[i] = readText(node, kSlices[i]);
  auto panel = std::make_unique<VC_GUI_PANEL9>(readInt(node.attribute("ID")), names);
  if (const auto a = node.attribute("MOVABLE")) panel->movable = readBool(a) ? 1 : 0;
  loadGuiObjectCommon(panel.get(), node);
  return panel;
}

std::unique_ptr<VC_GUI_OBJECT> readCheckbox(const pugi::xml_node& node) {
  if (!hasAll(node, {"ID", "TEXTURE"})) return nullptr;
  auto box = std::make_unique<VC_GUI_CHECKBOX5>(readInt(node.attribute("ID")), readText(node, "TEXTURE"));
  loadGuiObjectCommon(box.get(), node);
  return box;
}

std::unique_ptr<VC_GUI_OBJECT> readSwitch(const pugi::xml_node& node) {
  if (!hasAll(node, {"ID", "TX_PANEL", "TX_BTN"})) return nullptr;
  auto box = std::make_unique<VC_GUI_CHECKBOX_IOS>(readInt(node.attribute("ID")), readText(node, "TX_PANEL"),
                                                   readText(node, "TX_BTN"));
  loadGuiObjectCommon(box.get(), node);
  return box;
}

std::unique_ptr<VC_GUI_OBJECT> readLinebox(const pugi::xml_node& node) {
  if (!hasAll(node, {"ID", "TEXTURE", "FONT", "FONT_TEXTURE"})) return nullptr;
  auto box = std::make_unique<VC_GUI_LINEBOX>(readInt(node.attribute("ID")), readText(node, "TEXTURE"),
                                              readText(node, "FONT_TEXTURE"), readText(node, "FONT"));
  loadGuiObjectCommon(box.get(), node);
  if (const auto a = node.attribute("MAXLEN")) {
    const int n = readInt(a);
    box->maxLength = n == 0 ? -1 : n;
  }
  if (const auto a = node.attribute("MAXLENPIX")) {
    const int n = readInt(a);
    box->maxWidth = n == 0 ? 2147483647 : n;
  }
  // The box keeps the text and the alignment until its font exists.
  if (const auto a = node.attribute("TEXT")) box->setText(utf8ToWide(a.value()));
  if (const auto a = node.attribute("CARRY_BLINK_TIME")) {
    box->blinkPeriod = box->blinkCountdown = readFloat(a);
    box->caretShown = true;
  }
  if (const auto a = node.attribute("FONT_COLOR")) parseColorBytes(a.value(), box->textColor);
  if (const auto a = node.attribute("ALIGNMENT")) {
    const std::string value = a.value();
    box->setTextAlignment(value == "RIGHT" ? 5 : value == "CENTER" ? 4 : 3);
  }
  if (const pugi::xml_node area = node.child("INPUT_AREA")) {
    float r[4] = {box->insetLeft, box->insetTop, box->insetRight, box->insetBottom};
    parseRect(area.child_value(), r);
    box->setInputArea(r[0], r[1], r[2], r[3]);
  }
  return box;
}

std::unique_ptr<VC_GUI_OBJECT> readListbox(const pugi::xml_node& node) {
  if (!hasAll(node, {"ID", "LIST_TEXTURE", "PANEL_TEXTURE", "SLIDER12_TEXTURE", "FONT", "FONT_TEXTURE"}))
    return nullptr;
  const pugi::xml_attribute distance = node.attribute("SLIDER_BTN_DIST");
  auto list = std::make_unique<VC_GUI_LISTBOX>(
      readInt(node.attribute("ID")), readText(node, "LIST_TEXTURE"), readText(node, "PANEL_TEXTURE"),
      readText(node, "SLIDER12_TEXTURE"), readText(node, "FONT_TEXTURE"), readText(node, "FONT"),
      distance ? readFloat(distance) : 1.5f);
  loadGuiObjectCommon(list.get(), node);
  for (pugi::xml_node item : node.child("ITEMS").children())
    if (item.type() == pugi::node_element) list->addItem(item.child_value());
  if (const auto a = node.attribute("VISIBLE_COUNT"))
    list->setVisibleCount(static_cast<int>(readUnsigned(a)));
  if (const auto a = node.attribute("LEFT_MARGIN")) list->leftMargin = readInt(a);
  if (const auto a = node.attribute("UPPER_MARGIN")) list->upperMargin = readInt(a);
  if (const auto a = node.attribute("FONT_COLOR")) {
    std::uint32_t color = list->normalColor;
    parseColorBytes(a.value(), color);
    list->setFontColor(color);
  }
  if (const auto a = node.attribute("FONT_SELECTED_COLOR")) parseColorBytes(a.value(), list->selectedColor);
  if (hasAll(node, {"ROW_TEXTURE", "DRAW_COUNT"}))
    list->setRowTexture(readText(node, "ROW_TEXTURE"), readInt(node.attribute("DRAW_COUNT")));
  if (const auto a = node.attribute("MAX_ROW")) list->maxItems = static_cast<int>(readUnsigned(a));
  return list;
}

std::unique_ptr<VC_GUI_OBJECT> readProgressBar(const pugi::xml_node& node) {
  auto bar = std::make_unique<VC_GUI_PROGRESS_BAR>();
  if (!bar->loadXml(node)) return nullptr;
  loadGuiObjectCommon(bar.get(), node);
  return bar;
}

std::unique_ptr<VC_GUI_OBJECT> readSlider(const pugi::xml_node& node) {
  if (!hasAll(node, {"ID", "TEXTURE", "START", "END"})) return nullptr;
  auto number = [&node](const char* name, float fallback) {
    const pugi::xml_attribute a = node.attribute(name);
    return a ? readFloat(a) : fallback;
  };
  const VS_VECTOR2 start = readPair(node, "START");
  const VS_VECTOR2 end = readPair(node, "END");
  auto slider = std::make_unique<VC_GUI_SLIDER13>(
      readInt(node.attribute("ID")), readText(node, "TEXTURE"), number("RADIUS", 20.0f),
      number("BTN_DISTANCE", 1.5f), number("MIN", 0.0f), number("MAX", 100.0f), number("STEP", 5.0f),
      number("VALUE", 0.0f), start.x, start.y, end.x, end.y);
  loadGuiObjectCommon(slider.get(), node);
  bindScript(node, "VALUE_CHANGED", true, slider->valueChanged, slider.get());
  return slider;
}

std::unique_ptr<VC_GUI_OBJECT> readSimpleSlider(const pugi::xml_node& node) {
  if (!hasAll(node, {"PROGRESS", "RUNNER", "ID"})) return nullptr;
  auto slider = std::make_unique<VC_GUI_SIMPLE_SLIDER>(readInt(node.attribute("ID")),
                                                       readText(node, "PROGRESS"), readText(node, "RUNNER"));
  loadGuiObjectCommon(slider.get(), node);
  return slider;
}

std::unique_ptr<VC_GUI_OBJECT> readPageNumber(const pugi::xml_node& node) {
  if (!node.attribute("ID")) return nullptr;
  auto pages = std::make_unique<VCGUI_PageNumber>(node);
  loadGuiObjectCommon(pages.get(), node);
  return pages;
}

bool sameIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}

struct Reader {
  const char* name;
  std::unique_ptr<VC_GUI_OBJECT> (*read)(const pugi::xml_node&);
};

constexpr Reader kReaders[] = {
    {"WLABEL", readLabel},           {"IMAGE", readImage},
    {"BUTTON5", readButton},         {"PANEL", readPanel},
    {"PANEL9", readPanel9},          {"CHECKBOX", readCheckbox},
    {"CHECKBOX_IOS", readSwitch},    {"LINEBOX", readLinebox},
    {"LISTBOX", readListbox},        {"PROGRESS_BAR", readProgressBar},
    {"SLIDER13", readSlider},        {"SIMPLESLIDER", readSimpleSlider},
    {"PAGE_NUMBER", readPageNumber},
};

}  // namespace

std::unique_ptr<VC_GUI_OBJECT> createGuiObject(const pugi::xml_node& node) {
  if (node.type() != pugi::node_element) return nullptr;
  for (const Reader& reader : kReaders)
    if (sameIgnoringCase(node.name(), reader.name)) return reader.read(node);
  traceWarning("unknown widget element <%s> is skipped", node.name());
  return nullptr;
}

void addGuiObjects(VC_GUI_OBJECT* parent, const pugi::xml_node& node) {
  for (pugi::xml_node child : node.children())
    if (std::unique_ptr<VC_GUI_OBJECT> widget = createGuiObject(child)) parent->addChild(std::move(widget));
}

void loadGuiObjectCommon(VC_GUI_OBJECT* widget, const pugi::xml_node& node) {
  if (const auto a = node.attribute("ENABLE")) widget->setEnabled(readBool(a));
  if (const auto a = node.attribute("VISIBLE")) {
    const bool shown = readBool(a);
    widget->visible = shown;
    for (auto& child : widget->children) child->setVisible(shown);
  }
  if (const pugi::xml_node text = node.child("TRANSFORM")) widget->transform->parseText(text.child_value());
  if (const pugi::xml_node size = node.child("SIZE")) {
    int width = 0, height = 0;
    parseIntPair(size.child_value(), width, height);
    widget->setSize(width, height);
  }
  if (const pugi::xml_node position = node.child("POSITION")) {
    int x = 0, y = 0;
    parseIntPair(position.child_value(), x, y);
    widget->setPosition(static_cast<float>(x), static_cast<float>(y), 0.0f);
  }
  if (const pugi::xml_node context = node.child("CONTEXT")) addGuiObjects(widget, context);
}

void localizeLabels(VC_GUI_OBJECT* widget, const VCStringTable* table) {
  if (!widget || !table) return;
  auto* label = widget->type == GUI_TYPE_LABEL ? dynamic_cast<VC_GUI_WLABEL*>(widget) : nullptr;
  if (label) {
    const std::string key = wideToUtf8(label->text);
    label->setText(table->find(key.c_str()));
  }
  for (auto& child : widget->children) localizeLabels(child.get(), table);
}

void loadLocalizedGui(VCGuiTree& tree, const pugi::xml_node& element, const VCStringTable* table) {
  tree.loadXml(element);
  localizeLabels(tree.root.get(), table);
}
