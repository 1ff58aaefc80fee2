/*
 * Formats a warning in the manner of printf onto standard error, as one prefixed line.
 */
#include "game/windows/screen_step.h"

#include <cstdarg>
#include <cstdio>

void warnScreen(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::fputs("warning: ", stderr);
  std::vfprintf(stderr, format, arguments);
  std::fputc('\n', stderr);
  va_end(arguments);
}
