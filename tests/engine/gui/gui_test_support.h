// Helpers shared by the widget tests: a drawable environment with a small glyph font, a
// background texture and an input state that types and clicks.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_object.h"
#include "engine/platform/input.h"
#include "tests/support/recording_renderer.h"

namespace gui_test {

// A font description in which every listed character is 8 x 10 pixels and advances 10.
inline std::string fontDescription(const std::wstring& characters) {
  std::string text =
      "<font><common lineHeight=\"16\" base=\"12\" scaleW=\"256\" scaleH=\"64\"/>"
      "<chars>";
  int x = 0;
  for (wchar_t c : characters) {
    text += "<char id=\"" + std::to_string(static_cast<int>(c)) + "\" x=\"" + std::to_string(x) +
            "\" y=\"0\" width=\"8\" height=\"10\" xoffset=\"1\" yoffset=\"0\" xadvance=\"10\"/>";
    x += 10;
  }
  return text + "</chars></font>";
}

class WidgetTest : public test_support::DrawableTest {
 protected:
  void SetUp() override {
    DrawableTest::SetUp();
    putFile("gui/font.xml",
            fontDescription(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 %|?"));
    putTexture("gui", "font.png", 256, 64);
    gInput = &input_;
  }
  void TearDown() override {
    gInput = nullptr;
    DrawableTest::TearDown();
  }

  // A left press at (x, y) handed to the widget's own pressed operation.
  VS_GUI_EVENT* click(VEL::VC_GUI_OBJECT& widget, float x, float y) {
    widget.pointerX = x;
    widget.pointerY = y;
    input_.buttonDown(1);
    VS_GUI_EVENT* result = widget.onPointerPressed();
    input_.buttonUp(1);
    input_.ageKeys();
    input_.ageKeys();
    return result;
  }
  // A key press with the character it types (0: none), handed to the pressed operation.
  int press(VEL::VC_GUI_OBJECT& widget, int key, wchar_t typed = 0) {
    const wchar_t text[2] = {typed, 0};
    input_.keyDown(key, typed ? text : nullptr);
    VS_GUI_EVENT* result = widget.onPointerPressed();
    input_.keyUp(key);
    input_.ageKeys();
    return result ? result->code : 0;
  }

  // The upper left corner x of every quad drawn since the last call, draw by draw.
  std::vector<std::vector<float>> quadLefts() {
    std::vector<std::vector<float>> result;
    for (const VS_RECORDED_DRAW& draw : takeDraws()) {
      result.emplace_back();
      for (std::size_t i = 0; i < draw.vertices.size(); i += 4) result.back().push_back(draw.vertices[i].x);
    }
    return result;
  }

  VCInput input_;
};

}  // namespace gui_test
