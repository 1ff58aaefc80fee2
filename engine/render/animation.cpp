#include "engine/render/animation.h"

#include <cstdlib>
#include <pugixml.hpp>
#include <utility>

#include "engine/platform/app_frame.h"
#include "engine/platform/data_limits.h"
#include "engine/platform/text_conversion.h"

namespace VEL {

namespace {

// Descriptions may say 0 frames or a 0 in the grid; every division below needs at least 1.
int atLeastOne(int value) { return value < 1 ? 1 : value; }

}  // namespace

G_ANIMATION::G_ANIMATION() { reset(); }

G_ANIMATION::G_ANIMATION(const pugi::xml_node& node) : G_ANIMATION() { G_ANIMATION::load(node); }

G_ANIMATION::G_ANIMATION(const G_ANIMATION& other) : G_SPRITE(other) { copyAnimation(other); }

G_ANIMATION& G_ANIMATION::operator=(const G_ANIMATION& other) {
  if (this == &other) return *this;
  G_SPRITE::operator=(other);
  copyAnimation(other);
  return *this;
}

void G_ANIMATION::copyAnimation(const G_ANIMATION& other) {
  reverese = other.reverese;
  pingPong = other.pingPong;
  loop = other.loop;
  flip = other.flip;
  playing = other.playing;
  columns = other.columns;
  rows = other.rows;
  frame = other.frame;
  count = other.count;
  direction = other.direction;
  fps = other.fps;
  accumulator = other.accumulator;
  startDelay = other.startDelay;
  frameU = other.frameU;
  frameV = other.frameV;
  // The sprite's copy starts from full UVs; the copy shows the frame the source shows.
  for (int i = 0; i < 4; ++i) {
    vertices[i].u = other.vertices[i].u;
    vertices[i].v = other.vertices[i].v;
  }
}

void G_ANIMATION::reset() {
  columns = rows = 1;
  frameU = frameV = 1.0f;
  count = 1;
  fps = 1.0f;
  direction = 1;
  frame = 0;
  accumulator = 0.0f;
  startDelay = 0.0f;
  reverese = true;
  loop = true;
  pingPong = false;
  flip = false;
  playing = false;
  state &= ~(VE_RENDER_STATE::WRAP_U | VE_RENDER_STATE::WRAP_V);
  setFrame(0);
}

bool G_ANIMATION::load(const pugi::xml_node& node) {
  if (!G_SPRITE::load(node)) return false;
  const pugi::xml_node animation = node.child("ANIMATION");
  if (!animation) return false;
  if (const pugi::xml_attribute a = animation.attribute("loop")) loop = a.as_bool();
  if (const pugi::xml_attribute a = animation.attribute("flip")) flip = a.as_bool();
  if (const pugi::xml_attribute a = animation.attribute("ping_pong")) pingPong = a.as_bool();
  if (const pugi::xml_attribute a = animation.attribute("reverese")) reverese = a.as_bool();
  if (const pugi::xml_attribute a = animation.attribute("grid")) {
    int columnCount = columns;
    int rowCount = rows;
    parseIntPair(a.as_string(), columnCount, rowCount);
    setGrid(clampToRange(columnCount, 1, VE_DATA_LIMITS::kFrames),
            clampToRange(rowCount, 1, VE_DATA_LIMITS::kFrames));
  }
  if (const pugi::xml_attribute a = animation.attribute("frames")) {
    // Held to a sane count so that the frame arithmetic (modulo, squares of the counter) stays an int.
    count = clampToRange(std::strtol(a.as_string(), nullptr, 10), 1, VE_DATA_LIMITS::kFrames);
  }
  if (const pugi::xml_attribute a = animation.attribute("fps")) parseFloat(fps, a.as_string());
  setFrame(frame);
  return true;
}

void G_ANIMATION::acquire() {
  G_SPRITE::acquire();
  setGrid(columns, rows);
}

void G_ANIMATION::setGrid(int columnCount, int rowCount) {
  columns = atLeastOne(columnCount);
  rows = atLeastOne(rowCount);
  frameU = 1.0f / static_cast<float>(columns);
  frameV = 1.0f / static_cast<float>(rows);
  if ((columns == 1 && rows == 1) || !texture) return;
  setSize(static_cast<float>(texture->width / columns), static_cast<float>(texture->height / rows));
}

void G_ANIMATION::setFrame(int f) {
  // Users may have set the counts directly.
  count = atLeastOne(count);
  columns = atLeastOne(columns);
  frame = ((f % count) + count) % count;
  accumulator = 0.0f;
  if (!vertices) return;
  const int column = frame % columns;
  const int row = frame / columns;
  float left = static_cast<float>(column) * frameU;
  float right = static_cast<float>(column + 1) * frameU;
  if (flip) std::swap(left, right);
  setQuadUVs(vertices, left, static_cast<float>(row) * frameV, right, static_cast<float>(row + 1) * frameV);
}

int G_ANIMATION::update() {
  const float dt = gFrameDelta;
  if (!playing || dt == 0.0f) return 0;
  if (startDelay > 0.0f) {
    startDelay -= dt;
    if (startDelay > 0.0f) return 0;
  }
  accumulator += fps * dt;
  // The accumulator must pass 1, not only reach it.
  if (!(accumulator > 1.0f)) return 0;
  setFrame(frame);
  frame += direction;
  const long long last = count - 1;
  if (static_cast<long long>(frame) * frame > last * last) atUpperEnd();
  if (frame < 0) atLowerEnd();
  return 1;
}

void G_ANIMATION::atUpperEnd() {
  if (pingPong && (loop || reverese)) {
    direction = -direction;
    frame += 2 * direction;  // the next frame shown is count - 2
  } else if (loop) {
    if (reverese) frame = 0;  // without reverese the counter runs on, shown modulo count
  } else if (pingPong || reverese) {
    playing = false;
  }
}

void G_ANIMATION::atLowerEnd() {
  if (!pingPong) return;
  if (loop) {
    direction = -direction;
    frame = 1;
  } else if (reverese) {
    playing = false;
  } else {
    direction = -direction;
    frame += 2 * direction;
  }
}

}  // namespace VEL
