#include "engine/platform/gl_device.h"

// clang-format off
// epoxy must come before any header that pulls in OpenGL declarations.
#include <epoxy/gl.h>
#include <SDL.h>
// clang-format on

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/platform/system_window.h"

namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in float aSize;
uniform mat4 uMatrix;
out vec4 vColor;
out vec2 vTexCoord;
void main() {
  vec4 position = uMatrix * vec4(aPosition, 1.0);
  // The matrices follow Direct3D, whose clip depth runs from 0 to w; OpenGL's runs from -w.
  position.z = 2.0 * position.z - position.w;
  gl_Position = position;
  gl_PointSize = max(aSize, 1.0);
  vColor = aColor;
  vTexCoord = aTexCoord;
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform bool uPointSprite;
uniform bool uLighting;
out vec4 fragColor;
void main() {
  vec4 color = vColor;
  // No light is ever set, so lit geometry keeps only its alpha.
  if (uLighting) color.rgb = vec3(0.0);
  if (uTextured) color *= texture(uTexture, uPointSprite ? gl_PointCoord : vTexCoord);
  fragColor = color;
}
)";

GLenum glPrimitive(VE_PRIMITIVE primitive) {
  switch (primitive) {
    case VE_PRIMITIVE::POINT_LIST:
      return GL_POINTS;
    case VE_PRIMITIVE::LINE_LIST:
      return GL_LINES;
    case VE_PRIMITIVE::TRIANGLE_LIST:
      break;
  }
  return GL_TRIANGLES;
}

GLuint compileShader(GLenum kind, const char* source, std::string* error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
  if (error) *error = std::string("shader compilation failed: ") + log;
  glDeleteShader(shader);
  return 0;
}

// A streaming buffer: writes land in a copy in memory and reach the GL buffer in one upload
// just before a draw reads them, so appending a sprite costs no driver call. A ring buffer holds
// several batches one after another: a discarding lock starts the next batch after the one just
// drawn, and the storage is orphaned only when the ring is used up, so each byte of a storage is
// written once and never while a draw may still read it.
struct VS_STREAM {
  // Batches of the largest size a ring holds before it is orphaned.
  static constexpr int kRingBatches = 4;

  GLenum target = GL_ARRAY_BUFFER;
  GLuint buffer = 0;
  std::size_t elementSize = 0;
  int capacity = 0;      // one batch at most, in elements
  int ringCapacity = 0;  // the GL storage, in elements
  bool ring = true;      // false: the caller places every write (the point ring does)
  std::vector<std::uint8_t> staging;
  int base = 0;  // where the current batch starts in the GL storage
  int used = 0;  // elements of the current batch written so far
  int dirtyFrom = 0;
  int dirtyTo = 0;
  VS_DEVICE_COUNTERS* counters = nullptr;

  void create(GLenum bufferTarget, std::size_t size, int elements, bool asRing, VS_DEVICE_COUNTERS* totals) {
    target = bufferTarget;
    elementSize = size;
    capacity = elements;
    ring = asRing;
    ringCapacity = ring ? elements * kRingBatches : elements;
    counters = totals;
    staging.assign(size * static_cast<std::size_t>(elements), 0);
    glGenBuffers(1, &buffer);
    orphan();
  }
  void release() {
    if (buffer) glDeleteBuffers(1, &buffer);
    buffer = 0;
    capacity = ringCapacity = 0;
    staging.clear();
    base = used = dirtyFrom = dirtyTo = 0;
  }
  // Fresh storage: the driver keeps the old one for draws still in flight.
  void orphan() {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(static_cast<std::size_t>(ringCapacity) * elementSize),
                 nullptr, GL_STREAM_DRAW);
    base = used = 0;
    if (counters) ++counters->bufferAllocations;
  }
  void* lock(int first, int count, bool discard) {
    if (!buffer || first < 0 || count < 0 || first + count > capacity) return nullptr;
    if (discard) {
      if (ring) {
        base += used;
        used = 0;
        if (base + capacity > ringCapacity) orphan();
      } else {
        orphan();
      }
      dirtyFrom = first;
      dirtyTo = first + count;
    } else if (dirtyFrom == dirtyTo) {
      dirtyFrom = first;
      dirtyTo = first + count;
    } else {
      if (first < dirtyFrom) dirtyFrom = first;
      if (first + count > dirtyTo) dirtyTo = first + count;
    }
    if (first + count > used) used = first + count;
    return staging.data() + static_cast<std::size_t>(first) * elementSize;
  }
  // Sends the written range, and only that, to its place in the storage. Nothing drawn reads
  // that range, so the write needs no wait for the driver.
  void upload() {
    if (dirtyFrom == dirtyTo) return;
    const std::size_t offset = static_cast<std::size_t>(base + dirtyFrom) * elementSize;
    const std::size_t bytes = static_cast<std::size_t>(dirtyTo - dirtyFrom) * elementSize;
    const std::uint8_t* source = staging.data() + static_cast<std::size_t>(dirtyFrom) * elementSize;
    glBindBuffer(target, buffer);
    void* out = glMapBufferRange(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                                 GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (out) {
      std::memcpy(out, source, bytes);
      glUnmapBuffer(target);
    } else {
      glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), source);
    }
    if (counters) counters->bytesUploaded += static_cast<long long>(bytes);
    dirtyFrom = dirtyTo = 0;
  }
};

