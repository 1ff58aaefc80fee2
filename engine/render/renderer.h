// The engine's only drawing path: a batch of already transformed geometry that goes to the
// device in one draw call until the render-state word or the texture changes or the buffer is
// full, point sprites for particles, and the textures with their default stand-in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/platform/app_frame.h"
#include "engine/platform/maths.h"
#include "engine/platform/pixel_buffer.h"
#include "engine/platform/render_device.h"
#include "engine/render/atlas_tiles.h"

struct VS_IMAGE;
struct VS_IMAGE_LIMITS;

// The renderer's texture record. A texture made off the main thread holds its decoded pixels
// until the main thread uploads them before the texture's first use; the size is known at once.
struct VS_TEXTURE {
  VS_DEVICE_TEXTURE texture = 0;
  int width = 0;
  int height = 0;
  VCPixelBuffer pendingPixels;  // R, G, B, A; empty once uploaded
  // Set for a rectangle of an atlas (VCRenderer::createRegion): it has no pixels of its own, is
  // drawn from the atlas, and its texture coordinates 0..1 land in that rectangle.
  VS_TEXTURE* atlas = nullptr;
  VS_UV_RECT inAtlas;
};

// Bits of the render-state word.
namespace VE_RENDER_STATE {
constexpr std::uint32_t BLEND_OFF = 0x1;
constexpr std::uint32_t ALPHA_BLEND = 0x2;
constexpr std::uint32_t ADDITIVE = 0x4;
constexpr std::uint32_t FILTER_MASK = 0xF0;
constexpr int FILTER_SHIFT = 4;
// Filter values of the filter bits (0 leaves the filter as it is).
constexpr std::uint32_t FILTER_POINT = 1;
constexpr std::uint32_t FILTER_LINEAR = 2;
constexpr std::uint32_t FILTER_ANISOTROPIC = 3;
constexpr std::uint32_t DEPTH_TEST = 0x200;
constexpr std::uint32_t TEXTURED = 0x400;
constexpr std::uint32_t LIGHTING = 0x800;
constexpr std::uint32_t PRIMITIVE_MASK = 0x7000;
constexpr int PRIMITIVE_SHIFT = 12;
// Primitive values of the primitive bits; 4 to 7 draw nothing.
constexpr std::uint32_t PRIMITIVE_POINTS = 0;
constexpr std::uint32_t PRIMITIVE_LINES = 1;
constexpr std::uint32_t PRIMITIVE_TRIANGLES = 2;
constexpr std::uint32_t PRIMITIVE_POINT_SPRITES = 3;
constexpr std::uint32_t WRAP_U = 0x8000;
constexpr std::uint32_t WRAP_V = 0x10000;
constexpr std::uint32_t FIRST_CAMERA = 0x20000;
constexpr std::uint32_t ANTIALIAS = 0x40000;
// Two words are the same state when these bits agree (antialiasing is not compared).
constexpr std::uint32_t COMPARED = 0x3FFFF;

// Alpha blending, anisotropic filter, textured triangles: sprites, quads and text.
constexpr std::uint32_t SPRITES =
    ALPHA_BLEND | (FILTER_ANISOTROPIC << FILTER_SHIFT) | TEXTURED | (PRIMITIVE_TRIANGLES << PRIMITIVE_SHIFT);
static_assert(SPRITES == 0x2432, "sprites, quads and text draw with 0x2432");
// Alpha and additive blending, point filter, textured point sprites: particles.
constexpr std::uint32_t PARTICLES = ALPHA_BLEND | ADDITIVE | (FILTER_POINT << FILTER_SHIFT) | TEXTURED |
                                    (PRIMITIVE_POINT_SPRITES << PRIMITIVE_SHIFT);
static_assert(PARTICLES == 0x3416, "particles draw with 0x3416");
// The word the device is in after a reset.
constexpr std::uint32_t AFTER_RESET = FIRST_CAMERA | ALPHA_BLEND;
static_assert(AFTER_RESET == 0x20002);
}  // namespace VE_RENDER_STATE

