// Reading the tokens of a command string split at "::": a missing token reads as empty, and a
// scope passes the tokens after its own name on.
#pragma once
#include <cstddef>
#include <string>

#include "engine/platform/text_conversion.h"

// The token at the index, or an empty text beyond the last one.
const std::string& commandToken(const VS_STRING_QUEUE& tokens, std::size_t index);
// Every token after the first.
VS_STRING_QUEUE commandTail(const VS_STRING_QUEUE& tokens);
