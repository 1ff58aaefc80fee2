#include "engine/platform/message_pump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/system_window.h"
#include "engine/platform/virtual_keys.h"
#include "tests/support/app_slots.h"

namespace {

struct Raised {
  AppEvent slot;
  std::intptr_t argument;
  wchar_t typed;  // the input's typed character when the slot ran
};
std::vector<Raised> gRaised;

template <AppEvent SLOT>
int record(std::intptr_t argument) {
  gRaised.push_back({SLOT, argument, gInput ? gInput->typedChar() : 0});
  return 0;
}

// Events pushed into SDL's queue as the platform would deliver them, then pumped.
class MessagePumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    gRaised.clear();
    gInput = &input;
    install(AppEvent::KEY_DOWN, &record<AppEvent::KEY_DOWN>, 0);
    install(AppEvent::KEY_UP, &record<AppEvent::KEY_UP>, 0);
    install(AppEvent::MOUSE_MOVE, &record<AppEvent::MOUSE_MOVE>, 14);
    install(AppEvent::CLOSE, &record<AppEvent::CLOSE>, 10);
    install(AppEvent::FOCUS_LOST, &record<AppEvent::FOCUS_LOST>, 13);
    install(AppEvent::FOCUS_GAINED, &record<AppEvent::FOCUS_GAINED>, 16);
  }
  void TearDown() override {
    gInput = nullptr;
    gSystemWindow = nullptr;
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  void install(AppEvent slot, int (*function)(std::intptr_t), std::intptr_t userData) {
    slots_.set(slot, function, userData);
  }
  static void pushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
  }
  static void pushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
  }
  static void pushButton(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    SDL_PushEvent(&event);
  }
  static void pushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
  }
  static void pushWindow(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
  }

  VCInput input;
  test_support::ScopedAppSlots slots_;
};

TEST_F(MessagePumpTest, KeyPressCarriesItsTypedCharacterIntoTheSlot) {
  struct Case {
    SDL_Keycode key;
    SDL_Scancode scancode;
    Uint16 mod;
    const char* text;  // what the layout typed, or null
    int code;
    wchar_t typed;
  };
  const Case cases[] = {
      {SDLK_a, SDL_SCANCODE_A, KMOD_NONE, "a", 65, L'a'},  // scancode 4 must not read as button 4
      {SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, "A", 65, L'A'},
      {SDLK_a, SDL_SCANCODE_A, KMOD_CAPS, "A", 65, L'A'},
      {SDLK_a, SDL_SCANCODE_A, KMOD_CAPS | KMOD_LSHIFT, "A", 65, L'a'},  // both: lower case
      {SDLK_7, SDL_SCANCODE_7, KMOD_NONE, "7", 55, L'7'},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, " ", 32, L' '},
      {static_cast<SDL_Keycode>(0xE4), SDL_SCANCODE_APOSTROPHE, KMOD_NONE, "\xC3\xA4", 222, L'\u00E4'},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, nullptr, 37, 0},
      {SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, nullptr, 112, 0},
  };
  for (const Case& c : cases) {
    gRaised.clear();
    input.ageKeys();
    pushKey(SDL_KEYDOWN, c.key, c.scancode, c.mod);
    if (c.text) pushText(c.text);
    pumpMessages();
    ASSERT_EQ(gRaised.size(), 1u) << c.code;
    EXPECT_EQ(gRaised[0].slot, AppEvent::KEY_DOWN);
    EXPECT_EQ(gRaised[0].argument, c.code);
    EXPECT_EQ(gRaised[0].typed, c.typed) << c.code;
    EXPECT_EQ(input.lastKey(), c.code);
    pushKey(SDL_KEYUP, c.key, c.scancode, c.mod);
    pumpMessages();
    EXPECT_EQ(input.keyState(c.code), kKeyReleased);
  }
}

