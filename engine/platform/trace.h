// One line on stderr for a fallback that would otherwise pass in silence (a texture replaced by the
// default, an unknown widget element, a missing window or localisation key).
#pragma once

// True in debug builds, and in release builds while the environment holds NONOGRAM_TRACE=1.
bool traceEnabled();

// printf-style; writes "trace: " and the text as one line when traceEnabled(). Safe from any
// thread.
void traceWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
