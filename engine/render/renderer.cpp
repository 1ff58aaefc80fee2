#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/image_decoder.h"
#include "engine/platform/message_box.h"
#include "engine/platform/system_window.h"
#include "engine/render/mesh.h"

VCRenderer* gRenderer = nullptr;

namespace {

namespace RS = VE_RENDER_STATE;

VS_MATRIX identityMatrix() {
  VS_MATRIX matrix;
  matrixIdentity(matrix);
  return matrix;
}

// Left-handed perspective with a vertical field of view, Direct3D's depth range 0..1.
VS_MATRIX perspectiveFovLH(float fovY, float aspect, float nearPlane, float farPlane) {
  VS_MATRIX matrix;
  const float yScale = 1.0f / std::tan(fovY / 2.0f);
  matrix.m[0][0] = yScale / aspect;
  matrix.m[1][1] = yScale;
  matrix.m[2][2] = farPlane / (farPlane - nearPlane);
  matrix.m[2][3] = 1.0f;
  matrix.m[3][2] = nearPlane * farPlane / (nearPlane - farPlane);
  return matrix;
}

// Roll about z, then pitch about x, then yaw about y (row vectors).
VS_MATRIX rotationYawPitchRoll(float yaw, float pitch, float roll) {
  const float sy = std::sin(yaw), cy = std::cos(yaw);
  const float sp = std::sin(pitch), cp = std::cos(pitch);
  const float sr = std::sin(roll), cr = std::cos(roll);
  VS_MATRIX matrix;
  matrix.m[0][0] = sr * sp * sy + cr * cy;
  matrix.m[0][1] = sr * cp;
  matrix.m[0][2] = sr * sp * cy - cr * sy;
  matrix.m[1][0] = cr * sp * sy - sr * cy;
  matrix.m[1][1] = cr * cp;
  matrix.m[1][2] = cr * sp * cy + sr * sy;
  matrix.m[2][0] = cp * sy;
  matrix.m[2][1] = -sp;
  matrix.m[2][2] = cp * cy;
  matrix.m[3][3] = 1.0f;
  return matrix;
}

// The full affine part of a row-vector transform.
inline void transformPosition(const VS_MATRIX& m, float& x, float& y, float& z) {
  const float px = x, py = y, pz = z;
  x = px * m.m[0][0] + py * m.m[1][0] + pz * m.m[2][0] + m.m[3][0];
  y = px * m.m[0][1] + py * m.m[1][1] + pz * m.m[2][1] + m.m[3][1];
  z = px * m.m[0][2] + py * m.m[1][2] + pz * m.m[2][2] + m.m[3][2];
}

bool sameState(std::uint32_t a, std::uint32_t b) { return ((a ^ b) & RS::COMPARED) == 0; }

}  // namespace

VCRenderer::VCRenderer()
    : world_(identityMatrix()),
      view_(identityMatrix()),
      projection_(identityMatrix()),
      letterbox_(identityMatrix()),
      viewProjection_(identityMatrix()),
      mainThread_(std::this_thread::get_id()) {}

VCRenderer::~VCRenderer() {
  if (!device_) return;
  {
    std::lock_guard<std::mutex> lock(texturesMutex_);
    for (auto& entry : textures_)
      if (entry.second->texture) device_->releaseTexture(entry.second->texture);
    textures_.clear();
  }
  releaseDeferred();
  if (defaultTexture_ && defaultTexture_->texture) device_->releaseTexture(defaultTexture_->texture);
  device_->releaseBuffers();
}

