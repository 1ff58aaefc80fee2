#include "engine/platform/maths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <pugixml.hpp>

namespace {

constexpr float kEpsilon = 1e-4f;

VS_POINT3 apply(const VS_MATRIX& m, const VS_POINT3& p) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

void expectPoint(const VS_POINT3& p, float x, float y, float z) {
  EXPECT_NEAR(p.x, x, kEpsilon);
  EXPECT_NEAR(p.y, y, kEpsilon);
  EXPECT_NEAR(p.z, z, kEpsilon);
}

TEST(TransformTest, NewTransformHasUnitScaleOnly) {
  const VS_TRANSFORM3 t;
  expectPoint(t.pivot, 0, 0, 0);
  expectPoint(t.rotation, 0, 0, 0);
  expectPoint(t.scale, 1, 1, 1);
  expectPoint(t.position, 0, 0, 0);
  EXPECT_EQ(t.parent, nullptr);
}

TEST(TransformTest, TextFormStartsWithThePosition) {
  VS_TRANSFORM3 parent;
  VS_TRANSFORM3 t;
  t.parent = &parent;
  t.parse("10 20 0 5 5 0 0 0 0.5 1 2 1");
  expectPoint(t.position, 10, 20, 0);
  expectPoint(t.pivot, 5, 5, 0);
  expectPoint(t.rotation, 0, 0, 0.5f);
  expectPoint(t.scale, 1, 2, 1);
  EXPECT_EQ(t.parent, &parent);

  t.parse("1 1 1 1 1 1 1 1 1 1 1");  // eleven numbers
  expectPoint(t.position, 10, 20, 0);
  t.parseText(nullptr);
  expectPoint(t.pivot, 5, 5, 0);

  // Words and hexadecimal are no numbers here either: a scale of "inf" must not reach the renderer.
  t.parse("nan 0x10 0 0 0 0 0 0 0 inf 1 1");
  expectPoint(t.position, 0, 0, 0);
  expectPoint(t.scale, 0, 1, 1);
}

TEST(TransformTest, WorldCombinesWithTheParentChain) {
  VS_TRANSFORM3 parent;
  parent.position = {100, 100, 7};
  parent.scale = {2, 2, 3};
  parent.rotation = {0, 0, kPi / 2};
  VS_TRANSFORM3 child;
  child.position = {10, 0, 4};
  child.rotation = {0, 0, 0.25f};
  child.pivot = {1, 2, 3};
  child.parent = &parent;

  const VS_TRANSFORM3 w = child.world();
  expectPoint(w.position, 100, 120, 4);  // z is never offset by the parent
  expectPoint(w.rotation, 0, 0, kPi / 2 + 0.25f);
  expectPoint(w.scale, 2, 2, 3);
  expectPoint(w.pivot, 1, 2, 3);
  EXPECT_EQ(w.parent, &parent);

  VS_TRANSFORM3 grandparent;
  grandparent.position = {-100, 0, 0};
  parent.parent = &grandparent;
  expectPoint(child.world().position, 0, 120, 4);
}

TEST(TransformTest, ScreenToLocalOfTheWorldPositionGivesThePivot) {
  VS_TRANSFORM3 parent;
  parent.position = {100, 100, 0};
  parent.scale = {2, 2, 1};
  parent.rotation = {0, 0, 0.7f};
  VS_TRANSFORM3 child;
  child.position = {10, 5, 0};
  child.rotation = {0, 0, 0.3f};
  child.pivot = {4, 6, 0};
  child.parent = &parent;

  const VS_TRANSFORM3 w = child.world();
  float x = w.position.x;
  float y = w.position.y;
  screenToLocal(x, y, child);
  EXPECT_NEAR(x, 4, kEpsilon);
  EXPECT_NEAR(y, 6, kEpsilon);

  // One unit along the rotated x axis is one unit along the local x axis (scale not undone).
  const float angle = w.rotation.z;
  x = w.position.x + std::cos(angle);
  y = w.position.y + std::sin(angle);
  screenToLocal(x, y, child);
  EXPECT_NEAR(x, 5, kEpsilon);
  EXPECT_NEAR(y, 6, kEpsilon);
}

TEST(TransformTest, AutoPositionIsAFractionOfTheScreen) {
  const int width = gScreenWidth;
  const int height = gScreenHeight;
  gScreenWidth = kLogicalScreenWidth;
  gScreenHeight = kLogicalScreenHeight;
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      R"(<a auto_x="0.5">1 2 3 0 0 0 0 0 0 1 1 1</a><b auto_y="">1 2 3 0 0 0 0 0 0 1 1 1</b>)"));

  VS_TRANSFORM3_AUTO a;
  a.autoY = 0.25f;
  a.load(document.child("a"));
  EXPECT_FLOAT_EQ(a.position.x, 512);
  EXPECT_FLOAT_EQ(a.autoX, 0.5f);
  EXPECT_FLOAT_EQ(a.position.y, 2);  // no auto_y: position and fraction stay
  EXPECT_FLOAT_EQ(a.autoY, 0.25f);

  VS_TRANSFORM3_AUTO b;
  b.load(document.child("b"));
  EXPECT_FLOAT_EQ(b.position.x, 1);
  EXPECT_FLOAT_EQ(b.position.y, 0);
  EXPECT_FLOAT_EQ(b.autoY, 0);
  gScreenWidth = width;
  gScreenHeight = height;
}

