#include "engine/gamedata/trophy.h"

#include <cstring>
#include <pugixml.hpp>

#include "engine/platform/text_conversion.h"

namespace {

int indexOf(const char* text, const std::vector<const char*>& names, int otherwise) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (std::strcmp(text, names[i]) == 0) return static_cast<int>(i);
  }
  return otherwise;
}

template <class T>
double isAbove(T value, T limit) {
  return value > limit ? 1.0 : 0.0;
}

// The ratio value / limit by the type's own division.
double ratio(const VS_TROPHY_CONDITION& c, const VS_TROPHY_VALUE& v) {
  switch (c.valueType) {
    case VS_TROPHY_CONDITION::TYPE_BOOL:
      return v.boolValue == c.boolValue ? 1.0 : 0.0;
    case VS_TROPHY_CONDITION::TYPE_FLOAT:
      // 0 / 0 would never count as reached; a limit of 0 is reached by any value from 0 up.
      if (c.floatValue == 0.0f) return v.floatValue >= 0.0f ? 1.0 : 0.0;
      return static_cast<double>(v.floatValue / c.floatValue);
    case VS_TROPHY_CONDITION::TYPE_INT:
      if (c.intValue == 0) return v.intValue >= 0 ? 1.0 : 0.0;
      // Widened: the smallest int divided by -1 does not fit an int.
      return static_cast<double>(static_cast<std::int64_t>(v.intValue) / c.intValue);
    case VS_TROPHY_CONDITION::TYPE_UINT:
      return c.uintValue == 0 ? 1.0 : static_cast<double>(v.uintValue / c.uintValue);
  }
  return 0.0;
}

// -1, 0 or 1 as the value compares with the condition's; false below true.
int compare(const VS_TROPHY_CONDITION& c, const VS_TROPHY_VALUE& v, bool& known) {
  known = true;
  auto order = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
  switch (c.valueType) {
    case VS_TROPHY_CONDITION::TYPE_BOOL:
      return order(static_cast<int>(v.boolValue), static_cast<int>(c.boolValue));
    case VS_TROPHY_CONDITION::TYPE_FLOAT:
      // Unordered (NaN) pairs satisfy only "!=".
      if (!(v.floatValue == v.floatValue) || !(c.floatValue == c.floatValue)) return 2;
      return order(v.floatValue, c.floatValue);
    case VS_TROPHY_CONDITION::TYPE_INT:
      return order(v.intValue, c.intValue);
    case VS_TROPHY_CONDITION::TYPE_UINT:
      return order(v.uintValue, c.uintValue);
  }
  known = false;
  return 0;
}

}  // namespace

bool loadTrophyCondition(const pugi::xml_node& element, VS_TROPHY_CONDITION& condition) {
  const pugi::xml_attribute type = element.attribute("value_type");
  const pugi::xml_attribute value = element.attribute("value");
  const pugi::xml_attribute op = element.attribute("operator");
  if (!type || !value || !op) return false;
  condition = VS_TROPHY_CONDITION();
  condition.name = element.attribute("name").value();
  condition.valueType =
      indexOf(type.value(), {"bool", "float", "int", "uint"}, VS_TROPHY_CONDITION::TYPE_BOOL);
  condition.op =
      indexOf(op.value(), {">", "<", "==", "!=", ">=", "<="}, VS_TROPHY_CONDITION::OP_GREATER_EQUAL);
  const std::string text = value.value();
  switch (condition.valueType) {
    case VS_TROPHY_CONDITION::TYPE_BOOL:
      condition.boolValue = value.as_bool(false);
      break;
    case VS_TROPHY_CONDITION::TYPE_FLOAT:
      parseFloat(condition.floatValue, text);
      break;
    case VS_TROPHY_CONDITION::TYPE_INT:
      parseInt(condition.intValue, text);
      break;
    default:
      parseUnsigned(condition.uintValue, text);
      break;
  }
  return true;
}

double evaluateTrophyCondition(const VS_TROPHY_CONDITION& c, const VS_TROPHY_VALUE& v) {
  if (c.name != v.name) return 0.0;
  bool known = false;
  const int order = compare(c, v, known);
  if (!known) return 0.0;
  switch (c.op) {
    case VS_TROPHY_CONDITION::OP_GREATER:
      return order == 1 ? 1.0 : 0.0;
    case VS_TROPHY_CONDITION::OP_LESS:
      return order == -1 ? 1.0 : 0.0;
    case VS_TROPHY_CONDITION::OP_NOT_EQUAL:
      return order != 0 ? 1.0 : 0.0;
    case VS_TROPHY_CONDITION::OP_LESS_EQUAL:
      return order == -1 || order == 0 ? 1.0 : 0.0;
    case VS_TROPHY_CONDITION::OP_EQUAL:
    case VS_TROPHY_CONDITION::OP_GREATER_EQUAL:
      return ratio(c, v);
  }
  return 0.0;
}

namespace VEL {

void G_TROPHY::loadXml(const pugi::xml_node& element) {
  name = element.attribute("name").value();
  gc_id = element.attribute("gc_id").value();
  desc = element.attribute("desc").value();
  if (const pugi::xml_attribute file = element.attribute("image_open")) image_open.setFileName(file.value());
  if (const pugi::xml_attribute file = element.attribute("image_close"))
    image_close.setFileName(file.value());
  bonus = element.attribute("bonus").as_int(0);
  if (const pugi::xml_node node = element.child("image_open")) image_open.load(node);
  if (const pugi::xml_node node = element.child("image_close")) image_close.load(node);
  // The first "condition" and every element after it, whatever its name.
  for (pugi::xml_node node = element.child("condition"); node; node = node.next_sibling()) {
    VS_TROPHY_CONDITION condition;
    if (node.type() == pugi::node_element && loadTrophyCondition(node, condition))
      conditions.push_back(condition);
  }
}

bool G_TROPHY::check(const VS_TROPHY_VALUE& value) {
  if (achieved || conditions.size() != 1) return false;
  achieved = evaluateTrophyCondition(conditions.front(), value) >= 1.0;
  return achieved;
}

}  // namespace VEL
