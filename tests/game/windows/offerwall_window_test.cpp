// The offer wall: networks that report offers are served last first, the offer network's wall
// opens whether or not one waits, and without registered networks every button only closes it.
#include "game/windows/offerwall_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gamedata/ad_manager.h"
#include "engine/gui/gui_button.h"
#include "tests/game/windows/screen_test_support.h"

namespace {

// A network that writes down what it was asked to show.
class RecordingNetwork : public VCAdWrapperTest {
 public:
  RecordingNetwork(int id, std::vector<std::string>& log) : VCAdWrapperTest(nullptr), id(id), log(log) {}
  void showOfferwall() override { log.push_back("wall " + std::to_string(id)); }
  void showOffers(const std::string& placement) override {
    log.push_back("offers " + std::to_string(id) + " '" + placement + "'");
  }
  int id;
  std::vector<std::string>& log;
};

class OfferwallTest : public screen_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    loadShipped({"Offerwall"});
  }
  void TearDown() override {
    VCAdManager::instance().destroy();
    ScreenTest::TearDown();
  }
  void registerNetworks(std::initializer_list<int> ids) {
    for (int id : ids) VCAdManager::instance().wrappers[id] = std::make_unique<RecordingNetwork>(id, log);
  }
  gcWindow_Offerwall* offerwall() { return window<gcWindow_Offerwall>("Offerwall"); }
  bool offersEnabled() {
    VEL::VC_GUI_OBJECT* button = offerwall()->guiTree->root->findById(gcWindow_Offerwall::ID_OFFERS);
    return button && button->enabled;
  }
  // Opens the window, checks the offers button and presses the button; the window closes.
  void press(int button, bool offersExpected) {
    game->openWindow("Offerwall", false);
    settle();
    ASSERT_TRUE(isOpen("Offerwall"));
    EXPECT_EQ(offersEnabled(), offersExpected);
    offerwall()->onCommand(button);
    settle();
    EXPECT_FALSE(isOpen("Offerwall"));
  }

  std::vector<std::string> log;
};

TEST_F(OfferwallTest, ReportedNetworksAreServedLastFirstAndTheWallOpensWithNonePending) {
  registerNetworks({5, 8, 9});
  // The networks report through the game, as an ad network's delegate call does.
  game->onOfferwallValue(5);
  game->onOfferwallValue(9);
  EXPECT_TRUE(offersEnabled());
  press(gcWindow_Offerwall::ID_OFFERS, true);
  press(gcWindow_Offerwall::ID_OFFERWALL, true);
  press(gcWindow_Offerwall::ID_OFFERS, true);
  press(gcWindow_Offerwall::ID_OFFERWALL, false);
  // With none pending the offers button asks nobody.
  press(gcWindow_Offerwall::ID_OFFERS, false);
  EXPECT_EQ(log, (std::vector<std::string>{"offers 9 ''", "wall 8", "offers 5 ''", "wall 8"}));
}

TEST_F(OfferwallTest, WithoutRegisteredNetworksEveryButtonOnlyClosesTheWindow) {
  offerwall()->addPendingNetwork(9);
  for (int button : {int{gcWindow_Offerwall::ID_OFFERWALL}, int{gcWindow_Offerwall::ID_OFFERS}, 1, 7}) {
    SCOPED_TRACE(button);
    press(button, !offerwall()->pendingNetworks.empty());
  }
  EXPECT_TRUE(offerwall()->pendingNetworks.empty());
  EXPECT_TRUE(log.empty());
}

}  // namespace
