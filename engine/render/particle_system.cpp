#include "engine/render/particle_system.h"

#include <cmath>
#include <limits>
#include <pugixml.hpp>

#include "engine/platform/app_frame.h"
#include "engine/platform/text_conversion.h"
#include "engine/render/shared_random.h"
#include "engine/render/texture_reference.h"

namespace VEL {

namespace {

VS_COLORf lerp(const VS_COLORf& from, const VS_COLORf& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

VS_COLORf colorFromHex(const std::string& text) {
  const std::uint32_t argb = hexToUnsigned(text);
  const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

// The share of its life a particle loses in dt; a lifetime of 0 ends it at once.
float lifeStep(float dt, float lifetime) { return lifetime > 0.0f ? dt / lifetime : 2.0f; }

void readChildFloat(const pugi::xml_node& element, const char* name, float& value) {
  if (const pugi::xml_node child = element.child(name)) parseFloat(value, child.text().as_string());
}

// The configured screen size, as the description's area is centred on it.
void screenCentre(int& cx, int& cy) {
  const int width = gAppSettings ? gAppSettings->width : kLogicalScreenWidth;
  const int height = gAppSettings ? gAppSettings->height : kLogicalScreenHeight;
  cx = width / 2;
  cy = height / 2;
}

}  // namespace

VC_PARTICLE_SYSTEM::VC_PARTICLE_SYSTEM(VS_TEXTURE* particleTexture) {
  setTexture(particleTexture);
  prototype.size = static_cast<float>(textureHeight);
  prototype.color = colorToArgb(startColor);
  prototype.vx = velocity.x;
  prototype.vy = velocity.y;
  prototype.vz = velocity.z;
}

VC_PARTICLE_SYSTEM::VC_PARTICLE_SYSTEM(const VC_PARTICLE_SYSTEM& other) { copySettings(other); }

VC_PARTICLE_SYSTEM& VC_PARTICLE_SYSTEM::operator=(const VC_PARTICLE_SYSTEM& other) {
  if (this == &other) return *this;
  freeList(live_);
  freeList(free_);
  copySettings(other);
  return *this;
}

VC_PARTICLE_SYSTEM::~VC_PARTICLE_SYSTEM() {
  freeList(live_);
  freeList(free_);
}

void VC_PARTICLE_SYSTEM::copySettings(const VC_PARTICLE_SYSTEM& other) {
  liveCount = 0;
  maxCount = other.maxCount;
  gravity = other.gravity;
  velocity = other.velocity;
  spreadAngle = other.spreadAngle;
  startColor = other.startColor;
  averColor = other.averColor;
  endColor = other.endColor;
  state = other.state;
  prototype = other.prototype;
  prototype.next = prototype.previous = nullptr;
  parent = other.parent;
  emissionTime = other.emissionTime;
  emitting = other.emitting;
  frequency = other.frequency;
  interval = other.interval;
  sinceSpawn = other.sinceSpawn;
  texture = other.texture;
  textureHeight = other.textureHeight;
  x0 = other.x0;
  y0 = other.y0;
  x1 = other.x1;
  y1 = other.y1;
  radius = other.radius;
}

void VC_PARTICLE_SYSTEM::freeList(VS_PARTICLE*& head) {
  // The lists own their nodes: each was allocated at its particle's birth.
  while (head) {
    VS_PARTICLE* next = head->next;
    delete head;
    head = next;
  }
}

void VC_PARTICLE_SYSTEM::setTexture(VS_TEXTURE* particleTexture) {
  texture = particleTexture;
  textureHeight = particleTexture ? particleTexture->height : 0;
}

bool VC_PARTICLE_SYSTEM::load(const pugi::xml_node& element) {
  if (!element.attribute("texture")) return false;
  setTexture(rendererDefaultTexture());
  if (const pugi::xml_attribute a = element.attribute("multiply")) {
    if (a.as_bool())
      state |= VE_RENDER_STATE::ADDITIVE;
    else
      state &= ~VE_RENDER_STATE::ADDITIVE;
  }
  if (const pugi::xml_attribute a = element.attribute("maxCount")) maxCount = a.as_int();
  if (const pugi::xml_attribute a = element.attribute("spreadAngle")) spreadAngle = a.as_float();
  if (const pugi::xml_attribute a = element.attribute("frequency")) {
    frequency = a.as_float();
    // No births at all rather than a division by zero.
    interval = frequency > 0.0f ? 1.0f / frequency : std::numeric_limits<float>::infinity();
  }
  if (const pugi::xml_attribute a = element.attribute("gravity")) {
    VS_VECTOR2 pull{gravity.x, gravity.y};
    parseVector2(a.as_string(), pull);
    gravity = {pull.x, pull.y, 0.0f};
  }
  if (const pugi::xml_attribute a = element.attribute("area")) {
    const VS_STRING_QUEUE parts = splitString(a.as_string(), ' ');
    int cx = 0, cy = 0;
    screenCentre(cx, cy);
    if (parts.size() == 1) {
      parseFloat(radius, parts[0]);
      x0 = static_cast<float>(cx);
      y0 = static_cast<float>(cy);
      x1 = y1 = 0.0f;
    } else if (parts.size() >= 2) {
      float w = 0.0f, h = 0.0f;
      parseFloat(w, parts[0]);
      parseFloat(h, parts[1]);
      x0 = static_cast<float>(cx) - w / 2.0f;
      x1 = static_cast<float>(cx) + w / 2.0f;
      y0 = static_cast<float>(cy) - h / 2.0f;
      y1 = static_cast<float>(cy) + h / 2.0f;
      radius = 0.0f;
    }
  }
  readChildFloat(element, "lifetime", prototype.lifetime);
  if (const pugi::xml_node child = element.child("velocity")) {
    VS_VECTOR2 base{velocity.x, velocity.y};
    parseVector2(child.text().as_string(), base);
    velocity = {base.x, base.y, 0.0f};
  }
  if (const pugi::xml_node child = element.child("startColor"))
    startColor = colorFromHex(child.text().as_string());
  if (const pugi::xml_node child = element.child("averColor"))
    averColor = colorFromHex(child.text().as_string());
  if (const pugi::xml_node child = element.child("endColor"))
    endColor = colorFromHex(child.text().as_string());
  return true;
}

void VC_PARTICLE_SYSTEM::update() {
  updateParticles();
  freeList(free_);
  if (emissionTime != 0.0f) {
    emissionTime -= gFrameDelta;
    if (emissionTime <= 0.0f) {
      emitting = false;
      emissionTime = 0.0f;
    }
  }
}

void VC_PARTICLE_SYSTEM::updateParticles() {
  const float dt = gFrameDelta;
  for (VS_PARTICLE* particle = live_; particle;) {
    VS_PARTICLE* next = particle->next;
    if (particle->life < 0.0f) {
      killParticle(particle);
      particle = next;
      continue;
    }
    particle->life -= lifeStep(dt, particle->lifetime);
    const float life = particle->life;
    particle->color = colorToArgb(life > 0.5f ? lerp(startColor, averColor, 2.0f * (1.0f - life))
                                              : lerp(averColor, endColor, 1.0f - 2.0f * life));
    particle->vx += gravity.x * dt;
    particle->vy += gravity.y * dt;
    particle->vz += gravity.z * dt;
    particle->x += particle->vx * dt;
    particle->y += particle->vy * dt;
    particle->z += particle->vz * dt;
    updateParticle(particle);
    particle = next;
  }
  sinceSpawn += dt;
  // One birth per frame at most, whatever the frequency.
  emit();
}

void VC_PARTICLE_SYSTEM::placeNewParticle(VS_PARTICLE& particle) {
  if (x1 != 0.0f) {
    // Integer parts of the corners; the offsets come from the shared generator.
    const auto randomOffset = [](std::int32_t from, std::int32_t to) {
      const long long span = static_cast<long long>(to) - from;
      return static_cast<float>(from + static_cast<long long>(nextRandom() & 0x7fffffffu) % span);
    };
    const std::int32_t left = truncateToInt(x0), right = truncateToInt(x1);
    const std::int32_t top = truncateToInt(y0), bottom = truncateToInt(y1);
    particle.x = right != left ? randomOffset(left, right) : x0;
    particle.y = bottom != top ? randomOffset(top, bottom) : y0;
  } else {
    const float distance = nextRandomFraction() * radius;
    const float angle = nextRandomFraction() * kTwoPi;
    particle.x = x0 + std::cos(angle) * distance;
    particle.y = y0 + std::sin(angle) * distance;
  }
  particle.z = 0.0f;
  // Spread evenly over [-spread / 2, +spread / 2] around the base direction.
  const float turn = spreadAngle / 2.0f - nextRandomFraction() * spreadAngle;
  const float c = std::cos(turn), s = std::sin(turn);
  particle.vx = velocity.x * c - velocity.y * s;
  particle.vy = velocity.x * s + velocity.y * c;
  particle.vz = prototype.vz;
}

void VC_PARTICLE_SYSTEM::emit() {
  if (!emitting || liveCount >= maxCount || sinceSpawn < interval) return;
  auto* particle = new VS_PARTICLE(prototype);
  particle->next = particle->previous = nullptr;
  particle->color = colorToArgb(startColor);
  placeNewParticle(*particle);
  initParticle(particle);
  particle->next = live_;
  if (live_) live_->previous = particle;
  live_ = particle;
  ++liveCount;
  sinceSpawn = 0.0f;
}

void VC_PARTICLE_SYSTEM::killParticle(VS_PARTICLE* particle) {
  if (particle->previous)
    particle->previous->next = particle->next;
  else
    live_ = particle->next;
  if (particle->next) particle->next->previous = particle->previous;
  particle->previous = nullptr;
  particle->next = free_;
  if (free_) free_->previous = particle;
  free_ = particle;
  --liveCount;
}

void VC_PARTICLE_SYSTEM::draw() {
  if (!gRenderer || !live_) return;
  VS_TRANSFORM3 placement;
  placement.parent = parent;
  setWorldTransform(&placement);
  gRenderer->drawPoints(live_, (state & VE_RENDER_STATE::TEXTURED) ? texture : nullptr, state);
}

bool VC_PARTICLE_SYSTEM_EX::load(const pugi::xml_node& element) {
  if (!VC_PARTICLE_SYSTEM::load(element)) return false;
  readChildFloat(element, "tangent", tangent);
  readChildFloat(element, "radial", radial);
  readChildFloat(element, "startSize", startSize);
  readChildFloat(element, "endSize", endSize);
  return true;
}

void VC_PARTICLE_SYSTEM_EX::initParticle(VS_PARTICLE* particle) { particle->size = startSize; }

void VC_PARTICLE_SYSTEM_EX::updateParticle(VS_PARTICLE* particle) {
  const float dt = gFrameDelta;
  particle->size += (endSize - startSize) * lifeStep(dt, particle->lifetime);
  const float length =
      std::sqrt(particle->vx * particle->vx + particle->vy * particle->vy + particle->vz * particle->vz);
  if (length == 0.0f) return;  // no direction to accelerate along
  const float nx = particle->vx / length, ny = particle->vy / length, nz = particle->vz / length;
  particle->vx += nx * radial * dt;
  particle->vy += ny * radial * dt;
  particle->vz += nz * radial * dt;
  particle->vx += -ny * tangent * dt;
  particle->vy += nx * tangent * dt;
  particle->vz += nz * tangent * dt;
}

G_PARTICLES::G_PARTICLES(const G_PARTICLES& prototype)
    : textureName(prototype.textureName), system(prototype.system) {
  // Each copy gives back only the reference it took itself.
  if (isRealTexture(prototype.system.texture)) {
    system.setTexture(rendererDefaultTexture());
    acquire();
  }
}

G_PARTICLES::~G_PARTICLES() { release(); }

bool G_PARTICLES::load(const pugi::xml_node& element) {
  const bool read = system.load(element);
  textureName = element.attribute("texture").as_string();
  return read;
}

void G_PARTICLES::acquire() {
  if (isRealTexture(system.texture) || textureName.empty()) return;
  system.setTexture(acquireTextureResource(textureName));
}

void G_PARTICLES::release() {
  if (!isRealTexture(system.texture)) return;
  releaseTextureRef(system.texture);
  system.setTexture(rendererDefaultTexture());
}

}  // namespace VEL
