// The main of every test binary: the environment the tests are meant to run in, then GoogleTest.
// A variable set from outside stays as it is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// NONOGRAM_TEST_ENVIRONMENT: "NAME=value" entries separated by "|", given by the build.
void setTestEnvironment() {
  const std::string entries = NONOGRAM_TEST_ENVIRONMENT;
  std::size_t start = 0;
  while (start < entries.size()) {
    std::size_t end = entries.find('|', start);
    if (end == std::string::npos) end = entries.size();
    const std::string entry = entries.substr(start, end - start);
    const std::size_t equals = entry.find('=');
    if (equals != std::string::npos && equals > 0)
      setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 0);
    start = end + 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  setTestEnvironment();
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
