// Value records, transforms, matrices and the screen camera shared by everything that draws.
#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/screen_size.h"

namespace pugi {
class xml_node;
}

struct VS_VECTOR2 {
  float x = 0.0f;
  float y = 0.0f;
};

struct VS_COLORf {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

struct VS_POINT3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// 4x4, row-major, used with row vectors (p' = p x M).
struct VS_MATRIX {
  float m[4][4] = {};
};

struct VS_TRANSFORM3 {
  VS_POINT3 pivot;
  VS_POINT3 rotation;  // radians; 2D drawing uses z only
  VS_POINT3 scale{1.0f, 1.0f, 1.0f};
  VS_POINT3 position;
  VS_TRANSFORM3* parent = nullptr;  // not owned

  void copy(const VS_TRANSFORM3& other);
  // This transform composed with the world transforms of its parent chain.
  VS_TRANSFORM3 world() const;
  // Twelve numbers: position, pivot, rotation, scale; fewer change nothing.
  void parse(const std::string& text);
  void parseText(const char* text);
};

struct VS_TRANSFORM3_AUTO : VS_TRANSFORM3 {
  float autoX = 0.0f;
  float autoY = 0.0f;

  // The element's text as a transform, then "auto_x" and "auto_y" as fractions of the screen.
  void load(const pugi::xml_node& element);
};

struct VS_CAMERA {
  VS_MATRIX matrix;
  VS_POINT3 eye;
  VS_POINT3 look;
  VS_POINT3 up;
  VS_POINT3 right;
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;

// The logical screen size, kLogicalScreenWidth x kLogicalScreenHeight unless the display mode says
// otherwise.
extern int gScreenWidth;
extern int gScreenHeight;

// Maps a screen point into the transform's local space (relative to its pivot, scale kept).
void screenToLocal(float& x, float& y, const VS_TRANSFORM3& transform);

void matrixIdentity(VS_MATRIX& matrix);
VS_MATRIX matrixMultiply(const VS_MATRIX& left, const VS_MATRIX& right);
void matrixRotate(VS_MATRIX& matrix, float rx, float ry, float rz);
// M (identity or an outer matrix on entry) becomes the transform's matrix followed by M.
void matrixFromTransform(VS_MATRIX& matrix, const VS_TRANSFORM3& transform);
// The transform's matrix alone, as matrixFromTransform gives it from the identity; transforms that
// turn about z only (every sprite on the screen) are built directly, without the products.
VS_MATRIX transformMatrix(const VS_TRANSFORM3& transform);

// A new camera for the screen; the caller owns it.
VS_CAMERA* cameraCreate(int width, int height);
void cameraSetScreen(VS_CAMERA* camera, int width, int height);
void cameraUpdateMatrix(VS_CAMERA* camera);

VS_POINT3& bezierCubic(VS_POINT3& out, const VS_POINT3& p0, const VS_POINT3& p1, const VS_POINT3& p2,
                       const VS_POINT3& p3, float t);
// In (0, 2 pi]; 2 pi for a zero vector or two vectors of one direction.
float angleBetween(const VS_VECTOR2& a, const VS_VECTOR2& b);

// Truncation toward 0 that saturates at the integer limits instead of overflowing; NaN gives 0.
std::int32_t truncateToInt(float value);
// As above for the unsigned form; a negative value keeps the two's-complement bits of its int.
std::uint32_t truncateToUnsigned(float value);
