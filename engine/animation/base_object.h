// The base of everything the engine runs over time or forwards input to: one message handler that
// takes a message number, three floats and a pointer-sized value and answers with an integer.
#pragma once
#include <cstdint>
#include <string>

namespace VEL {

class VC_BASE {
 public:
  enum Message : int {
    MSG_UPDATE = 1,  // frame time from gFrameDelta; bots answer 0 or RESULT_FINISHED
    MSG_DRAW = 2,
    MSG_SET_POSITION = 12,  // a = x, b = y
    MSG_GET_WIDTH = 23,
    MSG_GET_HEIGHT = 24,
    MSG_SET_PARENT = 32,    // data = a VS_TRANSFORM3*
    MSG_SET_CALLBACK = 38,  // data = a VS_CALLBACK* to copy; null is ignored
    MSG_FINISH = 45,
    MSG_POINTER_DOWN = 47,  // data = button (1 left, 2 right)
    MSG_POINTER_UP = 48,    // data = button
    MSG_POINTER_MOVE = 49,
    MSG_LOAD = 50,
    MSG_RELEASE = 51,
    MSG_REFRESH = 56,
  };

  enum Result : int {
    RESULT_HANDLED = -109,   // a bot list stops its pass; a pointer message is consumed
    RESULT_FINISHED = -113,  // the bot list running the object deletes it
  };

  // The four little-endian bytes of "noid".
  static constexpr std::int32_t DEFAULT_ID = 0x64696f6e;

  virtual ~VC_BASE() = default;

  // Messages a class does not know return 0 and change nothing.
  virtual int handleMessage(int message, float a, float b, float c, std::intptr_t data) = 0;

  std::string name = "nonamed";
  std::string lastName = "nolastname";
  std::int32_t id = DEFAULT_ID;  // VCBotList::broadcast addresses one object by it
  float sortKey = 0.0f;          // bot lists keep their objects in descending order of it
  void* owner = nullptr;         // not owned; VCBotList::detach clears it
  std::uint8_t updateGroup = 1;
  std::uint8_t drawGroup = 1;
};

}  // namespace VEL
