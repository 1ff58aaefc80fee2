// How the bot factories read a window's bot description: a missing key reads as 0, a missing point
// as (0, 0).
#pragma once
#include "engine/platform/maths.h"
#include "engine/resources/property_map.h"

// The value's float form.
float descriptionFloat(const VCPropertyMap& description, const char* key);
// Two numbers separated by a space as x and y; z is 0.
VS_POINT3 descriptionPoint(const VCPropertyMap& description, const char* key);
