#include "game/gameplay/command_tokens.h"

#include <iterator>

const std::string& commandToken(const VS_STRING_QUEUE& tokens, std::size_t index) {
  static const std::string kEmpty;
  return index < tokens.size() ? tokens[index] : kEmpty;
}

VS_STRING_QUEUE commandTail(const VS_STRING_QUEUE& tokens) {
  if (tokens.empty()) return {};
  return VS_STRING_QUEUE(std::next(tokens.begin()), tokens.end());
}
