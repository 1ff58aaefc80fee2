// Composes a still of the level scene at 1024x768 from the shipped textures and descriptions, placing
// each piece the way the level scene does (blocks and clue strips from the grid's corner, clues by
// line, nine-slice frame, error slots), to look at the art as a player will see it.
//
//   scene_mockup --resources Resources --out mockup.png [--columns 10 --rows 10]
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "tools/art/art_canvas.h"
#include "tools/art/bitmap_font.h"

namespace {

constexpr int kCell = 24;
constexpr int kBlock = 5;
constexpr int kShift = -4;  // the levels' "shiftBlock"

struct Vec {
  double x = 0, y = 0;
};

Vec parsePair(const char* text) {
  Vec v;
  std::sscanf(text, "%lf %lf", &v.x, &v.y);
  return v;
}

Rgba parseHex(const char* text) {
  const unsigned long value = std::strtoul(text, nullptr, 16);
  return {((value >> 16) & 255) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0,
          ((value >> 24) & 255) / 255.0};
}

int hotSpot(const std::string& name) {
  static const char* names[] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
  for (int i = 0; i < 9; ++i)
    if (name == names[i]) return i;
  return 4;
}

class Scene {
 public:
  Scene(const std::string& resources, cairo_t* cr) : resources_(resources), cr_(cr) {}
  ~Scene() {
    for (auto& [name, surface] : images_) cairo_surface_destroy(surface);
  }

  // "repository entry" -> file below Resources/.
  std::string path(const std::string& name) const {
    const std::size_t space = name.find(' ');
    if (space == std::string::npos) return resources_ + "/" + name;
    return resources_ + "/" + name.substr(0, space) + "/" + name.substr(space + 1);
  }

  cairo_surface_t* image(const std::string& name) {
    auto found = images_.find(name);
    if (found != images_.end()) return found->second;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path(name).c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
      std::fprintf(stderr, "missing %s\n", name.c_str());
    images_[name] = surface;
    return surface;
  }

  const BitmapFont& font(const std::string& name) {
    auto found = fonts_.find(name);
    if (found != fonts_.end()) return *found->second;
    auto font = std::make_unique<BitmapFont>();
    pugi::xml_document set;
    set.load_file(path("data/share/font fonts.xml").c_str());
    for (pugi::xml_node entry : set.child("fonts").children("font")) {
      if (name == entry.attribute("name").value())
        font->load(path(entry.attribute("xml").value()), path(entry.attribute("texture").value()));
    }
    return *(fonts_[name] = std::move(font));
  }

  // Frame `frame` of a strip of `frames` frames, its hot spot on (x, y), stretched to (w, h) when given,
  // repeated when `repeat`; `tint` multiplies it as vertex colours do.
  void draw(const std::string& name, double x, double y, int spot = 4, int frame = 0, int frames = 1,
            double w = 0, double h = 0, bool repeat = false, Rgba tint = {1, 1, 1, 1}, double rotation = 0) {
    cairo_surface_t* surface = image(name);
    const int tw = cairo_image_surface_get_width(surface), th = cairo_image_surface_get_height(surface);
    const int fw = tw / frames;
    if (w == 0) w = fw;
    if (h == 0) h = th;
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_rotate(cr_, rotation);
    cairo_translate(cr_, -(spot % 3) * w / 2, -(spot / 3) * h / 2);
    cairo_rectangle(cr_, 0, 0, w, h);
    cairo_clip(cr_);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t matrix;
    if (repeat) {
      cairo_matrix_init_identity(&matrix);
      cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    } else {
      cairo_matrix_init_scale(&matrix, fw / w, th / h);
      cairo_matrix_translate(&matrix, 0, 0);
      cairo_matrix_t shift;
      cairo_matrix_init_translate(&shift, frame * fw, 0);
      cairo_matrix_multiply(&matrix, &matrix, &shift);
    }
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    if (tint.r == 1 && tint.g == 1 && tint.b == 1) {
      cairo_set_source(cr_, pattern);
      cairo_paint_with_alpha(cr_, tint.a);
    } else {
      // Tinting: paint the tint through the image's alpha (good enough for the white control icons).
      setColour(cr_, tint);
      cairo_mask(cr_, pattern);
    }
    cairo_pattern_destroy(pattern);
    cairo_restore(cr_);
  }

