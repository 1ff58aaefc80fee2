// The shipped pack and level screens inside a game object of their own: the source tree's
// Resources/ as the data folder, a renderer on the recording device, the game's window types, the
// shipped packs with the texts of this area and of the trophies, and stand-ins for the windows
// other screens ship (the menu bars, the shop).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/system_window.h"
#include "engine/render/recording_device.h"
#include "engine/render/renderer.h"
#include "engine/resources/resource_services.h"
#include "engine/windows/window.h"

class VCPack;
class VCPagesItem;
class gcAppContext;
class gcGame;
class gcPlayer;
class gcWindow_Level;

namespace screens_test {

class PackScreens : public ::testing::Test {
 protected:
  // This area's window files and the shipped fade, loaded for every test unless a test names fewer.
  static const std::vector<std::string> kAllWindows;

  void SetUp() override;
  void TearDown() override;

  // The game with the named shipped window files and stand-ins for the windows of that name that
  // other screens ship (bars and shop: plain windows that fade).
  void startGame(const std::vector<std::string>& windows = kAllWindows,
                 const std::vector<std::string>& standIns = {"Heart", "Sidebar", "Shop"});
  // Frames of 0.1 s until the condition holds (at most 200); false when it never did.
  bool runUntil(const std::function<bool()>& condition);
  // Frames until no open window moves or fades any more.
  bool settle();
  VCWindow* window(const std::string& name) const;
  // The window of that name as the class its file's type makes; a failure when it is another.
  template <class Window>
  Window* windowAs(const std::string& name) const {
    auto* found = dynamic_cast<Window*>(window(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  bool isOpen(const std::string& name) const;
  // The current player, made on first use, with this money and these hearts.
  gcPlayer& player(int money, int hearts);
  VCPack& pack(const std::string& name, int kind);
  // The edition's switch or text for the rest of the test.
  void setEdition(const std::string& key, const std::string& value);
  // Shows the levels of that pack as the pack screen does and waits until they rest.
  gcWindow_Level* showLevelsOf(const std::string& packName, int kind);
  // With onScreen: the open windows drawn on the OpenGL device, as A8R8G8B8 words, rows top first.
  std::vector<std::uint32_t> drawScreen();
  // Writes the pixels as screenshots/<name>.png in the build folder.
  void writeScreenshot(const std::string& name, const std::vector<std::uint32_t>& pixels);

  gcAppContext* context = nullptr;
  gcGame* game = nullptr;
  // Set before SetUp: an OpenGL device on an offscreen window instead of the recording one.
  bool onScreen = false;

 private:
  void addStandIn(const std::string& name);
  // The texts of the pack screens, of the shell (the trophies' names) and of the trophies.
  void loadStrings();
  void loadStringArea(const char* file);

  std::filesystem::path previous_;
  std::unique_ptr<VCSystemWindow> window_;
  std::unique_ptr<VCRenderer> renderer_;
};

}  // namespace screens_test
