/*
 * Builds windows from small XML documents and checks which class the factory returns, or that it
 * returns none. A helper turns an attribute string into a document and takes over the resulting
 * window, so the tests differ mostly in their attributes. The last test goes on to show and hide a
 * plain window frame by frame.
 */
#include "game/windows/window_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>

#include "engine/platform/app_frame.h"
#include "engine/windows/editbox_window.h"
#include "engine/windows/window.h"
#include "game/windows/health_bar_window.h"
#include "game/windows/help_window.h"
#include "game/windows/money_bar_window.h"
#include "game/windows/options_window.h"
#include "game/windows/shop_window.h"

namespace {

// A window file's root with the given attributes and an empty GUI.
std::unique_ptr<VCWindow> make(const char* attributes) {
  // The document lives only until this function returns, so a window must have read all it needs
  // by then. A null result means the factory refused the file.
  pugi::xml_document document;
  document.load_string((std::string("<w ") + attributes + "><GUI/></w>").c_str());
  return std::unique_ptr<VCWindow>(createGameWindow(document));
}

// The refused cases differ from a good one in a single point: letter case, a trailing space, a
// missing type, a missing name or an unknown type. Nothing is trimmed or folded before the
// comparison.
TEST(WindowFactory, KnowsTheTypesByTheirExactNameAndNeedsANameToo) {
  struct Case {
    const char* attributes;
    bool made;
  };
  for (const Case& c :
       {Case{"_type=\"G_WINDOW_SIMPLE\" _name=\"a\"", true},
        Case{"_type=\"G_WINDOW_EDITBOX\" _name=\"a\"", true},
        Case{"_type=\"WindowSidebar\" _name=\"a\"", true},
        Case{"_type=\"GG_WINDOW_TROPHY\" _name=\"a\"", true},
        Case{"_type=\"GG_WINDOW_TROPHY_GET\" _name=\"a\"", true},
        Case{"_type=\"GG_WINDOW_OFFERWALL\" _name=\"a\"", true},
        Case{"_type=\"g_window_simple\" _name=\"a\"", false},
        Case{"_type=\"G_WINDOW_SIMPLE \" _name=\"a\"", false}, Case{"_name=\"a\"", false},
        Case{"_type=\"G_WINDOW_SIMPLE\"", false}, Case{"_type=\"NOBODY\" _name=\"a\"", false}}) {
    SCOPED_TRACE(c.attributes);
    EXPECT_EQ(make(c.attributes) != nullptr, c.made);
  }
  const std::unique_ptr<VCWindow> options = make("_type=\"GG_WINDOW_OPTIONS\" _name=\"Options\"");
  EXPECT_NE(dynamic_cast<gcWindow_Options*>(options.get()), nullptr);
  const std::unique_ptr<VCWindow> help = make("_type=\"GG_WINDOW_HELP\" _name=\"Help\"");
  EXPECT_NE(dynamic_cast<gcWindow_Help*>(help.get()), nullptr);
  const std::unique_ptr<VCWindow> editbox = make("_type=\"G_WINDOW_EDITBOX\" _name=\"Players_EditBox\"");
  EXPECT_NE(dynamic_cast<VCWindow_Editbox*>(editbox.get()), nullptr);
  // The name comes from the document, so this shows the factory reads the file into the window as
  // well as creating it.
  EXPECT_EQ(editbox->name, "Players_EditBox") << "the window has read its file";
}

TEST(WindowFactory, TheShopAndTheMenuBarsAreTheirOwnClasses) {
  struct Case {
    const char* attributes;
    // Lambdas without captures convert to this plain function pointer, which lets each row carry
    // its own cast.
    bool (*isClass)(VCWindow*);
  };
  const Case cases[] = {
      {"_type=\"GG_WINDOW_SUNIME\" _name=\"Sumie\"",
       [](VCWindow* w) { return dynamic_cast<gcWindow_BarMoney*>(w) != nullptr; }},
      {"_type=\"GG_WINDOW_SHOP\" _name=\"Shop\"",
       [](VCWindow* w) { return dynamic_cast<gcWindow_Shop*>(w) != nullptr; }},
      {"_type=\"GG_WINDOW_HEALTH\" _name=\"Heart\"",
       [](VCWindow* w) { return dynamic_cast<gcWindow_BarHealth*>(w) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    const std::unique_ptr<VCWindow> window = make(c.attributes);
    // A cast of a null pointer also gives null, so without this stop a refused type would look
    // like a wrong class.
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(c.isClass(window.get()));
  }
}

TEST(WindowFactory, ASimpleWindowAnswersNoCommandButStillShowsAndHides) {
  const std::unique_ptr<VCWindow> simple =
      make("_type=\"G_WINDOW_SIMPLE\" _name=\"s\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\"");
  ASSERT_NE(simple, nullptr);
  // The frame time is a global that updates read, so it is set before the window is shown.
  gFrameDelta = 0.1f;
  simple->onCommand(1);
  simple->show(true);
  EXPECT_TRUE(simple->shown);
  simple->hide(true);
  // The window may need some updates before it counts as hidden. The limit of three makes one that
  // stays shown fail the check below instead of looping forever.
  for (int frame = 0; frame < 3 && simple->shown; ++frame) simple->update();
  EXPECT_FALSE(simple->shown);
}

}  // namespace
