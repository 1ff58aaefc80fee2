#include "engine/platform/trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool traceEnabled() {
#ifdef NDEBUG
  // Read each time: traces are rare, and a test may switch them.
  const char* value = std::getenv("NONOGRAM_TRACE");
  return value && std::strcmp(value, "1") == 0;
#else
  return true;
#endif
}

void traceWarning(const char* format, ...) {
  if (!traceEnabled()) return;
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  // One call, so lines from two threads do not interleave.
  std::fprintf(stderr, "trace: %s\n", text);
}
