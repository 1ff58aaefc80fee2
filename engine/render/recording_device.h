// A drawing device that draws nothing and remembers everything: the states it was put in, the
// textures it holds and every draw call with the geometry it would have drawn. Tests count and
// inspect batches through it; failures can be switched on to exercise the renderer's paths.
#pragma once
#include <map>

#include "engine/platform/render_device.h"

struct VS_DEVICE_STATE {
  bool blending = true;
  bool additive = false;
  bool depthTest = false;
  bool lighting = false;
  bool pointSprite = false;
  bool wrapU = false;
  bool wrapV = false;
  bool wrapW = false;
  bool antialias = false;
  VE_FILTER filter = VE_FILTER::POINT;
  VS_DEVICE_TEXTURE texture = 0;
  VS_MATRIX transform;
};

enum class VE_DRAW_SOURCE { VERTICES, INDEXED, POINTS };

struct VS_RECORDED_DRAW {
  VE_DRAW_SOURCE source = VE_DRAW_SOURCE::VERTICES;
  VE_PRIMITIVE primitive = VE_PRIMITIVE::TRIANGLE_LIST;
  int primitiveCount = 0;
  int vertexCount = 0;  // vertices read (indexed: the range the indices cover)
  int first = 0;        // first point of a point draw
  VS_DEVICE_STATE state;
  // The geometry the draw read, when geometry is kept.
  std::vector<VS_VERTEX> vertices;
  std::vector<std::uint16_t> indices;
  std::vector<VS_POINT_VERTEX> points;
};

class VCRecordingDevice : public VIRenderDevice {
 public:
  bool reset(const VS_DEVICE_BUFFERS& buffers, int backBufferWidth, int backBufferHeight) override;
  void releaseBuffers() override;
  bool beginScene() override;
  bool clear(std::uint32_t argb, float depth) override;
  void endScene() override;
  void present() override;
  VS_DEVICE_TEXTURE createTexture(int width, int height, const std::uint8_t* rgba) override;
  int maxTextureSize() const override { return maxTextureSide; }
  void releaseTexture(VS_DEVICE_TEXTURE texture) override;
  void bindTexture(VS_DEVICE_TEXTURE texture) override { state.texture = texture; }
  void setBlending(bool on) override { state.blending = on; }
  void setAdditive(bool on) override { state.additive = on; }
  void setDepthTest(bool on) override { state.depthTest = on; }
  void setLighting(bool on) override { state.lighting = on; }
  void setFilter(VE_FILTER filter) override { state.filter = filter; }
  void setPointSprite(bool on) override { state.pointSprite = on; }
  void setAddressing(bool wrapU, bool wrapV, bool wrapW) override;
  void setAntialias(bool on) override { state.antialias = on; }
  void setTransform(const VS_MATRIX& matrix) override { state.transform = matrix; }
  VS_VERTEX* lockVertices(int first, int count, bool discard) override;
  void unlockVertices() override {}
  std::uint16_t* lockIndices(int first, int count, bool discard) override;
  void unlockIndices() override {}
  VS_POINT_VERTEX* lockPoints(int first, int count, bool discard) override;
  void unlockPoints() override {}
  void drawPrimitives(VE_PRIMITIVE primitive, int primitiveCount) override;
  void drawIndexedPrimitives(VE_PRIMITIVE primitive, int vertexCount, int primitiveCount) override;
  void drawPointBuffer(int first, int count) override;
  std::vector<std::uint32_t> readBackBuffer(int, int, int, int) override { return {}; }

  // Switches that make the next calls fail.
  bool failReset = false;
  bool failBeginScene = false;
  bool failClear = false;
  bool failTextures = false;
  int maxTextureSide = 8192;  // the largest side createTexture accepts
  // Off: draws are counted without copying their geometry (for speed measurements).
  bool keepGeometry = true;

  VS_DEVICE_STATE state;
  std::vector<VS_RECORDED_DRAW> draws;
  int resets = 0;
  int scenesBegun = 0;
  int presents = 0;
  int clears = 0;
  bool sceneOpen = false;
  int discards = 0;
  int backBufferWidth = 0;
  int backBufferHeight = 0;
  // Live textures and their sizes; released ones are listed in order.
  std::map<VS_DEVICE_TEXTURE, std::pair<int, int>> textures;
  std::vector<VS_DEVICE_TEXTURE> released;

 private:
  VS_RECORDED_DRAW record(VE_DRAW_SOURCE source, VE_PRIMITIVE primitive, int primitiveCount) const;

  VS_DEVICE_BUFFERS capacity_;
  bool haveBuffers_ = false;
  std::vector<VS_VERTEX> vertices_;
  std::vector<std::uint16_t> indices_;
  std::vector<VS_POINT_VERTEX> points_;
  VS_DEVICE_TEXTURE nextTexture_ = 1;
};
