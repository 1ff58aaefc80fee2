// A sprite whose texture is a grid of equally sized frames, shown one at a time at a frame rate,
// with loop, ping-pong, reverse and mirror options.
#pragma once
#include "engine/render/sprite.h"

namespace VEL {

class G_ANIMATION : public G_SPRITE {
 public:
  G_ANIMATION();
  explicit G_ANIMATION(const pugi::xml_node& node);
  G_ANIMATION(const G_ANIMATION& other);
  G_ANIMATION& operator=(const G_ANIMATION& other);
  ~G_ANIMATION() override = default;

  // The sprite's description, then the required "ANIMATION" element; false without either.
  bool load(const pugi::xml_node& node) override;
  // The sprite's texture, then the grid again so that the frame size follows the real texture.
  void acquire() override;

  // The defaults: one frame of a 1 x 1 grid at 1 fps, looping forward, not playing.
  void reset();
  // Grid sizes below 1 count as 1. Unless 1 x 1, the sprite takes the size of one frame.
  void setGrid(int columnCount, int rowCount);
  // Shows frame f (modulo the count) and restarts the accumulator.
  void setFrame(int f);
  // One frame's advance by gFrameDelta: 1 when a frame step happened, else 0.
  int update();

  bool reverese = true;  // the end rules stop or wrap at the upper end
  bool pingPong = false;
  bool loop = true;
  bool flip = false;  // mirrored horizontally
  bool playing = false;
  int columns = 1;
  int rows = 1;
  int frame = 0;
  int count = 1;
  int direction = 1;
  float fps = 1.0f;
  float accumulator = 0.0f;
  float startDelay = 0.0f;  // seconds
  float frameU = 1.0f;      // 1 / columns
  float frameV = 1.0f;      // 1 / rows

 private:
  void copyAnimation(const G_ANIMATION& other);
  void atUpperEnd();
  void atLowerEnd();
};

}  // namespace VEL