class VCGlDevice final : public VIRenderDevice {
 public:
  VCGlDevice(SDL_Window* window, SDL_GLContext context, const VS_GL_DEVICE_OPTIONS& options)
      : window_(window), context_(context), options_(options) {}

  ~VCGlDevice() override {
    releaseBuffers();
    if (sampler_) glDeleteSamplers(1, &sampler_);
    if (program_) glDeleteProgram(program_);
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
  }

  bool initialise(std::string* error) {
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vertex) return false;
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (!fragment) {
      glDeleteShader(vertex);
      return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
      if (error) *error = "shader program link failed";
      return false;
    }
    uMatrix_ = glGetUniformLocation(program_, "uMatrix");
    uTextured_ = glGetUniformLocation(program_, "uTextured");
    uPointSprite_ = glGetUniformLocation(program_, "uPointSprite");
    uLighting_ = glGetUniformLocation(program_, "uLighting");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glGenSamplers(1, &sampler_);
    glBindSampler(0, sampler_);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
      glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
    if (maxAnisotropy_ >= 1.0f) {
      const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
      anisotropy_ = options_.anisotropy >= 1.0f ? std::min(options_.anisotropy, maxAnisotropy_)
                                                : anisotropyFor(maxAnisotropy_, name ? name : "");
    }
    return true;
  }

  bool reset(const VS_DEVICE_BUFFERS& buffers, int, int) override {
    releaseBuffers();
    glGenVertexArrays(1, &batchVao_);
    glBindVertexArray(batchVao_);
    vertices_.create(GL_ARRAY_BUFFER, sizeof(VS_VERTEX), buffers.vertexCapacity, true, &counters_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(VS_VERTEX), reinterpret_cast<void*>(0));
    // The ARGB word lies in memory as B, G, R, A; GL_BGRA hands it to the shader as RGBA.
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(VS_VERTEX),
                          reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(VS_VERTEX), reinterpret_cast<void*>(28));
    glDisableVertexAttribArray(3);
    indices_.create(GL_ELEMENT_ARRAY_BUFFER, sizeof(std::uint16_t), buffers.indexCapacity, true, &counters_);

    glGenVertexArrays(1, &pointVao_);
    glBindVertexArray(pointVao_);
    points_.create(GL_ARRAY_BUFFER, sizeof(VS_POINT_VERTEX), buffers.pointCapacity, false, &counters_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(VS_POINT_VERTEX), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(VS_POINT_VERTEX), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(VS_POINT_VERTEX),
                          reinterpret_cast<void*>(16));
    glDisableVertexAttribArray(2);
    glBindVertexArray(batchVao_);
    // Batch vertices carry no size and points no texture coordinate: these stand in.
    glVertexAttrib1f(3, 1.0f);
    glVertexAttrib2f(2, 0.0f, 0.0f);

    glUseProgram(program_);
    glDisable(GL_DEPTH_TEST);
    depthTest_ = false;
    depthClearPending_ = true;
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_PROGRAM_POINT_SIZE);
    setLighting(false);
    setPointSprite(false);
    setFilter(VE_FILTER::POINT);
    setAddressing(false, false, false);
    setAntialias(false);
    textured_ = -1;
    boundTexture_ = 1;  // forces the unbind below
    bindTexture(0);
    return glGetError() == GL_NO_ERROR;
  }

  void releaseBuffers() override {
    vertices_.release();
    indices_.release();
    points_.release();
    if (batchVao_) glDeleteVertexArrays(1, &batchVao_);
    if (pointVao_) glDeleteVertexArrays(1, &pointVao_);
    batchVao_ = pointVao_ = 0;
  }

  bool beginScene() override {
    if (sceneOpen_) return false;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    glViewport(0, 0, width, height);
    sceneOpen_ = true;
    return true;
  }

  bool clear(std::uint32_t argb, float depth) override {
    while (glGetError() != GL_NO_ERROR) {
    }
    glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((argb >> 8) & 0xFF) / 255.0f, static_cast<float>(argb & 0xFF) / 255.0f,
                 static_cast<float>(argb >> 24) / 255.0f);
    glClearDepth(depth);
    glDepthMask(GL_TRUE);
    // Only depth-tested drawing writes depth, so the depth clear can wait for the first of it:
    // a frame drawn without depth testing, as every 2D frame is, never pays for clearing it.
    depthClear_ = depth;
    depthClearPending_ = !depthTest_;
    glClear(depthTest_ ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
    return glGetError() == GL_NO_ERROR;
  }

  void endScene() override { sceneOpen_ = false; }
  void present() override { SDL_GL_SwapWindow(window_); }

  int maxTextureSize() const override { return maxTextureSize_; }

  VS_DEVICE_TEXTURE createTexture(int width, int height, const std::uint8_t* rgba) override {
    if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) return 0;
    while (glGetError() != GL_NO_ERROR) {
    }
    std::vector<std::uint8_t> zeros;
    if (!rgba) {
      zeros.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
      rgba = zeros.data();
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // One level: a mipmap minification filter would leave the texture incomplete (black).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const bool ok = glGetError() == GL_NO_ERROR;
    glBindTexture(GL_TEXTURE_2D, boundTexture_);
    if (!ok) {
      glDeleteTextures(1, &texture);
      return 0;
    }
    return texture;
  }

  void releaseTexture(VS_DEVICE_TEXTURE texture) override {
    if (!texture) return;
    const GLuint name = texture;
    glDeleteTextures(1, &name);
    if (boundTexture_ == texture) bindTexture(0);
  }

  void bindTexture(VS_DEVICE_TEXTURE texture) override {
    if (texture != boundTexture_) {
      glBindTexture(GL_TEXTURE_2D, texture);
      boundTexture_ = texture;
    }
    const int textured = texture != 0 ? 1 : 0;
    if (textured != textured_) {
      glUniform1i(uTextured_, textured);
      textured_ = textured;
    }
  }

  void setBlending(bool on) override {
    if (on)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
  }

  void setAdditive(bool on) override { glBlendFunc(GL_SRC_ALPHA, on ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA); }

  void setDepthTest(bool on) override {
    depthTest_ = on;
    if (!on) {
      glDisable(GL_DEPTH_TEST);
      return;
    }
    glEnable(GL_DEPTH_TEST);
    if (depthClearPending_) {
      glClearDepth(depthClear_);
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      depthClearPending_ = false;
    }
  }

  void setLighting(bool on) override { glUniform1i(uLighting_, on ? 1 : 0); }

  void setFilter(VE_FILTER filter) override {
    const GLint mode = filter == VE_FILTER::POINT ? GL_NEAREST : GL_LINEAR;
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, mode);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, mode);
    if (maxAnisotropy_ >= 1.0f)
      glSamplerParameterf(sampler_, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                          filter == VE_FILTER::ANISOTROPIC ? anisotropy_ : 1.0f);
  }

  void setPointSprite(bool on) override { glUniform1i(uPointSprite_, on ? 1 : 0); }

  void setAddressing(bool wrapU, bool wrapV, bool wrapW) override {
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, wrapU ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, wrapV ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_R, wrapW ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  }

  void setAntialias(bool on) override {
    if (on) {
      glEnable(GL_MULTISAMPLE);
      glEnable(GL_LINE_SMOOTH);
    } else {
      glDisable(GL_MULTISAMPLE);
      glDisable(GL_LINE_SMOOTH);
    }
  }

  void setTransform(const VS_MATRIX& matrix) override {
    // Row-major rows read as GL columns give the transpose, which turns p x M into M^T p.
    glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, &matrix.m[0][0]);
  }

  VS_VERTEX* lockVertices(int first, int count, bool discard) override {
    return static_cast<VS_VERTEX*>(vertices_.lock(first, count, discard));
  }
  void unlockVertices() override {}
  std::uint16_t* lockIndices(int first, int count, bool discard) override {
    // The index buffer is part of the batch array's state: bind that before touching it.
    glBindVertexArray(batchVao_);
    return static_cast<std::uint16_t*>(indices_.lock(first, count, discard));
  }
  void unlockIndices() override {}
  VS_POINT_VERTEX* lockPoints(int first, int count, bool discard) override {
    return static_cast<VS_POINT_VERTEX*>(points_.lock(first, count, discard));
  }
  void unlockPoints() override {}

  void drawPrimitives(VE_PRIMITIVE primitive, int primitiveCount) override {
    if (!batchVao_ || primitiveCount <= 0) return;
    glBindVertexArray(batchVao_);
    vertices_.upload();
    glDrawArrays(glPrimitive(primitive), vertices_.base, primitiveCount * verticesPerPrimitive(primitive));
  }

  void drawIndexedPrimitives(VE_PRIMITIVE primitive, int vertexCount, int primitiveCount) override {
    if (!batchVao_ || primitiveCount <= 0 || vertexCount <= 0) return;
    glBindVertexArray(batchVao_);
    vertices_.upload();
    indices_.upload();
    // The batch's indices count from its own first vertex, wherever the ring put it.
    glDrawRangeElementsBaseVertex(
        glPrimitive(primitive), 0, static_cast<GLuint>(vertexCount - 1),
        primitiveCount * verticesPerPrimitive(primitive), GL_UNSIGNED_SHORT,
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(indices_.base) * sizeof(std::uint16_t)),
        vertices_.base);
  }

  void drawPointBuffer(int first, int count) override {
    if (!pointVao_ || count <= 0) return;
    glBindVertexArray(pointVao_);
    points_.upload();
    glDrawArrays(GL_POINTS, first, count);
    glBindVertexArray(batchVao_);
  }

  std::vector<std::uint32_t> readBackBuffer(int x, int y, int width, int height) override {
    std::vector<std::uint32_t> pixels;
    if (width <= 0 || height <= 0) return pixels;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    // B, G, R, A bytes read back as one little-endian A8R8G8B8 word per pixel.
    glReadPixels(x, drawableHeight - y - height, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    pixels.resize(rows.size());
    // OpenGL's rows run bottom first.
    for (int row = 0; row < height; ++row)
      std::memcpy(&pixels[static_cast<std::size_t>(row) * width],
                  &rows[static_cast<std::size_t>(height - 1 - row) * width], sizeof(std::uint32_t) * width);
    return pixels;
  }

  VS_DEVICE_COUNTERS counters() const override { return counters_; }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
  GLuint program_ = 0;
  GLuint sampler_ = 0;
  GLuint batchVao_ = 0;
  GLuint pointVao_ = 0;
  VS_STREAM vertices_;
  VS_STREAM indices_;
  VS_STREAM points_;
  GLint uMatrix_ = -1;
  GLint uTextured_ = -1;
  GLint uPointSprite_ = -1;
  GLint uLighting_ = -1;
  GLint maxTextureSize_ = 0;
  VS_GL_DEVICE_OPTIONS options_;
  GLfloat maxAnisotropy_ = 0.0f;
  GLfloat anisotropy_ = 1.0f;
  VS_DEVICE_TEXTURE boundTexture_ = 0;
  int textured_ = -1;
  bool sceneOpen_ = false;
  bool depthTest_ = false;
  // The last clear left the depth buffer for the first depth-tested draw to clear.
  bool depthClearPending_ = true;
  float depthClear_ = 1.0f;
  VS_DEVICE_COUNTERS counters_;
};

}  // namespace

