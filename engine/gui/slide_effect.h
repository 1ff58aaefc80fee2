// Page turning for a paged grid: a drag inside the slide rectangle moves the grid with the
// pointer, the release picks the next, previous or same page and a transform bot animates there.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/animation/base_object.h"
#include "engine/animation/bot_list.h"
#include "engine/platform/callback.h"
#include "engine/platform/maths.h"

// Told when a drag starts and when a turn has arrived on its page.
class VCSlideEffectDelegate {
 public:
  virtual ~VCSlideEffectDelegate() = default;
  virtual void onSlideStarted() = 0;
  virtual void onPageChanged(int page) = 0;
};

class VCSlideEffect : public VEL::VC_BASE {
 public:
  enum TurnType : int { TURN_HORIZONTAL = 0, TURN_VERTICAL = 1, TURN_MOMENTAL = 2 };
  // Drags further than this on the turn axis are page turns rather than clicks.
  static constexpr float kClickDistance = 4.0f;
  // A release needs at least this much displacement to leave the page.
  static constexpr float kTurnDistance = 100.0f;
  // A drag released within this many milliseconds turns by its direction alone.
  static constexpr std::uint32_t kFlickMilliseconds = 500;

  VCSlideEffect();
  ~VCSlideEffect() override;
  VCSlideEffect(const VCSlideEffect&) = delete;
  VCSlideEffect& operator=(const VCSlideEffect&) = delete;

  // 1 runs the turn animation; 47 press, 48 release (RESULT_HANDLED after a drag), 49 move.
  int handleMessage(int message, float a, float b, float c, std::intptr_t data) override;

  // Animates the target to page i from where it is, in place of a turn still running (so one turn
  // runs at a time and the page changes once); false when there is no such page.
  bool goToPage(int i);
  // The page a running turn goes to, else the current page: where the next turn starts counting.
  int destinationPage() const { return runningTurns.empty() ? currentPage : targetPage; }
  // Page i is the target as it is now, moved back by i page offsets along x.
  void computePageTransforms();
  void computeThresholds();
  // The completion callback of every turn: the turn's page becomes the current one.
  void onTurnFinished();

  void onPress();
  void onMove();
  // True when the drag moved the target far enough not to count as a click.
  bool onRelease();

  VCBotList runningTurns;
  int enabled = 1;
  int turnType = TURN_HORIZONTAL;
  int pageCount = 1;
  float speed = 1500.0f;  // pixels per second
  float slideLeft = 412.0f;
  float slideTop = 284.0f;
  float slideRight = 612.0f;
  float slideBottom = 484.0f;
  float pageOffsetX = static_cast<float>(kLogicalScreenWidth);
  float pageOffsetY = static_cast<float>(kLogicalScreenHeight);
  VCSlideEffectDelegate* delegate = nullptr;  // not owned
  VS_TRANSFORM3* target = nullptr;            // not owned
  VS_CALLBACK completion;
  bool dragging = false;
  int currentPage = 0;
  int targetPage = 0;
  int lastPointerX = 0;
  int lastPointerY = 0;
  // Kept in milliseconds: seconds in a float lose the half-second resolution on a long uptime.
  std::uint32_t dragStartTime = 0;
  std::vector<VS_TRANSFORM3> pageTransforms;
  float thresholdLeft = 0.0f;
  float thresholdTop = 0.0f;
  float thresholdRight = 0.0f;
  float thresholdBottom = 0.0f;

 private:
  // Set while a turn's completion runs: that turn is ending inside the list's pass and must not
  // be deleted under it by a turn its delegate asks for.
  bool finishingTurn_ = false;
};