int VCRenderer::init(std::unique_ptr<VIRenderDevice> device) {
  if (!device) return -1;
  device_ = std::move(device);
  mainThread_ = std::this_thread::get_id();
  if (logicalWidth_ != kLogicalScreenWidth || logicalHeight_ != kLogicalScreenHeight) {
    logicalWidth_ = backBufferWidth_ = letterboxTargetWidth_ = kLogicalScreenWidth;
    logicalHeight_ = backBufferHeight_ = letterboxTargetHeight_ = kLogicalScreenHeight;
    fullscreen_ = false;
    keepAspect_ = false;
    resetDevice();
  }
  // Without buffers nothing could ever be drawn: a clear failure beats a blank window.
  if (!deviceReady_) return -1;
  const VS_DEVICE_TEXTURE texture = device_->createTexture(kDefaultTextureSize, kDefaultTextureSize, nullptr);
  if (!texture) return -1;
  defaultTexture_ = std::make_unique<VS_TEXTURE>();
  defaultTexture_->texture = texture;
  defaultTexture_->width = kDefaultTextureSize;
  defaultTexture_->height = kDefaultTextureSize;
  flush();
  selectCamera(true);
  computeProjection();
  return 1;
}

void VCRenderer::resetDevice() {
  if (!device_) return;
  device_->releaseBuffers();
  deviceReady_ =
      device_->reset({kVertexCapacity, kIndexCapacity, kPointCapacity}, backBufferWidth_, backBufferHeight_);
  if (!deviceReady_) return;  // the next beginFrame tries again
  pendingVertices_ = 0;
  pendingIndices_ = 0;
  pointWrite_ = 0;
  state_ = RS::AFTER_RESET;
  currentTexture_ = nullptr;
  // Yaw pi and roll pi turn y and z around: y runs down the screen and the eye looks along +z.
  view_ = rotationYawPitchRoll(kPi, 0.0f, kPi);
  computeProjection();
  firstCamera_.reset(cameraCreate(logicalWidth_, logicalHeight_));
  cameraSetScreen(firstCamera_.get(), logicalWidth_, logicalHeight_);
  secondCamera_.reset(cameraCreate(logicalWidth_, logicalHeight_));
  cameraSetScreen(secondCamera_.get(), logicalWidth_, logicalHeight_);
  selectCamera((state_ & RS::FIRST_CAMERA) != 0);
  appRaise(AppEvent::DEVICE_RESET);
}

void VCRenderer::computeProjection() {
  if (logicalWidth_ <= 0 || logicalHeight_ <= 0) return;
  letterbox_ = identityMatrix();
  if (fullscreen_ && keepAspect_ &&
      (letterboxTargetWidth_ != logicalWidth_ || letterboxTargetHeight_ != logicalHeight_)) {
    const float rx = static_cast<float>(letterboxTargetWidth_) / static_cast<float>(logicalWidth_);
    const float ry = static_cast<float>(letterboxTargetHeight_) / static_cast<float>(logicalHeight_);
    if (rx > ry)
      letterbox_.m[0][0] = ry / rx;  // bars left and right
    else if (rx < ry)
      letterbox_.m[1][1] = rx / ry;  // bars above and below
  }
  const float width = static_cast<float>(logicalWidth_ + 1);
  const float height = static_cast<float>(logicalHeight_ + 1);
  if (farPlane_ == 0.0f) farPlane_ = (height * 0.5f / std::tan(kPi / 8.0f)) * 2.0f;
  projection_ = matrixMultiply(letterbox_, perspectiveFovLH(kPi / 4.0f, width / height, 0.1f, farPlane_));
  viewProjection_ = matrixMultiply(view_, projection_);
}

void VCRenderer::selectCamera(bool first) { camera_ = first ? firstCamera_.get() : secondCamera_.get(); }

VS_MATRIX VCRenderer::cameraTransform() const {
  return camera_ ? matrixMultiply(camera_->matrix, viewProjection_) : viewProjection_;
}

void VCRenderer::setDisplayMode(int width, int height, bool fullscreen, bool keepAspect) {
  if (width == logicalWidth_ && height == logicalHeight_ && fullscreen == fullscreen_ &&
      keepAspect == keepAspect_)
    return;
  logicalWidth_ = backBufferWidth_ = letterboxTargetWidth_ = width;
  logicalHeight_ = backBufferHeight_ = letterboxTargetHeight_ = height;
  fullscreen_ = fullscreen;
  keepAspect_ = keepAspect;
  if (fullscreen && keepAspect && gDesktopWidth > 0 && gDesktopHeight > 0) {
    letterboxTargetWidth_ = backBufferWidth_ = gDesktopWidth;
    letterboxTargetHeight_ = backBufferHeight_ = gDesktopHeight;
  }
  resetDevice();
}