TEST(MatrixTest, MultiplyAndRotate) {
  VS_MATRIX identity;
  matrixIdentity(identity);
  VS_MATRIX m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.m[r][c] = static_cast<float>(r * 4 + c);
  const VS_MATRIX product = matrixMultiply(m, identity);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(product.m[r][c], m.m[r][c]);

  VS_MATRIX rotation;
  matrixIdentity(rotation);
  matrixRotate(rotation, 0, 0, kPi / 2);
  expectPoint(apply(rotation, {1, 0, 0}), 0, 1, 0);  // clockwise on a y-down screen
  matrixIdentity(rotation);
  matrixRotate(rotation, kPi / 2, 0, 0);
  expectPoint(apply(rotation, {0, 1, 0}), 0, 0, 1);
  matrixIdentity(rotation);
  matrixRotate(rotation, 0, kPi / 2, 0);
  expectPoint(apply(rotation, {0, 0, 1}), 1, 0, 0);

  // z is applied first, then y, then x.
  matrixIdentity(rotation);
  matrixRotate(rotation, kPi / 2, kPi / 2, kPi / 2);
  expectPoint(apply(rotation, {1, 0, 0}), 0, 0, 1);
}

TEST(MatrixTest, FromTransformAppliesPivotScaleRotationPositionThenTheOuterMatrix) {
  VS_TRANSFORM3 t;
  t.pivot = {10, 10, 5};
  t.scale = {2, 3, 1};
  t.rotation = {0, 0, kPi / 2};
  t.position = {100, 200, 1};
  VS_MATRIX m;
  matrixIdentity(m);
  matrixFromTransform(m, t);
  expectPoint(apply(m, {10, 10, 0}), 100, 200, 1);  // the pivot lands on the position
  // (11, 10) -> (1, 0) -> (2, 0) -> (0, 2) -> (100, 202)
  expectPoint(apply(m, {11, 10, 0}), 100, 202, 1);

  VS_MATRIX outer;
  matrixIdentity(outer);
  outer.m[3][0] = 1000;
  matrixFromTransform(outer, t);
  expectPoint(apply(outer, {10, 10, 0}), 1100, 200, 1);
}

