// The bare reference the engine's figures are set against: SDL2 and OpenGL 3.3 core alone, no
// engine, drawing the quads of a scene the level scene benchmark wrote (--scene-dump) from the
// same texels, one upload and one draw call per batch, the way a hand-written program would.
// Prints "name value" lines: start-up to the first drawn frame and to the first frame of the scene,
// CPU per frame of the calling thread and of the whole process, resident memory, and the quads per
// second a plain loop transforms into a vertex array.
// Usage: bare_gl_reference SCENE_FILE [FRAMES]
#include <epoxy/gl.h>
// epoxy before SDL's OpenGL declarations.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/benchmarks/process_meter.h"
#include "tests/benchmarks/scene_dump.h"

namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aTexCoord;
out vec4 vColor;
out vec2 vTexCoord;
void main() {
  gl_Position = vec4(aPosition.x / 512.0 - 1.0, 1.0 - aPosition.y / 384.0, 0.0, 1.0);
  vColor = aColor;
  vTexCoord = aTexCoord;
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform bool uTextured;
out vec4 fragColor;
void main() { fragColor = uTextured ? vColor * texture(uTexture, vTexCoord) : vColor; }
)";

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

GLuint shader(GLenum kind, const char* source) {
  const GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

// Quads transformed by a 2D affine matrix into a vertex array: what appending a sprite costs at
// the least.
double quadsPerSecond() {
  constexpr int kQuads = 4000000;
  std::vector<VS_VERTEX> out(4096);
  VS_VERTEX quad[4];
  const float xs[4] = {0, 16, 16, 0};
  const float ys[4] = {0, 0, 16, 16};
  for (int i = 0; i < 4; ++i) {
    quad[i].x = xs[i];
    quad[i].y = ys[i];
    quad[i].color = 0xFFFFFFFF;
    quad[i].u = xs[i] / 16;
    quad[i].v = ys[i] / 16;
  }
  const Clock::time_point start = Clock::now();
  std::size_t at = 0;
  float sum = 0.0f;
  for (int q = 0; q < kQuads; ++q) {
    const float angle = 0.001f * static_cast<float>(q & 1023);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float tx = static_cast<float>(q & 63) * 16.0f;
    const float ty = static_cast<float>((q >> 6) & 63) * 16.0f;
    for (int i = 0; i < 4; ++i) {
      VS_VERTEX v = quad[i];
      const float x = v.x - 8.0f;
      const float y = v.y - 8.0f;
      v.x = tx + x * c - y * s;
      v.y = ty + x * s + y * c;
      out[at++] = v;
    }
    if (at == out.size()) {
      sum += out[at - 1].x;
      at = 0;
    }
  }
  const double seconds = msSince(start) / 1000.0;
  if (sum == 12345.0f) std::printf("#\n");  // keeps the loop
  return kQuads / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point started = Clock::now();
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SCENE_FILE [FRAMES]\n", argv[0]);
    return 2;
  }
  const int frames = argc > 2 ? std::max(10, std::atoi(argv[2])) : 600;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* window = SDL_CreateWindow("bare reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "no OpenGL 3.3 core: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(1);
  glClearColor(0.27f, 0.27f, 0.27f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  const double firstFrameMs = msSince(started);

  bench::VS_SCENE_DUMP scene;
  if (!scene.read(argv[1])) {
    std::fprintf(stderr, "cannot read the scene %s\n", argv[1]);
    return 1;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, shader(GL_VERTEX_SHADER, kVertexShader));
  glAttachShader(program, shader(GL_FRAGMENT_SHADER, kFragmentShader));
  glLinkProgram(program);
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
  const GLint textured = glGetUniformLocation(program, "uTextured");

  std::map<std::uint32_t, GLuint> textures;
  for (bench::VS_SCENE_TEXTURE& t : scene.textures) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    // The texels live in GL now, as a lean program would have it.
    std::vector<std::uint8_t>().swap(t.rgba);
    textures[t.id] = name;
  }
  // One vertex and one index array for the frame; each batch's indices count from its own start.
  std::vector<VS_VERTEX> vertices;
  std::vector<std::uint16_t> indices;
  struct Batch {
    GLuint texture;
    bool blending, additive, linear;
    GLint baseVertex;
    std::size_t firstIndex, indexCount;
  };
  std::vector<Batch> batches;
  for (const bench::VS_SCENE_DRAW& d : scene.draws) {
    const GLuint texture = d.texture ? textures[d.texture] : 0;
    // Draws the dump kept apart only for a skipped stand-in between them are one batch here.
    Batch* last = batches.empty() ? nullptr : &batches.back();
    if (last && last->texture == texture && last->blending == d.blending && last->additive == d.additive &&
        last->linear == d.linear) {
      const auto shift =
          static_cast<std::uint16_t>(vertices.size() - static_cast<std::size_t>(last->baseVertex));
      for (std::uint16_t index : d.indices) indices.push_back(static_cast<std::uint16_t>(index + shift));
      last->indexCount += d.indices.size();
    } else {
      batches.push_back({texture, d.blending, d.additive, d.linear, static_cast<GLint>(vertices.size()),
                         indices.size(), d.indices.size()});
      indices.insert(indices.end(), d.indices.begin(), d.indices.end());
    }
    vertices.insert(vertices.end(), d.vertices.begin(), d.vertices.end());
  }
  scene.draws.clear();
  GLuint vao = 0;
  GLuint buffers[2] = {};
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(VS_VERTEX), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(VS_VERTEX),
                        reinterpret_cast<void*>(24));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(VS_VERTEX), reinterpret_cast<void*>(28));
  GLuint sampler = 0;
  glGenSamplers(1, &sampler);
  glBindSampler(0, sampler);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);

  const auto drawFrame = [&] {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    glClear(GL_COLOR_BUFFER_BIT);
    // The frame's geometry streams every frame, as a game's would.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(VS_VERTEX)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STREAM_DRAW);
    for (const Batch& b : batches) {
      glBindTexture(GL_TEXTURE_2D, b.texture);
      glUniform1i(textured, b.texture != 0);
      if (b.blending)
        glEnable(GL_BLEND);
      else
        glDisable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, b.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      const GLint filter = b.linear ? GL_LINEAR : GL_NEAREST;
      glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
      glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_SHORT,
                               reinterpret_cast<void*>(b.firstIndex * sizeof(std::uint16_t)), b.baseVertex);
    }
    SDL_GL_SwapWindow(window);
  };
  drawFrame();
  const double firstSceneMs = msSince(started);
  for (int i = 0; i < 60; ++i) drawFrame();

  bench::CpuMeter cpu;
  cpu.start();
  const Clock::time_point loop = Clock::now();
  for (int i = 0; i < frames; ++i) drawFrame();
  const double wallMs = msSince(loop) / frames;

  std::map<GLuint, int> distinct;
  for (const Batch& b : batches)
    if (b.texture) distinct[b.texture] = 1;
  std::printf("draw_calls %zu\n", batches.size());
  std::printf("textures %zu\n", distinct.size());
  std::printf("frame_ms %.4f\n", wallMs);
  std::printf("main_thread_ms %.4f\n", cpu.threadMsPer(frames));
  std::printf("process_ms %.4f\n", cpu.processMsPer(frames));
  std::printf("resident_mb %.2f\n", bench::residentBytes() / (1024.0 * 1024.0));
  std::printf("first_frame_ms %.2f\n", firstFrameMs);
  std::printf("first_scene_ms %.2f\n", firstSceneMs);
  std::printf("quads_per_second %.0f\n", quadsPerSecond());

  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