int VCRenderer::beginFrame() {
  if (!frameIdle_) return -1;
  if (!device_) return 0;
  releaseDeferred();
  if (!deviceReady_) {
    resetDevice();
    return -110;
  }
  if (!device_->beginScene()) return 0;
  if (!device_->clear(clearColor_, 1.0f)) {
    // An open scene would make every later beginScene fail: close it and skip this frame.
    device_->endScene();
    return -1;
  }
  frameIdle_ = false;
  drawCalls_ = 0;
  frameTextures_.clear();
  return 1;
}

int VCRenderer::endFrame() {
  if (frameIdle_) return -1;
  flush();
  device_->endScene();
  device_->present();
  frameIdle_ = true;
  return 0;
}

void VCRenderer::addToBatch(const VS_VERTEX* vertices, VS_TEXTURE* texture, std::uint32_t word,
                            int vertexCount, const std::uint16_t* indices, int indexCount) {
  if (word == 0) return;
  if (!deviceReady_ || vertexCount < 0 || indexCount < 0 || (vertexCount > 0 && !vertices) ||
      (indexCount > 0 && !indices))
    return;
  // Geometry larger than the buffers could never be drawn; copying it would overrun them.
  if (vertexCount > kVertexCapacity || indexCount > kIndexCapacity) return;
  if (!texture || !texture->atlas || !(word & RS::TEXTURED)) {
    appendGeometry(vertices, texture, nullptr, word, vertexCount, indices, indexCount);
    return;
  }
  // A region is drawn from its atlas, which never wraps: a repeated quad becomes tiles, and the
  // word without its wrap bits batches with the rest of the atlas.
  const std::uint32_t repeat = word & (RS::WRAP_U | RS::WRAP_V);
  word &= ~(RS::WRAP_U | RS::WRAP_V);
  if (repeat && vertexCount == 4 && indexCount == 6 && std::equal(indices, indices + 6, kQuadIndices)) {
    tiles_.clear();
    const int count = cutIntoTiles(vertices, (repeat & RS::WRAP_U) != 0, (repeat & RS::WRAP_V) != 0, tiles_);
    for (int tile = 0; tile < count; ++tile)
      appendGeometry(&tiles_[static_cast<std::size_t>(tile) * 4], texture->atlas, &texture->inAtlas, word, 4,
                     kQuadIndices, 6);
    if (count > 0) return;
  }
  appendGeometry(vertices, texture->atlas, &texture->inAtlas, word, vertexCount, indices, indexCount);
}

void VCRenderer::appendGeometry(const VS_VERTEX* vertices, VS_TEXTURE* source, const VS_UV_RECT* region,
                                std::uint32_t word, int vertexCount, const std::uint16_t* indices,
                                int indexCount) {
  if (!sameState(word, state_) || source != currentTexture_ ||
      pendingVertices_ + vertexCount > kVertexCapacity || pendingIndices_ + indexCount > kIndexCapacity) {
    flush();
    if ((word & RS::TEXTURED) && source) {
      bindTexture(source);
      currentTexture_ = source;
    } else {
      bindTexture(nullptr);
      currentTexture_ = nullptr;
    }
    applyState(word);
  }
  if (vertexCount > 0) {
    VS_VERTEX* out = device_->lockVertices(pendingVertices_, vertexCount, pendingVertices_ == 0);
    if (!out) return;
    for (int i = 0; i < vertexCount; ++i) {
      VS_VERTEX vertex = vertices[i];
      transformPosition(world_, vertex.x, vertex.y, vertex.z);
      if (region) mapIntoRect(vertex, *region);
      out[i] = vertex;
    }
    device_->unlockVertices();
  }
  if (indexCount > 0) {
    std::uint16_t* out = device_->lockIndices(pendingIndices_, indexCount, pendingIndices_ == 0);
    if (!out) return;
    const auto base = static_cast<std::uint16_t>(pendingVertices_);
    for (int i = 0; i < indexCount; ++i) out[i] = static_cast<std::uint16_t>(indices[i] + base);
    device_->unlockIndices();
    pendingIndices_ += indexCount;
  }
  pendingVertices_ += vertexCount;
}

