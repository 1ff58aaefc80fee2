// The point-sprite particle emitter: particles born at a frequency inside a rectangle or a circle,
// moved under gravity, faded through three colours and drawn in one point-sprite call; the
// extended emitter adds size and radial and tangential acceleration.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/maths.h"
#include "engine/render/mesh.h"

namespace pugi {
class xml_node;
}

struct VS_PARTICLE {
  // The first five fields are the renderer's point vertex.
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float size = 0.0f;
  std::uint32_t color = 0;
  float life = 1.0f;      // the fraction of life left, 1 at birth
  float lifetime = 2.0f;  // seconds
  float vx = 0.0f;
  float vy = 0.0f;
  float vz = 0.0f;
  VS_PARTICLE* next = nullptr;
  VS_PARTICLE* previous = nullptr;
};
static_assert(offsetof(VS_PARTICLE, color) == 16 && sizeof(VS_POINT_VERTEX) == 20,
              "a particle starts with the point vertex");

namespace VEL {

class VC_PARTICLE_SYSTEM {
 public:
  explicit VC_PARTICLE_SYSTEM(VS_TEXTURE* particleTexture = nullptr);
  // Copies every setting and none of the particles.
  VC_PARTICLE_SYSTEM(const VC_PARTICLE_SYSTEM& other);
  VC_PARTICLE_SYSTEM& operator=(const VC_PARTICLE_SYSTEM& other);
  // Systems are held and deleted through this base.
  virtual ~VC_PARTICLE_SYSTEM();

  // Once per frame: moves and ages the particles, lets one be born, frees the dead, counts down
  // the emission time.
  virtual void update();
  virtual void initParticle(VS_PARTICLE* particle) {}
  virtual void updateParticle(VS_PARTICLE* particle) {}

  // Reads a particle description; nothing at all without the attribute "texture" (false then).
  bool load(const pugi::xml_node& element);
  void updateParticles();
  // Gives birth to one particle when emitting, below maxCount and the interval has passed.
  void emit();
  // Moves a live particle to the free list.
  void killParticle(VS_PARTICLE* particle);
  void draw();
  // The texture the particles are drawn with, and its pixel height.
  void setTexture(VS_TEXTURE* particleTexture);
  const VS_PARTICLE* liveParticles() const { return live_; }

  int liveCount = 0;
  int maxCount = 8096;
  VS_POINT3 gravity{0.0f, 140.0f, 0.0f};   // pixels per second squared
  VS_POINT3 velocity{0.0f, 150.0f, 0.0f};  // base velocity of new particles, pixels per second
  float spreadAngle = 0.0f;                // radians
  VS_COLORf startColor{1.0f, 1.0f, 1.0f, 1.0f};
  VS_COLORf averColor{0.0f, 1.0f, 0.0f, 1.0f};
  VS_COLORf endColor{1.0f, 247.0f / 255.0f, 0.0f, 136.0f / 255.0f};
  std::uint32_t state = VE_RENDER_STATE::PARTICLES;
  VS_PARTICLE prototype;
  VS_TRANSFORM3* parent = nullptr;  // places the system; not owned
  float emissionTime = 0.0f;        // seconds left, 0 = unlimited
  bool emitting = false;
  float frequency = 1.0f;  // births per second
  float interval = 1.0f;   // 1 / frequency
  float sinceSpawn = 0.0f;
  VS_TEXTURE* texture = nullptr;
  int textureHeight = 0;
  // Rectangle mode when x1 is not 0; otherwise a circle of the radius around (x0, y0).
  float x0 = 0.0f;
  float y0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;
  float radius = 0.0f;

 protected:
  void copySettings(const VC_PARTICLE_SYSTEM& other);

 private:
  void freeList(VS_PARTICLE*& head);
  void placeNewParticle(VS_PARTICLE& particle);

  VS_PARTICLE* live_ = nullptr;
  VS_PARTICLE* free_ = nullptr;
};

class VC_PARTICLE_SYSTEM_EX : public VC_PARTICLE_SYSTEM {
 public:
  using VC_PARTICLE_SYSTEM::VC_PARTICLE_SYSTEM;

  // The base description, then "tangent", "radial", "startSize" and "endSize".
  bool load(const pugi::xml_node& element);
  void initParticle(VS_PARTICLE* particle) override;
  void updateParticle(VS_PARTICLE* particle) override;

  float startSize = 0.0f;
  float endSize = 0.0f;
  float tangent = 0.0f;
  float radial = 0.0f;
};

// An extended system with the name of its texture: loaded once from a description and copied
// for every use.
class G_PARTICLES {
 public:
  G_PARTICLES() = default;
  // Copies the name and the settings; takes a texture reference of its own when the prototype
  // holds a real texture.
  G_PARTICLES(const G_PARTICLES& prototype);
  G_PARTICLES& operator=(const G_PARTICLES&) = delete;
  virtual ~G_PARTICLES();

  bool load(const pugi::xml_node& element);
  // With the default texture and a name: the named texture with one reference.
  void acquire();
  // Gives a held real texture's reference back and returns to the default texture.
  void release();

  std::string textureName;
  VC_PARTICLE_SYSTEM_EX system;
};

}  // namespace VEL
