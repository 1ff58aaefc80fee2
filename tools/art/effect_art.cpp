// Effect animations, particle sprites and the level background.
#include <cmath>
#include <cstdint>

#include "tools/art/art_style.h"
#include "tools/art/art_symbols.h"
#include "tools/art/texture_list.h"

using namespace art;

namespace {

constexpr int kHintFrames = 8;
constexpr int kMoneyFrames = 8;
constexpr int kEndLevelFrames = 8;
constexpr int kPulseFrames = 6;

// The flying hint: a teal orb whose halo breathes.
void drawHint(ArtCanvas& canvas) {
  drawFrames(canvas, kEffectFrame, kEffectFrame, kHintFrames, [&](int f) {
    cairo_t* cr = canvas.cr();
    const double c = kEffectFrame / 2.0;
    const double breath = 0.5 + 0.5 * std::sin(2 * M_PI * f / kHintFrames);
    fillGlow(cr, c, c, 12 + 3 * breath, faded(kTeal, 0.55));
    fillCircle(cr, c, c, 6, kTeal);
    fillCircle(cr, c - 1.5, c - 1.5, 2.5, faded(kWhite, 0.7));
  });
}

// A bonus coin turning about its vertical axis.
void drawMoney(ArtCanvas& canvas) {
  drawFrames(canvas, kEffectFrame, kEffectFrame, kMoneyFrames, [&](int f) {
    cairo_t* cr = canvas.cr();
    const double c = kEffectFrame / 2.0;
    const double width = std::max(2.0, 11 * std::fabs(std::cos(M_PI * f / kMoneyFrames)));
    drawCoin(cr, c, c, width, 11);
  });
}

// The win: a soft glint sweeps over each filled tile once; the last frame is empty, as the
// animation stops after it.
void drawEndLevel(ArtCanvas& canvas) {
  drawFrames(canvas, kCell, kCell, kEndLevelFrames, [&](int f) {
    cairo_t* cr = canvas.cr();
    if (f == kEndLevelFrames - 1) return;
    roundedRect(cr, 1, 1, kCell - 2, kCell - 2, 3);
    cairo_clip(cr);
    const double t = (f + 0.5) / (kEndLevelFrames - 1);
    const double centre = -12 + t * 48;  // along the diagonal x + y
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, kCell, kCell);
    const double at = centre / 48.0 + 0.25;
    const double spread = 0.12;
    cairo_pattern_add_color_stop_rgba(band, std::clamp(at - spread, 0.0, 1.0), 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(band, std::clamp(at, 0.0, 1.0), 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(band, std::clamp(at + spread, 0.0, 1.0), 1, 1, 1, 0);
    cairo_set_source(cr, band);
    cairo_paint(cr);
    cairo_pattern_destroy(band);
    // A teal edge that fades as the glint passes.
    strokeRoundedRectInside(cr, 1, 1, kCell - 2, kCell - 2, 3, 1.5, faded(kTeal, 0.8 * (1 - t)));
  });
}

// A ring that breathes around a cell, for pointing the player at cells.
void drawPulse(ArtCanvas& canvas) {
  drawFrames(canvas, kCell, kCell, kPulseFrames, [&](int f) {
    const double t = static_cast<double>(f) / (kPulseFrames - 1);
    const double inset = 2 - 1.5 * t;
    strokeRoundedRectInside(canvas.cr(), inset, inset, kCell - 2 * inset, kCell - 2 * inset, 4, 2,
                            faded(kTeal, 0.35 + 0.55 * t));
  });
}

// White particle sprites; the particle descriptions tint them.
void drawSoftParticle(ArtCanvas& canvas) {
  const double c = kParticle / 2.0;
  fillGlow(canvas.cr(), c, c, c, kWhite);
}

void drawSparkParticle(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double c = kParticle / 2.0;
  fillGlow(cr, c, c, 5, kWhite);
  cairo_move_to(cr, c, 0.5);
  cairo_curve_to(cr, c + 1, c - 1, c + 1, c - 1, kParticle - 0.5, c);
  cairo_curve_to(cr, c + 1, c + 1, c + 1, c + 1, c, kParticle - 0.5);
  cairo_curve_to(cr, c - 1, c + 1, c - 1, c + 1, 0.5, c);
  cairo_curve_to(cr, c - 1, c - 1, c - 1, c - 1, c, 0.5);
  cairo_close_path(cr);
  setColour(cr, kWhite);
  cairo_fill(cr);
}

// Paper with a faint grain, a soft vignette and a card behind the controls at the right.
void drawBackground(ArtCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  setColour(cr, kPaper);
  cairo_paint(cr);
  const double cx = kScreenWidth / 2.0, cy = kScreenHeight / 2.0;
  cairo_pattern_t* vignette = cairo_pattern_create_radial(cx, cy, 200, cx, cy, 700);
  cairo_pattern_add_color_stop_rgba(vignette, 0, kPaperShade.r, kPaperShade.g, kPaperShade.b, 0);
  cairo_pattern_add_color_stop_rgba(vignette, 1, kPaperShade.r, kPaperShade.g, kPaperShade.b, 0.8);
  cairo_set_source(cr, vignette);
  cairo_paint(cr);
  cairo_pattern_destroy(vignette);
  fillRoundedRect(cr, 840, 16, 168, kScreenHeight - 32, 18, faded(kCellTile, 0.45));
  strokeRoundedRectInside(cr, 840, 16, 168, kScreenHeight - 32, 18, 1, faded(kCellLine, 0.8));

  // Grain: a fixed pseudo-random sequence, so every run writes the same file.
  cairo_surface_flush(canvas.surface());
  unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  std::uint32_t state = 20240611u;
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < kScreenWidth; ++x) {
      state = state * 1664525u + 1013904223u;
      const int noise = static_cast<int>((state >> 24) % 5) - 2;
      std::uint32_t pixel = row[x];
      std::uint32_t out = pixel & 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        int channel = static_cast<int>((pixel >> shift) & 255) + noise;
        channel = std::clamp(channel, 0, 255);
        out |= static_cast<std::uint32_t>(channel) << shift;
      }
      row[x] = out;
    }
  }
  cairo_surface_mark_dirty(canvas.surface());
}

}  // namespace

std::vector<TextureRecipe> effectTextures() {
  return {
      {"hint.png", kEffectFrame * kHintFrames, kEffectFrame, drawHint},
      {"money.png", kEffectFrame * kMoneyFrames, kEffectFrame, drawMoney},
      {"end_level.png", kCell * kEndLevelFrames, kCell, drawEndLevel},
      {"cell_pulse.png", kCell * kPulseFrames, kCell, drawPulse},
      {"particle_soft.png", kParticle, kParticle, drawSoftParticle},
      {"particle_spark.png", kParticle, kParticle, drawSparkParticle},
      {"level_background.png", kScreenWidth, kScreenHeight, drawBackground},
  };
}