void VCRenderer::flush() {
  if (pendingVertices_ == 0 && pendingIndices_ == 0) return;
  const int primitive = static_cast<int>((state_ & RS::PRIMITIVE_MASK) >> RS::PRIMITIVE_SHIFT);
  const int n = pendingIndices_ > 0 ? pendingIndices_ : pendingVertices_;
  VE_PRIMITIVE type = VE_PRIMITIVE::POINT_LIST;
  int count = 0;
  switch (primitive) {
    case RS::PRIMITIVE_POINTS:
    case RS::PRIMITIVE_POINT_SPRITES:
      count = n;
      break;
    case RS::PRIMITIVE_LINES:
      type = VE_PRIMITIVE::LINE_LIST;
      count = n / 2;
      break;
    case RS::PRIMITIVE_TRIANGLES:
      type = VE_PRIMITIVE::TRIANGLE_LIST;
      count = n / 3;
      break;
    default:
      break;  // 4 to 7 draw nothing
  }
  if (count > 0 && device_) {
    device_->setTransform(cameraTransform());
    if (pendingIndices_ > 0)
      device_->drawIndexedPrimitives(type, pendingVertices_, count);
    else
      device_->drawPrimitives(type, count);
    countDraw();
  }
  pendingVertices_ = 0;
  pendingIndices_ = 0;
}

bool VCRenderer::applyState(std::uint32_t word) {
  if (sameState(word, state_)) return false;
  if (!device_) return false;
  const std::uint32_t changed = word ^ state_;
  if ((word & RS::BLEND_OFF) && !(state_ & RS::BLEND_OFF))
    device_->setBlending(false);
  else if (changed & RS::ALPHA_BLEND)
    device_->setBlending((word & RS::ALPHA_BLEND) != 0);
  if (changed & RS::ADDITIVE) device_->setAdditive((word & RS::ADDITIVE) != 0);
  if (changed & RS::DEPTH_TEST) device_->setDepthTest((word & RS::DEPTH_TEST) != 0);
  if (changed & RS::LIGHTING) device_->setLighting((word & RS::LIGHTING) != 0);
  if (changed & RS::FILTER_MASK) {
    const std::uint32_t filter = (word & RS::FILTER_MASK) >> RS::FILTER_SHIFT;
    const std::uint32_t previous = (state_ & RS::FILTER_MASK) >> RS::FILTER_SHIFT;
    if (filter == RS::FILTER_ANISOTROPIC)
      device_->setFilter(VE_FILTER::ANISOTROPIC);
    else if (filter == RS::FILTER_LINEAR)
      device_->setFilter(VE_FILTER::LINEAR);
    else if (filter <= RS::FILTER_POINT && previous > RS::FILTER_POINT)
      device_->setFilter(VE_FILTER::POINT);
  }
  if (changed & RS::PRIMITIVE_MASK)
    device_->setPointSprite(((word & RS::PRIMITIVE_MASK) >> RS::PRIMITIVE_SHIFT) ==
                            RS::PRIMITIVE_POINT_SPRITES);
  if (changed & RS::FIRST_CAMERA) {
    flush();
    selectCamera((word & RS::FIRST_CAMERA) != 0);
  }
  const bool wrapU = (word & RS::WRAP_U) != 0;
  const bool wrapV = (word & RS::WRAP_V) != 0;
  device_->setAddressing(wrapU, wrapV, wrapU || wrapV);
  device_->setAntialias((word & RS::ANTIALIAS) != 0);
  state_ = word;
  return true;
}