class VCRenderer : public VIFrameRenderer {
 public:
  // 8192 vertices: 2048 quads per draw call, and every index still fits in 16 bits.
  static constexpr int kVertexCapacity = 8192;
  static constexpr int kIndexCapacity = 8192 * 3 - 6;
  // Points stream through a ring of 4096 in blocks of 512, so a draw never waits on the last one.
  static constexpr int kPointCapacity = 4096;
  static constexpr int kPointBlock = 512;
  static constexpr int kDefaultTextureSize = 16;
  static constexpr std::uint32_t kDefaultClearColor = 0xFF444444;

  VCRenderer();
  ~VCRenderer() override;
  VCRenderer(const VCRenderer&) = delete;
  VCRenderer& operator=(const VCRenderer&) = delete;

  // Takes the device, resets it for the 1024 x 768 logical screen and creates the default
  // texture. 1, or -1 without a device or a default texture. The calling thread becomes the
  // main thread: the only one that touches the device.
  int init(std::unique_ptr<VIRenderDevice> device);
  void setDisplayMode(int width, int height, bool fullscreen, bool keepAspect) override;
  // 1 when a frame was begun; -1 with a frame open or a failed clear, -110 after a reset, 0
  // when the scene cannot begin.
  int beginFrame() override;
  int endFrame() override;

  // Appends geometry transformed by the world matrix. Indices are relative to these vertices.
  void addToBatch(const VS_VERTEX* vertices, VS_TEXTURE* texture, std::uint32_t word, int vertexCount,
                  const std::uint16_t* indices, int indexCount);
  void flush();
  // False when the word equals the current one in the compared bits.
  bool applyState(std::uint32_t word);
  // Draws a linked list of particles (each starting with the 20 bytes of a VS_POINT_VERTEX and
  // linked through next) as points, transformed by the world matrix.
  template <typename PARTICLE>
  void drawPoints(const PARTICLE* first, VS_TEXTURE* texture, std::uint32_t word);

  // An empty (transparent black) texture, or null.
  VS_TEXTURE* createTexture(int width, int height);
  // A texture of the given R, G, B, A pixels (rows top first, width x height x 4 bytes), or null.
  VS_TEXTURE* createTexture(int width, int height, std::vector<std::uint8_t> rgba);
  // The default texture for the empty name and for anything that is not a readable image.
  VS_TEXTURE* loadTextureFile(const std::string& name);
  VS_TEXTURE* loadTextureMemory(const void* bytes, std::size_t size);
  // The pixel rectangle of an atlas as a texture of that size, drawn from the atlas's pixels:
  // quads in it batch with everything else drawn from the atlas, and the renderer repeats it by
  // cutting quads into tiles where the state word asks for wrapping. Null when the atlas is not
  // one of this renderer's own textures (or is a region itself) or the rectangle leaves it.
  // Released like any texture; the atlas must outlive its regions.
  VS_TEXTURE* createRegion(VS_TEXTURE* atlas, int x, int y, int width, int height);
  // True when the record was one of this renderer's textures and is now gone; the default
  // texture and unknown records are left alone (false).
  bool releaseTexture(VS_TEXTURE* texture);
  // Releases and rebuilds the streaming buffers, restores the states and raises DEVICE_RESET.
  void resetDevice();

  VS_TEXTURE* defaultTexture() const { return defaultTexture_.get(); }
  bool ownsTexture(const VS_TEXTURE* texture) const;
  std::size_t textureCount() const;
  void setWorldMatrix(const VS_MATRIX& matrix) { world_ = matrix; }
  const VS_MATRIX& worldMatrix() const { return world_; }
  void setClearColor(std::uint32_t argb) { clearColor_ = argb; }
  std::uint32_t clearColor() const { return clearColor_; }
  std::uint32_t currentState() const { return state_; }
  const VS_TEXTURE* currentTexture() const { return currentTexture_; }
  int pendingVertexCount() const { return pendingVertices_; }
  int pendingIndexCount() const { return pendingIndices_; }
  const VS_MATRIX& letterboxMatrix() const { return letterbox_; }
  const VS_MATRIX& projectionMatrix() const { return projection_; }
  const VS_MATRIX& viewMatrix() const { return view_; }
  const VS_CAMERA* currentCamera() const { return camera_; }
  int logicalWidth() const { return logicalWidth_; }
  int logicalHeight() const { return logicalHeight_; }
  int backBufferWidth() const { return backBufferWidth_; }
  int backBufferHeight() const { return backBufferHeight_; }
  bool frameIdle() const { return frameIdle_; }
  // Draw calls issued since the last beginFrame.
  int drawCallsThisFrame() const { return drawCalls_; }
  // Distinct textures those draw calls read.
  int texturesThisFrame() const { return static_cast<int>(frameTextures_.size()); }
  VIRenderDevice* device() const { return device_.get(); }