 private:
  std::string resources_;
  cairo_t* cr_;
  std::map<std::string, cairo_surface_t*> images_;
  std::map<std::string, std::unique_ptr<BitmapFont>> fonts_;
};

// A 10x10 sample picture (a cup), '#' filled.
const char* kPicture[] = {
    "..........", "..####....", ".#....#...", ".######.#.", ".######..#",
    ".######.#.", ".######...", "..####....", "...##.....", ".######...",
};

std::vector<std::vector<int>> runsOf(const std::vector<std::string>& lines) {
  std::vector<std::vector<int>> result;
  for (const std::string& line : lines) {
    std::vector<int> runs;
    int run = 0;
    for (char c : line + ".") {
      if (c == '#') {
        ++run;
      } else if (run) {
        runs.push_back(run);
        run = 0;
      }
    }
    if (runs.empty()) runs.push_back(0);
    result.push_back(runs);
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  std::string resources = "Resources", out = "scene_mockup.png";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--resources") == 0) resources = argv[i + 1];
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
  }
  int columns = 10, rows = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--columns") == 0) columns = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--rows") == 0) rows = std::atoi(argv[i + 1]);
  }
  if (columns < 5 || columns > 20 || rows < 5 || rows > 20) {
    std::fprintf(stderr, "columns and rows must be 5 to 20\n");
    return 2;
  }

  ArtCanvas canvas(1024, 768);
  cairo_t* cr = canvas.cr();
  Scene scene(resources, cr);
  pugi::xml_document numbers, ambient, effects;
  if (!numbers.load_file(scene.path("data/share/gameplay gameplay_numbers.xml").c_str()) ||
      !ambient.load_file(scene.path("data/share/gameplay gameplay_ambient.xml").c_str()) ||
      !effects.load_file(scene.path("data/share/gameplay gameplay_effects.xml").c_str())) {
    std::fprintf(stderr, "cannot read the gameplay descriptions under %s\n", resources.c_str());
    return 1;
  }
  const pugi::xml_node amb = ambient.first_child();

  // Grid geometry as the grid settings compute it; the position as the level maker chooses it.
  const int blocksX = (columns + kBlock - 1) / kBlock, blocksY = (rows + kBlock - 1) / kBlock;
  const int gridW = blocksX * kBlock * kCell - (blocksX + 1) * kShift;
  const int gridH = blocksY * kBlock * kCell - (blocksY + 1) * kShift;
  const auto clueRoom = [](int cells) { return (cells + 1) / 2 * 24 + 10; };
  const Vec position{412.0 + clueRoom(columns) / 2, 384.0 + clueRoom(rows) / 2};
  const Vec corner{position.x - gridW * 0.5, position.y - gridH * 0.5};
  const Vec first{corner.x - kShift, corner.y - kShift};  // top-left of the first cell
  const auto cellCentre = [&](int c, int r) {
    return Vec{first.x + kCell * 0.5 + c * kCell - (c / kBlock) * kShift,
               first.y + kCell * 0.5 + r * kCell - (r / kBlock) * kShift};
  };

  // The sample picture on 10x10; other sizes get a chequer, the most clues a line can have.
  std::vector<std::string> picture;
  for (int r = 0; r < rows; ++r) {
    std::string line(columns, '.');
    for (int c = 0; c < columns; ++c)
      line[c] = columns == 10 && rows == 10 ? kPicture[r][c] : (c + r) % 2 ? '.' : '#';
    picture.push_back(line);
  }
  std::vector<std::string> transposed(columns, std::string(rows, '.'));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) transposed[c][r] = picture[r][c];
  // The player's progress: the top five rows solved, two more cells filled, some crosses.
  auto opened = [&](int c, int r) {
    return r < 5 || (r == 7 && c >= 2 && c <= 3) || (c == 0 && r < rows - 1);
  };

  scene.draw("data/share/gameplay level_background.png", 0, 0, 0);
  // Blocks from the corner, stepping by sprite size plus shift.
  for (int i = 0; i < blocksX; ++i)
    for (int j = 0; j < blocksY; ++j)
      scene.draw("data/share/gameplay block.png", corner.x + i * (128 + kShift),
                 corner.y + j * (128 + kShift), 0);

  // Clue strips: up ear on the corner, left ear rotated up from the lower-left corner.
  const auto drawEar = [&](const char* name, Vec at, double length, int lineCount, double rotation) {
    const pugi::xml_node ear = amb.child(name);
    const double size = ear.attribute("size").as_double();
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_rotate(cr, rotation);
    scene.draw(ear.child("background").child_value("FILE"), 0, 0, 6, 0, 1, length, size, true);
    double x = 0;
    for (int i = 0; i <= lineCount; ++i) {
      if (i % kBlock == 0) {
        x -= kShift * 0.5;
        scene.draw(ear.child("stickBlock").child_value("FILE"), x, 0, 7);
        x -= kShift * 0.5;
      } else {
        scene.draw(ear.child("stick").child_value("FILE"), x, 0, 7);
      }
      x += kCell;
    }
    cairo_restore(cr);
  };
  drawEar("up_ear", corner, gridW, columns, 0);
  drawEar("left_ear", {corner.x, corner.y + gridH}, gridH, rows, -M_PI / 2);

  // Highlight bars crossing at the selection's last cell.
  const int selRow = 6, selFrom = 1, selTo = 4;  // inside every grid of 5 or more
  const Vec last = cellCentre(selTo, selRow);
  const pugi::xml_node highlight = amb.child("highlight");
  scene.draw(highlight.attribute("horisontal").value(), corner.x, last.y, 3, 0, 1, gridW, kCell, true);
  scene.draw(highlight.attribute("vertical").value(), last.x, corner.y, 1, 0, 1, kCell, gridH, true);

  // Marks: last frames of the fill and cross animations.
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (!opened(c, r)) continue;
      const Vec at = cellCentre(c, r);
      if (picture[r][c] == '#')
        scene.draw("data/share/gameplay cell_fill.png", at.x, at.y, 4, 4, 5);
      else
        scene.draw("data/share/gameplay cell_cross.png", at.x, at.y, 4, 3, 4);
    }
  }
  // A fill selection being dragged along row 6, with its count.
  const pugi::xml_node selected = effects.first_child().child("font_selected");
  for (int c = selFrom; c <= selTo; ++c) {
    const Vec at = cellCentre(c, selRow);
    scene.draw("data/share/gameplay selection_yes.png", at.x, at.y);
    scene.font(selected.attribute("fntName").value())
        .draw(cr, at.x, at.y, std::to_string(c - selFrom + 1),
              parseHex(selected.attribute("fntColor").value()),
              hotSpot(selected.attribute("fntHotSpot").value()));
  }
  // A cross selection in column 9.
  for (int r = 6; r <= std::min(8, rows - 1); ++r) {
    const Vec at = cellCentre(columns - 1, r);
    scene.draw("data/share/gameplay selection_no.png", at.x, at.y);
  }

  // Clues, laid out per line from the one nearest the grid outwards; a line whose cells are all open
  // shows its clues done.
  const auto drawClues = [&](const char* sideName, const std::vector<std::string>& lines, bool left) {
    const pugi::xml_node side = numbers.first_child().child(sideName);
    const BitmapFont& font = scene.font(side.attribute("font").value());
    const Rgba ink = parseHex(side.attribute("font_color").value());
    const Rgba done = parseHex(side.attribute("font_cross").value());
    const int interval = side.attribute("interval").as_int();
    const Vec shift = parsePair(side.attribute("shift_first").value());
    const std::vector<std::vector<int>> runs = runsOf(lines);
    int L = left ? int(corner.y + shift.y) : int(corner.x + shift.x);
    for (int i = 0; i < int(lines.size()); ++i) {
      if (i % kBlock == 0) L -= kShift;
      int K = left ? int(corner.x - shift.x) : int(corner.y - shift.y);
      bool solved = true;
      for (int k = 0; k < int(lines[i].size()); ++k) solved = solved && (left ? opened(k, i) : opened(i, k));
      for (int n = int(runs[i].size()) - 1; n >= 0; --n) {
        const double x = left ? K : L, y = left ? L : K;
        font.draw(cr, x, y, std::to_string(runs[i][n]), solved ? done : ink, 4);
        if (solved) scene.draw(side.child_value("FILE"), x, y, 4, 3, 4);
        if (x < 0 || y < 0) std::fprintf(stderr, "a clue stands off the screen at %g %g\n", x, y);
        K -= interval;
      }
      L += kCell;
    }
  };
  drawClues("numbersLeft", picture, true);
  drawClues("numbersUp", transposed, false);

  // Nine-slice frame: corners keep their size, centred on the grid.
  const pugi::xml_node border = amb.child("border");
  // Size: the grid plus half the minimum (two corners), so the frame stands half a corner outside.
  const double slice = 8, frameW = gridW + slice, frameH = gridH + slice;
  const Vec centre{corner.x + gridW / 2, corner.y + gridH / 2};
  const double Q = (frameW - 2 * slice) / 2, R = (frameH - 2 * slice) / 2;
  scene.draw(border.attribute("up").value(), centre.x, centre.y - R, 7, 0, 1, 2 * Q, slice);
  scene.draw(border.attribute("dn").value(), centre.x, centre.y + R, 1, 0, 1, 2 * Q, slice);
  scene.draw(border.attribute("lt").value(), centre.x - Q, centre.y, 5, 0, 1, slice, 2 * R);
  scene.draw(border.attribute("rt").value(), centre.x + Q, centre.y, 3, 0, 1, slice, 2 * R);
  scene.draw(border.attribute("ul").value(), centre.x - Q, centre.y - R, 8);
  scene.draw(border.attribute("ur").value(), centre.x + Q, centre.y - R, 6);
  scene.draw(border.attribute("dl").value(), centre.x - Q, centre.y + R, 2);
  scene.draw(border.attribute("dr").value(), centre.x + Q, centre.y + R, 0);

  // Error panel: background, one mark shown, locks beyond three allowed errors.
  const pugi::xml_node panel = amb.child("error_panel");
  const pugi::xml_node panelBack = panel.child("background");
  const Vec backAt = parsePair(panelBack.child_value("POS"));
  scene.draw(panelBack.child_value("FILE"), backAt.x, backAt.y, hotSpot(panelBack.child_value("HOT_SPOT")));
  const Vec pos = parsePair(panel.attribute("pos").value());
  const Vec grid = parsePair(panel.attribute("grid").value());
  const Vec gap = parsePair(panel.attribute("interval").value());
  const int allowed = 3, marks = 1;
  for (int n = 0; n < int(grid.x * grid.y); ++n) {
    const double x = pos.x + (n % int(grid.x)) * (gap.x + 32), y = pos.y + (n / int(grid.x)) * (gap.y + 32);
    if (n < marks) scene.draw(panel.child("sprite").child_value("FILE"), x, y, 4, 4, 5);
    if (n >= allowed) scene.draw(panel.child("sprite_lock").child_value("FILE"), x, y);
  }
  const pugi::xml_node money = amb.child("sunime");
  const Vec moneyAt = parsePair(money.attribute("pos").value());
  scene.font(money.attribute("fntName").value())
      .draw(cr, moneyAt.x, moneyAt.y, "37", parseHex(money.attribute("fntColor").value()),
            hotSpot(money.attribute("fntHotSpot").value()));

  // Controls, at the places proposed for their descriptions.
  scene.draw("data/share/gameplay button_pause.png", 978, 52, 4, 0, 5);
  scene.draw("data/share/gameplay hint_button.png", 924, 336);
  scene.draw("data/share/gameplay hint_icon.png", 924, 336);
  scene.draw("data/share/gameplay hint_count.png", 944, 356, 4, 3, 5);
  scene.draw("data/share/gameplay tool_switch_panel.png", 924, 430);
  scene.draw("data/share/gameplay tool_switch_knob.png", 924 - 24, 430);
  scene.draw("data/share/gameplay reset_selection.png", 924, 520, 4, 0, 1, 0, 0, false,
             {0.24, 0.28, 0.34, 1});

  // A hint in flight with its trail.
  const Vec hint{700, 300};
  for (int k = 1; k <= 5; ++k)
    scene.draw("data/share/gameplay particle_soft.png", hint.x + 12 * k, hint.y + 5 * k, 4, 0, 1, 10 - k,
               10 - k, false, {0.18, 0.55, 0.52, 0.8 - 0.12 * k});
  scene.draw("data/share/gameplay hint.png", hint.x, hint.y, 4, 2, 8);

  if (!canvas.save(out)) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("wrote %s\n", out.c_str());
  return 0;
}
