// The pack and level screens drawn on the OpenGL device of an offscreen window: the stars show
// the halves of their texture the levels earned, and screenshots of the screens land in
// screenshots/ of the build folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gamedata/pack_manager.h"
#include "engine/windows/window_manager.h"
#include "game/shell/app_context.h"
#include "game/shell/game.h"
#include "game/windows/window_pack.h"
#include "tests/game/windows/pack_screens_fixture.h"

namespace {

class PackScreensDrawn : public screens_test::PackScreens {
 protected:
  PackScreensDrawn() { onScreen = true; }

  // The pixel's red, green and blue.
  static std::uint32_t rgbAt(const std::vector<std::uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<std::size_t>(y) * 1024 + x] & 0xFFFFFF;
  }
  // A later shipped pack, put in the state the screenshot shows.
  void setPack(const std::string& name, bool open, bool locked, unsigned price) {
    VCPack& later = pack(name, VCPack::KIND_NORMAL);
    later.properties.setBool("is_open", open);
    later.properties.setBool("is_lock", locked);
    later.properties.setInt("condition_to_pass", 24);
    later.properties.setUnsigned("price", price);
  }
};

constexpr std::uint32_t kTeal = 0x2E8C85;
constexpr std::uint32_t kEmptyStar = 0xE9E2D5;

TEST_F(PackScreensDrawn, TheScreensAsThePlayerSeesThem) {
  startGame();
  VCPack& first = pack("pack01", VCPack::KIND_NORMAL);
  first.properties.setBool("is_open", true);
  const unsigned stars[] = {3, 2, 1, 2, 0};
  for (std::size_t i = 0; i < 5; ++i) {
    first.levels()[i]->properties.setBool("is_open", true);
    first.levels()[i]->properties.setUnsigned("stars", stars[i]);
  }

  // Levels: the second tile (two stars) has two earned halves and one empty one.
  showLevelsOf("pack01", VCPack::KIND_NORMAL);
  std::vector<std::uint32_t> pixels = drawScreen();
  ASSERT_EQ(pixels.size(), 1024u * 768u);
  writeScreenshot("levels", pixels);
  // Tile 1 of the 4 x 3 grid centred at (512, 404): (512 - 261 + 174, 404 - 174); its stars 42 below.
  const int tileX = 425, starY = 230 + 42 + 1;
  EXPECT_EQ(rgbAt(pixels, tileX - 34, starY), kTeal);
  EXPECT_EQ(rgbAt(pixels, tileX, starY), kTeal);
  EXPECT_EQ(rgbAt(pixels, tileX + 34, starY), kEmptyStar);

  // Packs: open and marked, open, closed, locked with its price.
  game->hideWindow("Levels", true);
  game->hideWindow("Level_Title", true);
  ASSERT_TRUE(settle());
  setPack("pack02", true, false, 0);
  setPack("pack03", false, false, 0);
  setPack("pack04", false, true, 250);
  auto* packs = windowAs<gcWindow_Pack>("Packs");
  ASSERT_NE(packs, nullptr);
  // Every ordinary pack on the one page of the grid.
  ASSERT_EQ(packs->grid->items.size(), context->packManager.packsOfKind(VCPack::KIND_NORMAL).size());
  EXPECT_EQ(packs->grid->pageCount, 1);
  game->showPacks();
  ASSERT_TRUE(settle());
  writeScreenshot("packs", drawScreen());

  // The question over the locked pack.
  packs->onItemClicked(packs->grid->items[3].get());
  ASSERT_TRUE(settle());
  writeScreenshot("pack_buy_question", drawScreen());
}

}  // namespace