float anisotropyFor(float deviceMaximum, const std::string& rendererName) {
  if (deviceMaximum < 1.0f) return 1.0f;
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "SWR"})
    if (rendererName.find(software) != std::string::npos) return 1.0f;
  return deviceMaximum;
}

std::unique_ptr<VIRenderDevice> createGlDevice(VCSystemWindow& window, std::string* error,
                                               const VS_GL_DEVICE_OPTIONS& options) {
  SDL_Window* handle = window.handle();
  if (!handle) {
    if (error) *error = "there is no window to draw into";
    return nullptr;
  }
  // The GL library stays loaded for the program's life: a driver unloaded when a window goes
  // would take its own bookkeeping (and any later context's) with it.
  SDL_GL_LoadLibrary(nullptr);
  SDL_GLContext context = SDL_GL_CreateContext(handle);
  if (!context) {
    if (error) *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  if (SDL_GL_MakeCurrent(handle, context) != 0 || epoxy_gl_version() < 33) {
    if (error) *error = "OpenGL 3.3 core is not available";
    SDL_GL_DeleteContext(context);
    return nullptr;
  }
  // One present per vertical refresh where the display has one; without it the caps pace us.
  SDL_GL_SetSwapInterval(1);
  auto device = std::make_unique<VCGlDevice>(handle, context, options);
  if (!device->initialise(error)) return nullptr;
  return device;
}
