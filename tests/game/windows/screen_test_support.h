// The screens' test bench: the shipped data folders linked into a fresh start folder, the shipped
// fonts and strings, a game object in the application context, the game's window types, a
// recording renderer and an input state whose pointer and buttons the tests set. Windows come
// from the shipped window files and from small stand-ins written by the tests.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/render/font.h"
#include "engine/resources/string_table.h"
#include "engine/windows/window_manager.h"
#include "engine/windows/window_types.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/shell/settings.h"
#include "game/windows/window_factory.h"
#include "game/windows/window_types.h"
#include "tests/support/recording_renderer.h"

namespace screen_test {

namespace fs = std::filesystem;

// The shipped window file of that name.
inline std::string shippedWindow(const std::string& name) {
  return "data/share/main/windows " + name + ".xml";
}

// The shipped English string table.
inline void loadShippedStrings(VCStringTable& table) {
  pugi::xml_document document;
  const fs::path file = fs::path(NONOGRAM_SOURCE_DIR) / "Resources/data/en/strings.xml";
  ASSERT_TRUE(document.load_file(file.c_str())) << file;
  table.loadRows(firstSpreadsheetRow(document));
}

// The characters the font drew in these draws, in order, recognised by their glyphs' atlas
// rectangles (only quads on the font's texture count).
inline std::wstring drawnText(const VCFont& font, const std::vector<VS_RECORDED_DRAW>& draws) {
  std::wstring text;
  for (const VS_RECORDED_DRAW& draw : draws) {
    if (!font.texture || draw.state.texture != font.texture->texture) continue;
    for (std::size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
      const VS_VERTEX& corner = draw.vertices[i];
      const VS_VERTEX& opposite = draw.vertices[i + 2];
      for (const auto& [code, glyph] : font.glyphs)
        if (glyph.uMin == corner.u && glyph.vMin == corner.v && glyph.uMax == opposite.u &&
            glyph.vMax == opposite.v) {
          text += static_cast<wchar_t>(code);
          break;
        }
    }
  }
  return text;
}

class ScreenTest : public test_support::DrawableTest {
 protected:
  void SetUp() override {
    // The missing-window tests read the traced warnings, so tracing is on whatever the build.
    setenv("NONOGRAM_TRACE", "1", 1);
    DrawableTest::SetUp();
    setUpRenderer();
    if (HasFatalFailure()) return;
    for (const char* folder : {"data"}) {
      const fs::path source = fs::path(NONOGRAM_SOURCE_DIR) / "Resources" / folder;
      fs::create_directory_symlink(source, resources() / folder);
    }
    openShippedRepositories();
    gInput = &input_;
    gPointerPosition = &input_.pointer();
    gFrameDelta = 0.1f;
    gcSettings::instance().initialize();
    context = appContext();
    ASSERT_NE(context, nullptr);
    context->game = std::make_unique<gcGame>(*context);
    game = context->game.get();
    // As loading does: the game hears of every change of the current profile.
    context->playerManager.delegate = game;
    ASSERT_TRUE(context->fonts.load("data/share/font fonts.xml"));
    loadShippedStrings(context->strings);
    registerEngineWindowTypes();
    registerGameWindowTypes();
    manager().fallbackFactory = &createGameWindow;
  }
  void TearDown() override {
    gcSettings::instance().initialize();
    gInput = nullptr;
    gPointerPosition = nullptr;
    DrawableTest::TearDown();
  }

  // Before any data is read: a fixture that draws on another renderer puts it in place here.
  virtual void setUpRenderer() {}

  VCWindowManager& manager() { return context->windowManager; }

  // Shipped windows by name, then stand-ins: each a window file of its own in "test/windows".
  void loadShipped(std::initializer_list<const char*> names) {
    for (const char* name : names) ASSERT_NE(manager().loadWindow(shippedWindow(name)), nullptr) << name;
  }
  void loadStandIn(const std::string& name, const std::string& type, const std::string& inner = "") {
    putFile("test/windows/" + name + ".xml", "<w _type=\"" + type + "\" _name=\"" + name +
                                                 "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\">" +
                                                 inner + "</w>");
    openRepository("test/windows");
    ASSERT_NE(manager().loadWindow("test/windows " + name + ".xml"), nullptr) << name;
  }

  // Frames until no open window plays an effect any more (at most 200). The effect's last move
  // may end a frame after the window reports the show finished, so its bots are waited for too.
  void settle() {
    for (int frame = 0; frame < 200; ++frame) {
      game->update();
      const auto& open = manager().openWindows;
      if (std::none_of(open.begin(), open.end(),
                       [](VCWindow* w) { return w->animating || !w->transitionBots.empty(); }) &&
          manager().deferredOpens.empty())
        return;
    }
    ADD_FAILURE() << "the windows never came to rest";
  }
  bool isOpen(const std::string& name) { return manager().findOpenWindow(name) != nullptr; }

  template <class Window>
  Window* window(const std::string& name) {
    auto* found = dynamic_cast<Window*>(manager().getWindow(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // A profile added as the game adds one.
  gcPlayer* addProfile(const std::wstring& name) { return game->createPlayer(name); }

  gcAppContext* context = nullptr;
  gcGame* game = nullptr;
  VCInput input_;

 private:
  static void openShippedRepositories() {
    openRepository("");
    openRepository("data");
    std::vector<std::string> folders;
    std::error_code error;
    const fs::path share = fs::path(NONOGRAM_SOURCE_DIR) / "Resources/data/share";
    for (fs::recursive_directory_iterator it(share, error), end; !error && it != end; it.increment(error))
      if (it->is_directory())
        folders.push_back("data/share/" + fs::relative(it->path(), share).generic_string());
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders) openRepository(folder.c_str());
  }
};

}  // namespace screen_test
