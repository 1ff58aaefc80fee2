/*
 * Drives an edit box window built from an XML description and checks how typed text decides the OK
 * button, the error label and the text colour. The fixture loads the description, shows the window
 * and lets the show settle, so each test begins with an empty, focused line. Typing is simulated
 * by setting the text and then sending a release, which makes the window judge the text again.
 * Answers come back through a result hook.
 */
#include "engine/windows/editbox_window.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_label.h"
#include "engine/gui/gui_linebox.h"
#include "tests/support/window_fixture.h"

namespace {

// The real description loader builds these widgets.
class EditboxWindowTest : public test_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // saved_ is initialised when the fixture is constructed, before any SetUp runs, so it still
    // holds the loader that was in place earlier. It has to be put back before load, which uses it
    // to build the widgets.
    VCWindow::guiLoader = saved_;
    load(window,
         "<w _typeOpen=\"SH_MOMENTAL\"><GUI>"
         "<LINEBOX ID=\"2\" TEXTURE=\"box.png\" FONT=\"f.xml\" FONT_TEXTURE=\"f.png\"/>"
         "<BUTTON5 ID=\"3\" TEXTURE=\"ok.png\"/><BUTTON5 ID=\"4\" TEXTURE=\"no.png\"/>"
         "<WLABEL ID=\"5\" FONT=\"f.xml\" FONT_TEXTURE=\"f.png\" TEXT=\"bad\"/></GUI>"
         "<settings text_color=\"FF00FF00\" text_color_error=\"ff0000ff\"/></w>");
    window.show(true);
    settle(window);
  }
  // As if the player had typed the text; a key release reaches the window as a pointer release.
  void type(const std::wstring& text) {
    window.lineBox->text = text;
    // Setting the text alone triggers no check; the release makes the window run its validator and
    // update the button and label.
    window.pointerReleased('A');
  }
  bool errorShown() const { return window.errorLabel->visible; }
  int okState() const { return window.okButton->state; }

  VCWindow::GuiLoader saved_ = VCWindow::guiLoader;
  VCWindow_Editbox window;
};

TEST_F(EditboxWindowTest, FindsItsWidgetsAndReadsItsColours) {
  ASSERT_NE(window.lineBox, nullptr);
  ASSERT_NE(window.okButton, nullptr);
  ASSERT_NE(window.errorLabel, nullptr);
  EXPECT_TRUE(window.lineBox->keyboardOnly);
  EXPECT_EQ(window.lineBox->forbidden.size(), 31u);
  EXPECT_EQ(window.lineBox->forbidden, L" \\*/.-+=_?&^!@#$%(){}[]|><,`~;:");
  EXPECT_EQ(window.textColor, 0xFF00FF00u);
  EXPECT_EQ(window.errorTextColor, 0xFF0000FFu);
  EXPECT_TRUE(window.lineBox->focus);  // the show has finished
  EXPECT_EQ(okState(), VEL::VC_GUI_BUTTON5::DISABLED);
  EXPECT_FALSE(errorShown());
}

TEST_F(EditboxWindowTest, ARejectingValidatorShowsTheErrorOnlyForNonEmptyText) {
  // A hook is a context pointer plus a plain function. This one needs no context and refuses any
  // text.
  window.validatorHook = {nullptr, [](void*, const std::wstring&) { return false; }};
  type(L"A");
  EXPECT_TRUE(errorShown());
  EXPECT_EQ(okState(), VEL::VC_GUI_BUTTON5::DISABLED);
  EXPECT_EQ(window.lineBox->textColor, 0xFF0000FFu);
  // Empty text counts as nothing entered yet: the error goes away, but OK stays disabled.
  type(L"");
  EXPECT_FALSE(errorShown());
  EXPECT_EQ(okState(), VEL::VC_GUI_BUTTON5::DISABLED);
}

TEST_F(EditboxWindowTest, WithoutValidatorAnyTextEnablesOkAndTheAnswerCarriesIt) {
  type(L"Ann");
  EXPECT_EQ(okState(), VEL::VC_GUI_BUTTON5::NORMAL);
  EXPECT_FALSE(errorShown());
  struct Result {
    // Starts at -1, which is neither answer, so a hook that was not called cannot pass for cancel
    // (0) or OK (1).
    int ok = -1;
    std::wstring text;
  } result;
  window.resultHook = {&result, [](void* r, int ok, const std::wstring& text) {
                         static_cast<Result*>(r)->ok = ok;
                         static_cast<Result*>(r)->text = text;
                       }};
  window.onCommand(VCWindow_Editbox::ID_CANCEL);
  EXPECT_EQ(result.ok, 0);
  window.onCommand(VCWindow_Editbox::ID_OK);
  EXPECT_EQ(result.ok, 1);
  EXPECT_EQ(result.text, L"Ann");
}

}  // namespace
