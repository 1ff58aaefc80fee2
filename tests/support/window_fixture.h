// Shared pieces of the window tests: a widget that takes input on demand, a window that logs its
// hooks, a GUI loader for "W" (such widgets) and "L" (text labels), and frame stepping.
#pragma once
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/gui/gui_label.h"
#include "engine/platform/app_frame.h"
#include "engine/platform/member_callback.h"
#include "engine/platform/text_conversion.h"
#include "engine/windows/window.h"

namespace test_support {

// Answers a press with "pressed" and a release with "clicked" while it is armed.
class FakeWidget : public VEL::VC_GUI_OBJECT {
 public:
  explicit FakeWidget(int id) : VC_GUI_OBJECT(id) {}
  VS_GUI_EVENT* onPointerPressed() override { return answer(GUI_EVENT_PRESSED); }
  VS_GUI_EVENT* onPointerReleased() override { return answer(GUI_EVENT_CLICKED); }
  bool armed = false;

 private:
  VS_GUI_EVENT* answer(int code) {
    if (!armed) return nullptr;
    event.code = code;
    return &event;
  }
};

inline void loadTestGui(VCGuiTree& tree, const pugi::xml_node& element) {
  for (pugi::xml_node child : element.children()) {
    const int id = child.attribute("ID").as_int();
    if (std::string(child.name()) == "W")
      tree.root->addChild(std::make_unique<FakeWidget>(id));
    else if (std::string(child.name()) == "L")
      tree.root->addChild(std::make_unique<VEL::VC_GUI_WLABEL>(id, "font.xml", "font.png",
                                                               utf8ToWide(child.attribute("TEXT").value())));
  }
}

// Every hook and callback appends its name to the log.
class LoggingWindow : public VCWindow {
 public:
  LoggingWindow() {
    showBeginHook = {this, VEL::memberCallback<&LoggingWindow::heardShowBegin>};
    showStartedHook = {this, VEL::memberCallback<&LoggingWindow::heardShowStarted>};
    showFinishedHook = {this, VEL::memberCallback<&LoggingWindow::heardShowFinished>};
    hideBeginHook = {this, VEL::memberCallback<&LoggingWindow::heardHideBegin>};
    hideStartedHook = {this, VEL::memberCallback<&LoggingWindow::heardHideStarted>};
    hideFinishedHook = {this, VEL::memberCallback<&LoggingWindow::heardHideFinished>};
    buttonHook = {this, VEL::memberCallback<&LoggingWindow::heardButton>};
    soundHook = {this, VEL::memberCallback<&LoggingWindow::heardSound>};
  }
  void heardShowBegin() { log.push_back("cb:showBegin"); }
  void heardShowStarted() { log.push_back("cb:showStarted"); }
  void heardShowFinished() { log.push_back("cb:showFinished"); }
  void heardHideBegin() { log.push_back("cb:hideBegin"); }
  void heardHideStarted() { log.push_back("cb:hideStarted"); }
  void heardHideFinished() { log.push_back("cb:hideFinished"); }
  void heardButton(int id) { log.push_back("cb:button " + std::to_string(id)); }
  void heardSound(const std::string& sound) { log.push_back("cb:sound " + sound); }
  void onShowBegin() override { log.push_back("showBegin"); }
  void onShowStarted() override { log.push_back("showStarted"); }
  void onShowFinished() override { log.push_back("showFinished"); }
  void onHideBegin() override { log.push_back("hideBegin"); }
  void onHideStarted() override { log.push_back("hideStarted"); }
  void onHideFinished() override { log.push_back("hideFinished"); }
  void onActivate() override { log.push_back("activate"); }
  void onDeactivate() override { log.push_back("deactivate"); }
  void onSettings(const pugi::xml_node& settings) override {
    log.push_back(std::string("settings ") + settings.name());
  }
  void onLoadResources() override { log.push_back("load"); }
  void onUnloadResources() override { log.push_back("unload"); }
  void onSecond() override { log.push_back("second"); }
  void onCommand(int id) override { log.push_back("command " + std::to_string(id)); }

  FakeWidget* widget(int id) { return static_cast<FakeWidget*>(guiTree->root->findById(id)); }
  std::vector<std::string> log;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VCWindow::guiLoader = &loadTestGui;
    gFrameDelta = 0.1f;
  }
  void TearDown() override { VCWindow::guiLoader = savedLoader_; }

 private:
  VCWindow::GuiLoader savedLoader_ = VCWindow::guiLoader;

 protected:
  // Loads the window file text into the window and computes its places.
  static void load(VCWindow& window, const std::string& text) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text.c_str()));
    window.loadXml(document.document_element());
    window.computePositions();
  }
  // Frames of dt until the window's effect has ended (at most 100).
  static int settle(VCWindow& window, float dt = 0.1f) {
    gFrameDelta = dt;
    int frames = 0;
    while (window.animating && frames < 100) {
      window.update();
      ++frames;
    }
    return frames;
  }
};

}  // namespace test_support
