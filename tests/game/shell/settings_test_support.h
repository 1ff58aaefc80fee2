// Test support for the configuration: the engine settings with a chosen desktop, a per-user data
// folder of the test's own, a fresh settings singleton, and a small data folder to start from.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/app_frame.h"
#include "game/shell/settings.h"
#include "tests/support/recording_renderer.h"

namespace shell_test {

namespace fs = std::filesystem;

// Sets (or, with no value, removes) an environment variable for the lifetime of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (previous_)
      setenv(name_, previous_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

// What every configuration test shares: engine settings with a 1280x1024 desktop, the per-user
// data folder below the given folder, a new context, and everything released afterwards.
class ShellEnvironment {
 public:
  explicit ShellEnvironment(const fs::path& userData)
      : userData_(userData), dataHome_("XDG_DATA_HOME", userData.string()) {
    settings_.desktopWidth = 1280;
    settings_.desktopHeight = 1024;
    gAppSettings = &settings_;
    gcSettings::instance().initialize();
  }
  ~ShellEnvironment() {
    releaseGameData();
    gAppSettings = nullptr;
  }
  ShellEnvironment(const ShellEnvironment&) = delete;
  ShellEnvironment& operator=(const ShellEnvironment&) = delete;

  VS_APP_SETTINGS& appSettings() { return settings_; }
  VCPropertyMap& config() { return gcSettings::instance().gameConfig; }
  // The save folder the shipped names give.
  fs::path saveFolder(const std::string& company, const std::string& product) const {
    return userData_ / company / product;
  }

 private:
  VS_APP_SETTINGS settings_;
  fs::path userData_;
  ScopedEnvironment dataHome_;
};

inline std::string spreadsheet(const std::string& key, const std::string& value) {
  return "<Workbook><Worksheet><Table><Row><Cell><Data>" + key + "</Data></Cell><Cell><Data>" + value +
         "</Data></Cell></Row></Table></Worksheet></Workbook>";
}

inline std::string params(std::initializer_list<std::pair<const char*, const char*>> entries,
                          const char* root = "game") {
  std::string xml = std::string("<") + root + ">";
  for (const auto& [key, value] : entries)
    xml += std::string("<param key='") + key + "' value='" + value + "'/>";
  return xml + "</" + root + ">";
}

inline std::string edition(std::initializer_list<std::pair<const char*, const char*>> entries) {
  return params(entries, "edition");
}

// A recording renderer over a fresh Resources/ folder holding the smallest data that starts: one
// desktop edition, its gameplay file, an English string table and the letterbox sprites (a 10x10
// tile and a 3x3 line, so a drawn quad tells which one it is).
class ConfigurationTest : public test_support::DrawableTest {
 protected:
  void SetUp() override {
    DrawableTest::SetUp();
    shell_.emplace(start_ / "userdata");
    putFile("game.xml", params({{"lang", "en"},
                                {"company", "TestStudio"},
                                {"product", "TestGame"},
                                {"fullscreen", "0"},
                                {"edition", "desktop"}}));
    putEditions(
        edition({{"type", "desktop"}, {"platform", "PC"}, {"gameplay", "data/share/main/other gp.xml"}}));
    putFile("data/share/main/other/gp.xml", params({{"settings", "gp"}}, "gameplay"));
    putFile("data/en/strings.xml", spreadsheet("caption", "English"));
    putFile("data/data.xml",
            "<data><ear><ear_tile><FILE>data/share/image/gui tile.png</FILE></ear_tile>"
            "<ear_line><FILE>data/share/image/gui line.png</FILE></ear_line></ear></data>");
    test_support::writePng(resources() / "data/share/image/gui/tile.png", 10, 10);
    test_support::writePng(resources() / "data/share/image/gui/line.png", 3, 3);
  }
  void TearDown() override {
    shell_.reset();
    DrawableTest::TearDown();
  }

  // editions.xml with the given children of its root.
  void putEditions(const std::string& children) {
    putFile("data/share/main/other/editions.xml", "<editions>" + children + "</editions>");
  }
  VCPropertyMap& config() { return shell_->config(); }
  const std::string& text(const VCPropertyMap& map, const char* key) {
    static const std::string missing = "(missing)";
    const VCProperty* value = map.find(key);
    return value ? value->text : missing;
  }

  std::optional<ShellEnvironment> shell_;
};

}  // namespace shell_test
