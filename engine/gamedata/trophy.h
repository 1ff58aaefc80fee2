// Trophies: a name, texts, two pictures, a money bonus and a condition on a value the game
// reports; the condition's progress ratio decides whether the trophy is achieved.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/animation.h"

namespace pugi {
class xml_node;
}

struct VS_TROPHY_CONDITION {
  enum { TYPE_BOOL = 0, TYPE_FLOAT = 1, TYPE_INT = 2, TYPE_UINT = 3 };
  enum {
    OP_GREATER = 0,
    OP_LESS = 1,
    OP_EQUAL = 2,
    OP_NOT_EQUAL = 3,
    OP_GREATER_EQUAL = 4,
    OP_LESS_EQUAL = 5
  };

  std::string name;
  bool boolValue = false;
  float floatValue = 0.0f;
  std::int32_t intValue = 0;
  std::uint32_t uintValue = 0;
  std::int32_t valueType = TYPE_BOOL;
  std::int32_t op = OP_GREATER_EQUAL;
};

// A value the game reports; the slot of the condition's type is read.
struct VS_TROPHY_VALUE {
  std::string name;
  bool boolValue = false;
  float floatValue = 0.0f;
  std::int32_t intValue = 0;
  std::uint32_t uintValue = 0;
};

// Reads a "condition" element; false (and nothing stored) without "value_type", "value" or
// "operator".
bool loadTrophyCondition(const pugi::xml_node& element, VS_TROPHY_CONDITION& condition);

// 0.0 for another name. ">", "<", "!=", "<=": 1.0 or 0.0. "==" and ">=": the progress ratio of
// the value towards the condition's (1.0 and above: reached).
double evaluateTrophyCondition(const VS_TROPHY_CONDITION& condition, const VS_TROPHY_VALUE& value);

namespace VEL {

class G_TROPHY {
 public:
  // A trophy element of the trophies file.
  void loadXml(const pugi::xml_node& element);
  // Achieves the trophy when its one condition is met; false when already achieved or when it
  // has not exactly one condition.
  bool check(const VS_TROPHY_VALUE& value);

  std::string name;
  std::string gc_id;
  std::string desc;
  G_ANIMATION image_open;   // shown when achieved
  G_ANIMATION image_close;  // shown until then
  std::int32_t bonus = 0;
  bool achieved = false;
  std::vector<VS_TROPHY_CONDITION> conditions;
};

}  // namespace VEL
