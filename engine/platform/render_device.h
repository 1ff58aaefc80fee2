// The drawing device the renderer talks to: streaming vertex, index and point buffers, textures
// and the handful of fixed states a render-state word can switch. No graphics headers here, so
// the renderer above stays free of them; the OpenGL backend and the test recorder implement it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/maths.h"

// A vertex of the batch buffer: already in world space when it reaches the device.
struct VS_VERTEX {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float nx = 0.0f, ny = 0.0f, nz = 0.0f;  // always 0; kept for the layout
  std::uint32_t color = 0;                // A8R8G8B8
  float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(VS_VERTEX) == 36, "the batch vertex is 36 bytes");

// A point of the point-sprite buffer; a particle starts with exactly these 20 bytes.
struct VS_POINT_VERTEX {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float size = 0.0f;
  std::uint32_t color = 0;
};
static_assert(sizeof(VS_POINT_VERTEX) == 20, "the point vertex is 20 bytes");

enum class VE_PRIMITIVE { POINT_LIST, LINE_LIST, TRIANGLE_LIST };
inline int verticesPerPrimitive(VE_PRIMITIVE primitive) {
  return primitive == VE_PRIMITIVE::POINT_LIST ? 1 : primitive == VE_PRIMITIVE::LINE_LIST ? 2 : 3;
}
enum class VE_FILTER { POINT, LINEAR, ANISOTROPIC };

// A texture the device created; 0 is no texture.
using VS_DEVICE_TEXTURE = std::uint32_t;

// Sizes of the streaming buffers, in elements.
struct VS_DEVICE_BUFFERS {
  int vertexCapacity = 0;
  int indexCapacity = 0;
  int pointCapacity = 0;
};

// Running totals of what the device asked of the driver, for tests and benchmarks.
struct VS_DEVICE_COUNTERS {
  long long bufferAllocations = 0;  // buffer storage (re)allocated, orphaning included
  long long bytesUploaded = 0;      // vertex, index and point bytes sent to the driver
};

class VIRenderDevice {
 public:
  virtual ~VIRenderDevice() = default;

  // (Re)creates the streaming buffers and restores the default states: no depth test, no
  // lighting, alpha blending with source alpha and inverse source alpha, point filter, clamped
  // addressing, no texture, no culling. False when the buffers cannot be had.
  virtual bool reset(const VS_DEVICE_BUFFERS& buffers, int backBufferWidth, int backBufferHeight) = 0;
  virtual void releaseBuffers() = 0;

  // A scene cannot be begun while one is open.
  virtual bool beginScene() = 0;
  virtual bool clear(std::uint32_t argb, float depth) = 0;
  virtual void endScene() = 0;
  virtual void present() = 0;

  // A w x h texture from R, G, B, A bytes (rows top first), or zeros when pixels is null; 0 on
  // failure. Only the thread that owns the device may call the texture functions.
  virtual VS_DEVICE_TEXTURE createTexture(int width, int height, const std::uint8_t* rgba) = 0;
  // The largest side createTexture accepts; fixed once the device is made, so any thread may ask.
  virtual int maxTextureSize() const = 0;
  virtual void releaseTexture(VS_DEVICE_TEXTURE texture) = 0;
  virtual void bindTexture(VS_DEVICE_TEXTURE texture) = 0;

  virtual void setBlending(bool on) = 0;
  // Destination factor one (additive) or inverse source alpha.
  virtual void setAdditive(bool on) = 0;
  virtual void setDepthTest(bool on) = 0;
  virtual void setLighting(bool on) = 0;
  virtual void setFilter(VE_FILTER filter) = 0;
  virtual void setPointSprite(bool on) = 0;
  virtual void setAddressing(bool wrapU, bool wrapV, bool wrapW) = 0;
  virtual void setAntialias(bool on) = 0;
  // World x view x projection, row vectors (p' = p x M), Direct3D clip conventions.
  virtual void setTransform(const VS_MATRIX& matrix) = 0;

  // Write access to count elements from first; discard drops what the buffer held before.
  virtual VS_VERTEX* lockVertices(int first, int count, bool discard) = 0;
  virtual void unlockVertices() = 0;
  virtual std::uint16_t* lockIndices(int first, int count, bool discard) = 0;
  virtual void unlockIndices() = 0;
  virtual VS_POINT_VERTEX* lockPoints(int first, int count, bool discard) = 0;
  virtual void unlockPoints() = 0;

  // Draws primitiveCount primitives from the start of the vertex buffer.
  virtual void drawPrimitives(VE_PRIMITIVE primitive, int primitiveCount) = 0;
  // Draws primitiveCount primitives through the index buffer over vertexCount vertices.
  virtual void drawIndexedPrimitives(VE_PRIMITIVE primitive, int vertexCount, int primitiveCount) = 0;
  // Draws count points of the point buffer from first.
  virtual void drawPointBuffer(int first, int count) = 0;

  // The back buffer's pixels as A8R8G8B8 words, rows top first (for tests and screenshots);
  // empty when the device cannot read back.
  virtual std::vector<std::uint32_t> readBackBuffer(int x, int y, int width, int height) = 0;

  virtual VS_DEVICE_COUNTERS counters() const { return {}; }
};