void VCRenderer::beginPoints(VS_TEXTURE* texture, std::uint32_t word) {
  pointCursor_ = nullptr;
  pointsInBlock_ = 0;
  if (!deviceReady_) return;
  // Pending quads belong to the state before the points.
  flush();
  applyState(word);
  // A point sprite shows a whole texture: a region's points show its whole atlas, so atlases hold
  // no particle images.
  if (texture && texture->atlas) texture = texture->atlas;
  if ((state_ & RS::TEXTURED) && texture) {
    bindTexture(texture);
    currentTexture_ = texture;
  } else {
    bindTexture(nullptr);
    currentTexture_ = nullptr;
  }
  if (pointWrite_ >= kPointCapacity) pointWrite_ = 0;
  pointCursor_ = device_->lockPoints(pointWrite_, kPointBlock, pointWrite_ == 0);
}

void VCRenderer::addPoint(const void* pointBytes) {
  if (!pointCursor_) return;
  VS_POINT_VERTEX point;
  std::memcpy(&point, pointBytes, sizeof point);
  transformPosition(world_, point.x, point.y, point.z);
  pointCursor_[pointsInBlock_++] = point;
  if (pointsInBlock_ < kPointBlock) return;
  device_->unlockPoints();
  drawPointBlock(kPointBlock);
  pointWrite_ += kPointBlock;
  if (pointWrite_ >= kPointCapacity) pointWrite_ = 0;
  pointsInBlock_ = 0;
  pointCursor_ = device_->lockPoints(pointWrite_, kPointBlock, pointWrite_ == 0);
}

void VCRenderer::endPoints() {
  if (!pointCursor_) return;
  device_->unlockPoints();
  drawPointBlock(pointsInBlock_);
  pointWrite_ += kPointBlock;
  pointCursor_ = nullptr;
  pointsInBlock_ = 0;
}

void VCRenderer::drawPointBlock(int count) {
  if (count <= 0) return;
  device_->setTransform(cameraTransform());
  device_->drawPointBuffer(pointWrite_, count);
  countDraw();
}

void VCRenderer::bindTexture(VS_TEXTURE* texture) {
  if (texture && texture->texture == 0 && !texture->pendingPixels.empty()) uploadPending(texture);
  boundTexture_ = !texture                                    ? 0
                  : texture->texture != 0 || !defaultTexture_ ? texture->texture
                                                              : defaultTexture_->texture;
  // A record whose upload failed draws as the default texture.
  device_->bindTexture(boundTexture_);
}

void VCRenderer::countDraw() {
  ++drawCalls_;
  if (boundTexture_ != 0 &&
      std::find(frameTextures_.begin(), frameTextures_.end(), boundTexture_) == frameTextures_.end())
    frameTextures_.push_back(boundTexture_);
}

void VCRenderer::uploadPending(VS_TEXTURE* texture) {
  std::lock_guard<std::mutex> lock(texturesMutex_);
  if (texture->texture != 0 || texture->pendingPixels.empty()) return;
  texture->texture = device_->createTexture(texture->width, texture->height, texture->pendingPixels.data());
  texture->pendingPixels.clear();
}

void VCRenderer::releaseDeferred() {
  std::vector<std::unique_ptr<VS_TEXTURE>> releases;
  {
    std::lock_guard<std::mutex> lock(texturesMutex_);
    releases.swap(deferredReleases_);
  }
  for (const auto& record : releases) {
    if (currentTexture_ == record.get()) {
      flush();
      currentTexture_ = nullptr;
    }
    if (record->texture) device_->releaseTexture(record->texture);
  }
}

VS_TEXTURE* VCRenderer::makeTexture(int width, int height, VCPixelBuffer pixels) {
  if (!device_ || width <= 0 || height <= 0) return nullptr;
  auto record = std::make_unique<VS_TEXTURE>();
  record->width = width;
  record->height = height;
  if (onMainThread()) {
    record->texture = device_->createTexture(width, height, pixels.empty() ? nullptr : pixels.data());
    if (!record->texture) return nullptr;
  } else {
    // The device belongs to the main thread: keep the pixels until it binds the texture.
    if (pixels.empty())
      pixels = VCPixelBuffer(
          std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4));
    record->pendingPixels = std::move(pixels);
  }
  VS_TEXTURE* result = record.get();
  std::lock_guard<std::mutex> lock(texturesMutex_);
  textures_.emplace(result, std::move(record));
  return result;
}

