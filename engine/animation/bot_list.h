// The per-frame runner of VEL::VC_BASE objects, and the functions that run a plain queue of them
// one after another.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/animation/base_object.h"

// Owns its objects: it deletes an object that reports RESULT_FINISHED during the update pass and
// everything when cleared. The destructor deletes nothing; owners clear the list first.
class VCBotList {
 public:
  // How an object's group byte is compared with the list's level; any other value lets all pass.
  enum FilterMode : int {
    FILTER_AT_MOST = 2,
    FILTER_EQUAL = 3,
    FILTER_AT_LEAST = 5,
    FILTER_NOT_EQUAL = 6,
  };

  VCBotList() = default;
  ~VCBotList() = default;
  VCBotList(const VCBotList&) = delete;
  VCBotList& operator=(const VCBotList&) = delete;

  // Appends at the back and takes ownership; null is ignored.
  void add(VEL::VC_BASE* object);
  template <class T>
  T* add(std::unique_ptr<T> object) {
    T* raw = object.release();
    add(static_cast<VEL::VC_BASE*>(raw));
    return raw;
  }

  // Message 1 to every object that passes the update filter, front to back; finished objects are
  // deleted. RESULT_HANDLED when an object stopped the pass, else 0. Objects appended during the
  // pass are reached in the same pass.
  int update();
  // Message 2 to every object that passes the draw filter, back to front, until one answers
  // RESULT_HANDLED.
  void draw();
  // Sends the message to every object in order (only to those with the given id when it is not 0),
  // ignoring filters and the pause flag. The last object's answer, or 0 when none was sent it.
  int broadcast(int message, float a, float b, float c, std::intptr_t data, std::int32_t id);
  // Takes the object out without deleting it and clears its owner link; false when absent.
  bool detach(VEL::VC_BASE* object);
  // Deletes every object, front to back, and empties the list.
  void clear();

  bool empty() const { return mObjects.empty(); }
  std::size_t size() const { return mObjects.size(); }
  const std::deque<VEL::VC_BASE*>& objects() const { return mObjects; }

  // True when the left key is greater than the right one: larger keys go to the front.
  static bool compareSortKey(const VEL::VC_BASE* left, const VEL::VC_BASE* right);

  std::uint8_t updateLevel = 1;
  std::uint8_t drawLevel = 1;
  int filterMode = FILTER_AT_LEAST;  // used by both passes
  bool paused = false;               // while set the update pass does nothing

 private:
  bool passes(std::uint8_t group, std::uint8_t level) const;

  std::deque<VEL::VC_BASE*> mObjects;
  // Set when a pass saw a key larger than the one before it; survives a stopped pass.
  bool mSortNeeded = false;
};

// A bot sequence is a plain queue of objects run one at a time.
using VS_BOT_SEQUENCE = std::deque<std::unique_ptr<VEL::VC_BASE>>;

// False for an empty queue. Otherwise updates the front object; while it finishes it is deleted and
// the next one is updated in the same call. True.
bool updateBotSequence(VS_BOT_SEQUENCE& queue);
// Deletes and removes the last object, if any.
void popBotSequenceBack(VS_BOT_SEQUENCE& queue);
// Deletes and removes every object, front first.
void clearBotSequence(VS_BOT_SEQUENCE& queue);
