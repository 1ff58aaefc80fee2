#include "engine/render/recording_device.h"

bool VCRecordingDevice::reset(const VS_DEVICE_BUFFERS& buffers, int width, int height) {
  ++resets;
  backBufferWidth = width;
  backBufferHeight = height;
  if (failReset) return false;
  capacity_ = buffers;
  vertices_.assign(static_cast<std::size_t>(buffers.vertexCapacity), VS_VERTEX{});
  indices_.assign(static_cast<std::size_t>(buffers.indexCapacity), 0);
  points_.assign(static_cast<std::size_t>(buffers.pointCapacity), VS_POINT_VERTEX{});
  haveBuffers_ = true;
  state = VS_DEVICE_STATE{};
  return true;
}

void VCRecordingDevice::releaseBuffers() {
  haveBuffers_ = false;
  vertices_.clear();
  indices_.clear();
  points_.clear();
}

bool VCRecordingDevice::beginScene() {
  if (failBeginScene || sceneOpen) return false;
  sceneOpen = true;
  ++scenesBegun;
  return true;
}

bool VCRecordingDevice::clear(std::uint32_t, float) {
  ++clears;
  return !failClear;
}

void VCRecordingDevice::endScene() { sceneOpen = false; }

void VCRecordingDevice::present() { ++presents; }

VS_DEVICE_TEXTURE VCRecordingDevice::createTexture(int width, int height, const std::uint8_t*) {
  if (failTextures || width <= 0 || height <= 0 || width > maxTextureSide || height > maxTextureSide)
    return 0;
  const VS_DEVICE_TEXTURE texture = nextTexture_++;
  textures[texture] = {width, height};
  return texture;
}

void VCRecordingDevice::releaseTexture(VS_DEVICE_TEXTURE texture) {
  textures.erase(texture);
  released.push_back(texture);
}

void VCRecordingDevice::setAddressing(bool wrapU, bool wrapV, bool wrapW) {
  state.wrapU = wrapU;
  state.wrapV = wrapV;
  state.wrapW = wrapW;
}

VS_VERTEX* VCRecordingDevice::lockVertices(int first, int count, bool discard) {
  if (!haveBuffers_ || first < 0 || count < 0 || first + count > capacity_.vertexCapacity) return nullptr;
  if (discard) ++discards;
  return vertices_.data() + first;
}

std::uint16_t* VCRecordingDevice::lockIndices(int first, int count, bool) {
  if (!haveBuffers_ || first < 0 || count < 0 || first + count > capacity_.indexCapacity) return nullptr;
  return indices_.data() + first;
}

VS_POINT_VERTEX* VCRecordingDevice::lockPoints(int first, int count, bool) {
  if (!haveBuffers_ || first < 0 || count < 0 || first + count > capacity_.pointCapacity) return nullptr;
  return points_.data() + first;
}

VS_RECORDED_DRAW VCRecordingDevice::record(VE_DRAW_SOURCE source, VE_PRIMITIVE primitive,
                                           int primitiveCount) const {
  VS_RECORDED_DRAW draw;
  draw.source = source;
  draw.primitive = primitive;
  draw.primitiveCount = primitiveCount;
  draw.state = state;
  return draw;
}

void VCRecordingDevice::drawPrimitives(VE_PRIMITIVE primitive, int primitiveCount) {
  VS_RECORDED_DRAW draw = record(VE_DRAW_SOURCE::VERTICES, primitive, primitiveCount);
  draw.vertexCount = primitiveCount * verticesPerPrimitive(primitive);
  if (keepGeometry) draw.vertices.assign(vertices_.begin(), vertices_.begin() + draw.vertexCount);
  draws.push_back(std::move(draw));
}

void VCRecordingDevice::drawIndexedPrimitives(VE_PRIMITIVE primitive, int vertexCount, int primitiveCount) {
  VS_RECORDED_DRAW draw = record(VE_DRAW_SOURCE::INDEXED, primitive, primitiveCount);
  draw.vertexCount = vertexCount;
  if (keepGeometry) {
    draw.vertices.assign(vertices_.begin(), vertices_.begin() + vertexCount);
    draw.indices.assign(indices_.begin(),
                        indices_.begin() + primitiveCount * verticesPerPrimitive(primitive));
  }
  draws.push_back(std::move(draw));
}

void VCRecordingDevice::drawPointBuffer(int first, int count) {
  VS_RECORDED_DRAW draw = record(VE_DRAW_SOURCE::POINTS, VE_PRIMITIVE::POINT_LIST, count);
  draw.first = first;
  draw.vertexCount = count;
  if (keepGeometry) draw.points.assign(points_.begin() + first, points_.begin() + first + count);
  draws.push_back(std::move(draw));
}