TEST(TransformTest, TheDirectMatrixIsTheProductsMatrix) {
  struct Case {
    const char* name;
    VS_POINT3 position, pivot, rotation, scale;
  };
  const Case cases[] = {
      {"identity", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {"placed with a pivot", {100, 200, 1}, {10, 10, 0}, {0, 0, 0}, {1, 1, 1}},
      {"turned and scaled", {512, 384, 0}, {32, 16, 0}, {0, 0, 0.7f}, {0.5f, 2, 1}},
      {"turned the other way, mirrored", {-3, 7.5f, 0}, {4, 4, 0}, {0, 0, -2.9f}, {-1, 1, 1}},
      {"turned about x", {10, 20, 0}, {1, 2, 0}, {0.4f, 0, 0.1f}, {1, 1, 1}},
      {"turned about y", {10, 20, 0}, {1, 2, 0}, {0, 1.2f, 0}, {1, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VS_TRANSFORM3 t;
    t.position = c.position;
    t.pivot = c.pivot;
    t.rotation = c.rotation;
    t.scale = c.scale;
    VS_MATRIX expected;
    matrixIdentity(expected);
    matrixFromTransform(expected, t);
    const VS_MATRIX direct = transformMatrix(t);
    for (int r = 0; r < 4; ++r)
      for (int col = 0; col < 4; ++col) EXPECT_NEAR(direct.m[r][col], expected.m[r][col], 1e-4f) << r << col;
  }
}

TEST(CameraTest, ScreenCameraMakesOneUnitOnePixel) {
  const std::unique_ptr<VS_CAMERA> camera(cameraCreate(1024, 768));
  const float eyeZ = 384.0f / std::tan(kPi / 8.0f);
  expectPoint(camera->eye, 512, 384, eyeZ);
  expectPoint(camera->look, 0, 0, 1);
  expectPoint(camera->up, 0, 1, 0);
  expectPoint(camera->right, 1, 0, 0);
  VS_MATRIX expected;
  matrixIdentity(expected);
  expected.m[3][0] = -512;
  expected.m[3][1] = -384;
  expected.m[3][2] = -eyeZ;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(camera->matrix.m[r][c], expected.m[r][c], 1e-3f) << r << c;

  cameraSetScreen(camera.get(), 800, 600);
  EXPECT_NEAR(camera->matrix.m[3][0], -400, 1e-3f);

  camera->look = {0, 0, 0};  // a zero vector stays as it is
  cameraUpdateMatrix(camera.get());
  expectPoint(camera->look, 0, 0, 0);
}

TEST(GeometryTest, BezierCubic) {
  const VS_POINT3 p0{0.1f, 0.2f, 0.3f}, p1{0, 1, 0}, p2{1, 1, 0}, p3{0.7f, 0.3f, 0.9f};
  VS_POINT3 out;
  EXPECT_EQ(&bezierCubic(out, p0, p1, p2, p3, 0.0f), &out);
  EXPECT_EQ(out.x, p0.x);
  EXPECT_EQ(out.z, p0.z);
  bezierCubic(out, p0, p1, p2, p3, 1.0f);
  EXPECT_EQ(out.x, p3.x);
  EXPECT_EQ(out.y, p3.y);
  bezierCubic(out, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0.5f);
  expectPoint(out, 0.5f, 0.75f, 0);
}

TEST(GeometryTest, AngleBetween) {
  const struct {
    VS_VECTOR2 a, b;
    float angle;
  } rows[] = {
      {{1, 0}, {0, 1}, kPi / 2},
      {{1, 0}, {0, -1}, 3 * kPi / 2},
      {{1, 0}, {2, 0}, 2 * kPi},
      {{1, 0}, {-1, 0}, kPi},
      {{0, 0}, {1, 0}, 2 * kPi},
      {{1, 0}, {0, 0}, 2 * kPi},
      // Rounding puts the cosine of these just outside [-1, 1].
      {{1.48f, 1.52f}, {2.96f, 3.04f}, 2 * kPi},
      {{1.48f, 1.52f}, {-2.96f, -3.04f}, kPi},
  };
  for (const auto& row : rows) {
    const float angle = angleBetween(row.a, row.b);
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_NEAR(angle, row.angle, 1e-3f) << row.a.x << "," << row.a.y << " " << row.b.x << "," << row.b.y;
  }
}

TEST(GeometryTest, TruncationSaturates) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    std::int32_t i;
    std::uint32_t u;
  } rows[] = {
      {2.9f, 2, 2u},
      {-1.5f, -1, 4294967295u},
      {3e9f, INT32_MAX, 3000000000u},
      {1e20f, INT32_MAX, UINT32_MAX},
      {inf, INT32_MAX, UINT32_MAX},
      {-1e20f, INT32_MIN, 2147483648u},
      {nan, 0, 0u},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(truncateToInt(row.value), row.i) << row.value;
    EXPECT_EQ(truncateToUnsigned(row.value), row.u) << row.value;
  }
}

}  // namespace