  // The steps of drawPoints, for its template.
  void beginPoints(VS_TEXTURE* texture, std::uint32_t word);
  void addPoint(const void* pointBytes);
  void endPoints();

 private:
  VS_TEXTURE* makeTexture(int width, int height, VCPixelBuffer pixels);
  VS_TEXTURE* loadDecoded(bool decoded, VS_IMAGE& image);
  // What a decoded image may claim: no side beyond the device's largest texture.
  VS_IMAGE_LIMITS imageLimits() const;
  // Binds the texture's device texture, uploading it first when it was made off this thread.
  void bindTexture(VS_TEXTURE* texture);
  void uploadPending(VS_TEXTURE* texture);
  // The batch step of addToBatch, for geometry already in the atlas's coordinates when drawn
  // from a region.
  void appendGeometry(const VS_VERTEX* vertices, VS_TEXTURE* source, const VS_UV_RECT* region,
                      std::uint32_t word, int vertexCount, const std::uint16_t* indices, int indexCount);
  void computeProjection();
  void selectCamera(bool first);
  VS_MATRIX cameraTransform() const;
  void drawPointBlock(int count);
  // One more draw call, reading the bound texture.
  void countDraw();
  void releaseDeferred();
  bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }

  std::unique_ptr<VIRenderDevice> device_;
  bool deviceReady_ = false;
  std::uint32_t state_ = VE_RENDER_STATE::AFTER_RESET;
  VS_TEXTURE* currentTexture_ = nullptr;
  std::unique_ptr<VS_TEXTURE> defaultTexture_;
  bool frameIdle_ = true;
  std::uint32_t clearColor_ = kDefaultClearColor;
  VS_MATRIX world_;
  VS_MATRIX view_;
  VS_MATRIX projection_;
  VS_MATRIX letterbox_;
  VS_MATRIX viewProjection_;
  std::unique_ptr<VS_CAMERA> firstCamera_;
  std::unique_ptr<VS_CAMERA> secondCamera_;
  VS_CAMERA* camera_ = nullptr;
  int pendingVertices_ = 0;
  int pendingIndices_ = 0;
  int pointWrite_ = 0;
  int logicalWidth_ = 0;
  int logicalHeight_ = 0;
  int backBufferWidth_ = 0;
  int backBufferHeight_ = 0;
  bool fullscreen_ = false;
  bool keepAspect_ = false;
  int letterboxTargetWidth_ = 0;
  int letterboxTargetHeight_ = 0;
  float farPlane_ = 0.0f;
  int drawCalls_ = 0;
  VS_DEVICE_TEXTURE boundTexture_ = 0;
  std::vector<VS_DEVICE_TEXTURE> frameTextures_;
  std::vector<VS_VERTEX> tiles_;  // a repeated region's quad cut into tiles, kept between draws
  std::thread::id mainThread_;

  // Point streaming between beginPoints and endPoints.
  VS_POINT_VERTEX* pointCursor_ = nullptr;
  int pointsInBlock_ = 0;

  // The loader thread adds textures while the main thread draws.
  mutable std::mutex texturesMutex_;
  std::unordered_map<const VS_TEXTURE*, std::unique_ptr<VS_TEXTURE>> textures_;
  // Released off the main thread: kept (so no new record takes the address while it may still
  // be current) until the main thread frees their device textures.
  std::vector<std::unique_ptr<VS_TEXTURE>> deferredReleases_;
};

template <typename PARTICLE>
void VCRenderer::drawPoints(const PARTICLE* first, VS_TEXTURE* texture, std::uint32_t word) {
  beginPoints(texture, word);
  for (const PARTICLE* particle = first; particle; particle = particle->next) addPoint(particle);
  endPoints();
}

// The renderer, created by appInit through the engine modules; null outside it.
extern VCRenderer* gRenderer;

// 1 when gRenderer released the texture; -1 for null, the default texture and unknown records.
int releaseTextureSafe(VS_TEXTURE* texture);
