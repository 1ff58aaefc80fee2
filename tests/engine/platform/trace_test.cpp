#include "engine/platform/trace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Restores the variable as the test found it.
class TraceVariable {
 public:
  TraceVariable() {
    const char* value = std::getenv("NONOGRAM_TRACE");
    had_ = value != nullptr;
    if (had_) saved_ = value;
  }
  ~TraceVariable() {
    if (had_)
      setenv("NONOGRAM_TRACE", saved_.c_str(), 1);
    else
      unsetenv("NONOGRAM_TRACE");
  }

 private:
  bool had_ = false;
  std::string saved_;
};

TEST(Trace, WritesOneLineWhenOnAndNothingInAQuietRelease) {
  TraceVariable restore;
  struct Case {
    const char* variable;  // null: unset
    bool heardInRelease;
  };
  for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{nullptr, false}}) {
    SCOPED_TRACE(c.variable ? c.variable : "unset");
    if (c.variable)
      setenv("NONOGRAM_TRACE", c.variable, 1);
    else
      unsetenv("NONOGRAM_TRACE");
#ifdef NDEBUG
    const bool heard = c.heardInRelease;
#else
    const bool heard = true;  // a debug build always traces
#endif
    EXPECT_EQ(traceEnabled(), heard);
    testing::internal::CaptureStderr();
    traceWarning("texture \"%s\" stands in for %d", "a.png", 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              heard ? "trace: texture \"a.png\" stands in for 3\n" : "");
  }
}

}  // namespace
