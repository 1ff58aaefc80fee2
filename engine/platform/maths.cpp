#include "engine/platform/maths.h"

#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

#include "engine/platform/text_conversion.h"

int gScreenWidth = kLogicalScreenWidth;
int gScreenHeight = kLogicalScreenHeight;

namespace {

// Rotates (x, y) about (cx, cy) by angle; on the screen (y down) a positive angle turns clockwise.
void rotateAbout(float& x, float& y, float cx, float cy, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float dx = x - cx;
  const float dy = y - cy;
  x = dx * c + cx - dy * s;
  y = dy * c + cy + dx * s;
}

VS_MATRIX translation(float x, float y, float z) {
  VS_MATRIX m;
  matrixIdentity(m);
  m.m[3][0] = x;
  m.m[3][1] = y;
  m.m[3][2] = z;
  return m;
}

// matrix becomes R x matrix, R turning axis a towards axis b; a zero angle leaves it out.
void rotateInPlane(VS_MATRIX& matrix, float angle, int a, int b) {
  if (angle == 0.0f) return;
  VS_MATRIX r;
  matrixIdentity(r);
  r.m[a][a] = r.m[b][b] = std::cos(angle);
  r.m[a][b] = std::sin(angle);
  r.m[b][a] = -r.m[a][b];
  matrix = matrixMultiply(r, matrix);
}

VS_POINT3 cross(const VS_POINT3& a, const VS_POINT3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(const VS_POINT3& a, const VS_POINT3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void normalise(VS_POINT3& v) {
  const float length = std::sqrt(dot(v, v));
  if (length == 0.0f) return;
  v.x /= length;
  v.y /= length;
  v.z /= length;
}

}  // namespace

void VS_TRANSFORM3::copy(const VS_TRANSFORM3& other) {
  pivot = other.pivot;
  rotation = other.rotation;
  scale = other.scale;
  position = other.position;
  parent = other.parent;
}

VS_MATRIX transformMatrix(const VS_TRANSFORM3& transform) {
  VS_MATRIX matrix;
  matrixIdentity(matrix);
  if (transform.rotation.x != 0.0f || transform.rotation.y != 0.0f) {
    matrixFromTransform(matrix, transform);
    return matrix;
  }
  // Pivot shift, scale, turn about z, position: the rows of that product, summed in its order.
  const float c = transform.rotation.z != 0.0f ? std::cos(transform.rotation.z) : 1.0f;
  const float s = transform.rotation.z != 0.0f ? std::sin(transform.rotation.z) : 0.0f;
  const VS_POINT3& scale = transform.scale;
  matrix.m[0][0] = scale.x * c;
  matrix.m[0][1] = scale.x * s;
  matrix.m[1][0] = scale.y * -s;
  matrix.m[1][1] = scale.y * c;
  matrix.m[2][2] = scale.z;
  matrix.m[3][0] =
      (-transform.pivot.x * matrix.m[0][0] + -transform.pivot.y * matrix.m[1][0]) + transform.position.x;
  matrix.m[3][1] =
      (-transform.pivot.x * matrix.m[0][1] + -transform.pivot.y * matrix.m[1][1]) + transform.position.y;
  matrix.m[3][2] = transform.position.z;
  return matrix;
}

VS_TRANSFORM3 VS_TRANSFORM3::world() const {
  VS_TRANSFORM3 result;
  result.copy(*this);
  if (!parent) return result;
  const VS_TRANSFORM3 w = parent->world();
  result.scale.x *= w.scale.x;
  result.scale.y *= w.scale.y;
  result.scale.z *= w.scale.z;
  result.position.x = result.position.x * w.scale.x + w.position.x;
  result.position.y = result.position.y * w.scale.y + w.position.y;
  if (w.rotation.z != 0.0f)
    rotateAbout(result.position.x, result.position.y, w.position.x, w.position.y, w.rotation.z);
  result.rotation.x += w.rotation.x;
  result.rotation.y += w.rotation.y;
  result.rotation.z += w.rotation.z;
  return result;
}

void VS_TRANSFORM3::parse(const std::string& text) {
  const VS_STRING_QUEUE parts = splitString(text, ' ');
  if (parts.size() < 12) return;
  // The text form starts with the position although the record starts with the pivot.
  VS_POINT3* order[4] = {&position, &pivot, &rotation, &scale};
  for (int i = 0; i < 4; ++i) {
    order[i]->x = decimalToFloat(parts[i * 3].c_str());
    order[i]->y = decimalToFloat(parts[i * 3 + 1].c_str());
    order[i]->z = decimalToFloat(parts[i * 3 + 2].c_str());
  }
}

void VS_TRANSFORM3::parseText(const char* text) {
  if (text) parse(text);
}

void VS_TRANSFORM3_AUTO::load(const pugi::xml_node& element) {
  parseText(element.text().get());
  if (const pugi::xml_attribute attribute = element.attribute("auto_x")) {
    autoX = attribute.as_float();
    position.x = static_cast<float>(gScreenWidth) * autoX;
  }
  if (const pugi::xml_attribute attribute = element.attribute("auto_y")) {
    autoY = attribute.as_float();
    position.y = static_cast<float>(gScreenHeight) * autoY;
  }
}

void screenToLocal(float& x, float& y, const VS_TRANSFORM3& transform) {
  const VS_TRANSFORM3 w = transform.world();
  if (w.rotation.z != 0.0f) rotateAbout(x, y, w.position.x, w.position.y, -w.rotation.z);
  x = x - w.position.x + transform.pivot.x;
  y = y - w.position.y + transform.pivot.y;
}

void matrixIdentity(VS_MATRIX& matrix) {
  matrix = VS_MATRIX{};
  for (int i = 0; i < 4; ++i) matrix.m[i][i] = 1.0f;
}

VS_MATRIX matrixMultiply(const VS_MATRIX& left, const VS_MATRIX& right) {
  VS_MATRIX result;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += left.m[row][k] * right.m[k][column];
      result.m[row][column] = sum;
    }
  return result;
}

void matrixRotate(VS_MATRIX& matrix, float rx, float ry, float rz) {
  rotateInPlane(matrix, rx, 1, 2);
  rotateInPlane(matrix, ry, 2, 0);
  rotateInPlane(matrix, rz, 0, 1);
}

void matrixFromTransform(VS_MATRIX& matrix, const VS_TRANSFORM3& transform) {
  // Built from the outside in, so that a row vector meets the pivot shift first.
  matrix =
      matrixMultiply(translation(transform.position.x, transform.position.y, transform.position.z), matrix);
  matrixRotate(matrix, transform.rotation.x, transform.rotation.y, transform.rotation.z);
  VS_MATRIX scale;
  matrixIdentity(scale);
  scale.m[0][0] = transform.scale.x;
  scale.m[1][1] = transform.scale.y;
  scale.m[2][2] = transform.scale.z;
  matrix = matrixMultiply(scale, matrix);
  matrix = matrixMultiply(translation(-transform.pivot.x, -transform.pivot.y, 0.0f), matrix);
}

VS_CAMERA* cameraCreate(int width, int height) {
  VS_CAMERA* camera = new VS_CAMERA;
  cameraSetScreen(camera, width, height);
  return camera;
}

void cameraSetScreen(VS_CAMERA* camera, int width, int height) {
  if (!camera) return;
  const float halfHeight = static_cast<float>(height) / 2.0f;
  // pi / 8 is half the 45-degree field of view: one unit at z = 0 is one pixel.
  camera->eye = {static_cast<float>(width) / 2.0f, halfHeight, halfHeight / std::tan(kPi / 8.0f)};
  camera->look = {0.0f, 0.0f, 1.0f};
  camera->up = {0.0f, 1.0f, 0.0f};
  camera->right = {1.0f, 0.0f, 0.0f};
  cameraUpdateMatrix(camera);
}

void cameraUpdateMatrix(VS_CAMERA* camera) {
  if (!camera) return;
  VS_POINT3& look = camera->look;
  VS_POINT3& up = camera->up;
  VS_POINT3& right = camera->right;
  normalise(look);
  right = cross(up, look);
  normalise(right);
  up = cross(look, right);
  normalise(up);
  float(&m)[4][4] = camera->matrix.m;
  m[0][0] = right.x, m[0][1] = up.x, m[0][2] = look.x, m[0][3] = 0.0f;
  m[1][0] = right.y, m[1][1] = up.y, m[1][2] = look.y, m[1][3] = 0.0f;
  m[2][0] = right.z, m[2][1] = up.z, m[2][2] = look.z, m[2][3] = 0.0f;
  m[3][0] = -dot(right, camera->eye);
  m[3][1] = -dot(up, camera->eye);
  m[3][2] = -dot(look, camera->eye);
  m[3][3] = 1.0f;
}

VS_POINT3& bezierCubic(VS_POINT3& out, const VS_POINT3& p0, const VS_POINT3& p1, const VS_POINT3& p2,
                       const VS_POINT3& p3, float t) {
  if (t == 0.0f) return out = p0;
  if (t == 1.0f) return out = p3;
  const float u = 1.0f - t;
  const float w0 = u * u * u;
  const float w1 = 3.0f * t * u * u;
  const float w2 = 3.0f * t * t * u;
  const float w3 = t * t * t;
  out = {w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y,
         w0 * p0.z + w1 * p1.z + w2 * p2.z + w3 * p3.z};
  return out;
}

float angleBetween(const VS_VECTOR2& a, const VS_VECTOR2& b) {
  const float lengths = std::sqrt(a.x * a.x + a.y * a.y) * std::sqrt(b.x * b.x + b.y * b.y);
  if (lengths == 0.0f) return kTwoPi;
  // Rounding can push the cosine of nearly parallel vectors just outside [-1, 1].
  float cosine = (a.x * b.x + a.y * b.y) / lengths;
  cosine = cosine > 1.0f ? 1.0f : (cosine < -1.0f ? -1.0f : cosine);
  const float f = std::acos(cosine);
  return a.x * b.y - a.y * b.x > 0.0f ? f : kTwoPi - f;
}

std::int32_t truncateToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

std::uint32_t truncateToUnsigned(float value) {
  if (value >= 4294967296.0f) return UINT32_MAX;
  if (value >= 2147483648.0f) return static_cast<std::uint32_t>(value);
  return static_cast<std::uint32_t>(truncateToInt(value));
}