VS_TEXTURE* VCRenderer::createTexture(int width, int height) { return makeTexture(width, height, {}); }

VS_TEXTURE* VCRenderer::createRegion(VS_TEXTURE* atlas, int x, int y, int width, int height) {
  if (!atlas || atlas->atlas || atlas == defaultTexture_.get() || !ownsTexture(atlas)) return nullptr;
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x > atlas->width - width || y > atlas->height - height)
    return nullptr;
  auto record = std::make_unique<VS_TEXTURE>();
  record->width = width;
  record->height = height;
  record->atlas = atlas;
  const float atlasWidth = static_cast<float>(atlas->width);
  const float atlasHeight = static_cast<float>(atlas->height);
  record->inAtlas = {x / atlasWidth, y / atlasHeight, width / atlasWidth, height / atlasHeight};
  VS_TEXTURE* result = record.get();
  std::lock_guard<std::mutex> lock(texturesMutex_);
  textures_.emplace(result, std::move(record));
  return result;
}

VS_TEXTURE* VCRenderer::createTexture(int width, int height, std::vector<std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
    return nullptr;
  return makeTexture(width, height, VCPixelBuffer(std::move(rgba)));
}

VS_TEXTURE* VCRenderer::loadDecoded(bool decoded, VS_IMAGE& image) {
  if (decoded) {
    VS_TEXTURE* texture = makeTexture(image.width, image.height, std::move(image.rgba));
    if (texture) return texture;
  }
  if (defaultTexture_) return defaultTexture_.get();
  platformMessageBox("error", "defaultTexture not exist!!!", false);
  auto record = std::make_unique<VS_TEXTURE>();
  VS_TEXTURE* result = record.get();
  std::lock_guard<std::mutex> lock(texturesMutex_);
  textures_.emplace(result, std::move(record));
  return result;
}

VS_IMAGE_LIMITS VCRenderer::imageLimits() const {
  VS_IMAGE_LIMITS limits;
  if (device_ && device_->maxTextureSize() > 0) limits.maxSide = device_->maxTextureSize();
  return limits;
}

VS_TEXTURE* VCRenderer::loadTextureFile(const std::string& name) {
  if (name.empty()) return defaultTexture_.get();
  VS_IMAGE image;
  const bool decoded = decodeImageFile(name, image, imageLimits());
  return loadDecoded(decoded, image);
}

VS_TEXTURE* VCRenderer::loadTextureMemory(const void* bytes, std::size_t size) {
  VS_IMAGE image;
  const bool decoded = decodeImageMemory(bytes, size, image, imageLimits());
  return loadDecoded(decoded, image);
}

bool VCRenderer::releaseTexture(VS_TEXTURE* texture) {
  if (!texture) return false;
  std::unique_ptr<VS_TEXTURE> owned;
  {
    std::lock_guard<std::mutex> lock(texturesMutex_);
    auto found = textures_.find(texture);
    if (found == textures_.end()) return false;
    owned = std::move(found->second);
    textures_.erase(found);
    if (!onMainThread()) {
      deferredReleases_.push_back(std::move(owned));
      return true;
    }
  }
  if (currentTexture_ == texture) {
    // Pending geometry still samples it; and a new record may come to live at this address.
    flush();
    currentTexture_ = nullptr;
  }
  if (owned->texture && device_) device_->releaseTexture(owned->texture);
  return true;
}

bool VCRenderer::ownsTexture(const VS_TEXTURE* texture) const {
  std::lock_guard<std::mutex> lock(texturesMutex_);
  return textures_.count(texture) != 0;
}

std::size_t VCRenderer::textureCount() const {
  std::lock_guard<std::mutex> lock(texturesMutex_);
  return textures_.size();
}

int releaseTextureSafe(VS_TEXTURE* texture) {
  if (!texture || !gRenderer || texture == gRenderer->defaultTexture()) return -1;
  return gRenderer->releaseTexture(texture) ? 1 : -1;
}
