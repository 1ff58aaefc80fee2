#include "engine/animation/bot_description.h"

#include "engine/platform/text_conversion.h"

float descriptionFloat(const VCPropertyMap& description, const char* key) {
  const VCProperty* value = description.find(key);
  return value ? value->f : 0.0f;
}

VS_POINT3 descriptionPoint(const VCPropertyMap& description, const char* key) {
  VS_VECTOR2 point;
  if (const VCProperty* value = description.find(key)) parseVector2(value->text, point);
  return VS_POINT3{point.x, point.y, 0.0f};
}