TEST_F(MessagePumpTest, TextWithoutItsKeyStaysOutAndAltCombinationsAreTheSystems) {
  pushKey(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B);
  pushKey(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT);  // Alt+F4
  pushText("z");                                              // belongs to no key press
  pushKey(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C);
  pumpMessages();
  ASSERT_EQ(gRaised.size(), 2u);
  EXPECT_EQ(gRaised[0].argument, 'B');
  EXPECT_EQ(gRaised[0].typed, 0);
  EXPECT_EQ(gRaised[1].argument, 'C');
  EXPECT_EQ(input.keyState(115), kKeyUp);
}

TEST_F(MessagePumpTest, ButtonsBecomeTheKeysOneTwoAndFour) {
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1);  // not a key of the game
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
  pumpMessages();
  ASSERT_EQ(gRaised.size(), 4u);
  EXPECT_EQ(gRaised[0].argument, 1);
  EXPECT_EQ(gRaised[1].argument, 2);
  EXPECT_EQ(gRaised[2].argument, 4);
  EXPECT_EQ(gRaised[3].slot, AppEvent::KEY_UP);
  EXPECT_EQ(gRaised[3].argument, 2);
  EXPECT_EQ(input.keyState(1), kKeyPressed);
  EXPECT_EQ(input.keyState(2), kKeyReleased);
  EXPECT_EQ(input.keyState(4), kKeyPressed);
  EXPECT_EQ(input.lastKey(), 4);
}

TEST_F(MessagePumpTest, PointerIsMappedThroughTheFullscreenLetterbox) {
  VCSystemWindow window(kLogicalScreenWidth, kLogicalScreenHeight);
  gDesktopWidth = 1920;
  gDesktopHeight = 1080;
  window.setMode(kLogicalScreenWidth, kLogicalScreenHeight, true, true);
  gSystemWindow = &window;
  pushMotion(1680, 1080);
  pumpMessages();
  ASSERT_EQ(gRaised.size(), 1u);
  EXPECT_EQ(gRaised[0].slot, AppEvent::MOUSE_MOVE);
  EXPECT_EQ(gRaised[0].argument, 14);  // the slot's user data
  EXPECT_EQ(input.pointer().x, 1024);
  EXPECT_EQ(input.pointer().y, 768);
}

TEST_F(MessagePumpTest, WindowEventsRaiseFocusAndCloseOnly) {
  pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindow(SDL_WINDOWEVENT_MINIMIZED);
  pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  pushWindow(SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  pumpMessages();
  ASSERT_EQ(gRaised.size(), 4u);
  EXPECT_EQ(gRaised[0].slot, AppEvent::FOCUS_LOST);
  EXPECT_EQ(gRaised[0].argument, 13);
  EXPECT_EQ(gRaised[1].slot, AppEvent::FOCUS_GAINED);
  EXPECT_EQ(gRaised[2].slot, AppEvent::CLOSE);
  EXPECT_EQ(gRaised[3].slot, AppEvent::CLOSE);
}

TEST(VirtualKeys, TranslationTable) {
  struct Case {
    SDL_Keycode key;
    SDL_Scancode scancode;
    int code;
  };
  const Case cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 65},
      {SDLK_z, SDL_SCANCODE_Z, 90},
      {SDLK_0, SDL_SCANCODE_0, 48},
      {SDLK_9, SDL_SCANCODE_9, 57},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
      {SDLK_UP, SDL_SCANCODE_UP, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
      {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
      {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, 101},
      {SDLK_F12, SDL_SCANCODE_F12, 123},
      {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
      // A layout with a letter where US has a semicolon: the position names the key.
      {static_cast<SDL_Keycode>(0xF6), SDL_SCANCODE_SEMICOLON, 186},
      {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(virtualKeyFromSdl(c.key, c.scancode), c.code) << c.key;
  EXPECT_EQ(virtualButtonFromSdl(SDL_BUTTON_LEFT), 1);
  EXPECT_EQ(virtualButtonFromSdl(SDL_BUTTON_RIGHT), 2);
  EXPECT_EQ(virtualButtonFromSdl(SDL_BUTTON_MIDDLE), 4);
  EXPECT_EQ(virtualButtonFromSdl(SDL_BUTTON_X2), 0);
}

}  // namespace
