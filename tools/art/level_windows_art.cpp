// The windows over a level: the level-start card, the pause menu, the finish card with its stars
// and the question cards, with their buttons. The window files under
// Resources/data/share/main/windows place their widgets on the geometry drawn here.
#include <cmath>
#include <functional>

#include "tools/art/art_style.h"
#include "tools/art/art_symbols.h"
#include "tools/art/texture_list.h"

using namespace art;

namespace {

// Builds the recipes for the level windows' textures: each one ties a file name and a pixel size
// to a function that paints it, and nothing is painted until that function is called with a
// canvas. Cards start from drawWindowCard and add rules, tiles and icons at fixed pixel positions.
// Buttons are strips of frames side by side, painted by drawButton or drawRoundButton, which get
// their icon as a function. Icons draw round a centre they are given, so the same one can serve a
// button and a result tile. The star strip and the slots behind it share starPath, which keeps
// their outlines alike.
constexpr int kButtonFrames = 5;  // normal, hover, pressed, unused, disabled

// Cards: width and height of the texture (shadow included).
constexpr int kStartCardWidth = 460, kStartCardHeight = 300;
constexpr int kMenuCardWidth = 380, kMenuCardHeight = 420;
constexpr int kFinishCardWidth = 520, kFinishCardHeight = 480;
constexpr int kQuestionCardWidth = 440, kQuestionCardHeight = 220;
constexpr int kWideQuestionCardWidth = 580, kWideQuestionCardHeight = 240;

// Buttons: one frame's size.
constexpr int kPlayWidth = 200, kWideWidth = 240, kFinishWidth = 136, kNextWidth = 180, kTall = 52;
constexpr int kAnswerWidth = 150, kWideAnswerWidth = 168, kAnswerHeight = 48;
constexpr int kRoundSize = 48;
constexpr int kCloseSize = 36;

// The finish card's stars: one frame of the star strip, and the slots behind them.
constexpr int kStar = 88;
constexpr int kStarSlotsWidth = 320, kStarSlotsHeight = 96;
// Slot centres fall at x 64, 160 and 256 of the 320. A star reaches at most 36 to each side, so
// neighbours stay at least 24 apart.
constexpr int kStarPitch = 96;

// The finish card's result tiles, in card pixels: two columns of three.
constexpr int kTileWidth = 220, kTileHeight = 44;
// With tiles 220 wide the columns cover 34 to 254 and 266 to 486, which leaves 12 between them and
// 34 to each edge of the 520 card. A new tile width needs new centres.
constexpr int kTileColumnCentre[2] = {144, 376};
// With tiles 44 high the rows cover 210 to 254, 264 to 308 and 318 to 362, 10 apart.
constexpr int kTileRowCentre[3] = {232, 286, 340};

// ---- icons, centred on (cx, cy)

using Icon = std::function<void(cairo_t*, double, double, Rgba)>;

void playIcon(cairo_t* cr, double cx, double cy, Rgba colour) {
  cairo_move_to(cr, cx - 5, cy - 8);
  cairo_line_to(cr, cx + 8, cy);
  cairo_line_to(cr, cx - 5, cy + 8);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 2);
  setColour(cr, colour);
  // The path is kept after the fill and stroked in the same colour, so the round joins soften the
  // triangle's corners and it grows by 1 on every side.
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void restartIcon(cairo_t* cr, double cx, double cy, Rgba colour) {
  // Clockwise round the centre with the gap at the top; the head ends the stroke, pointing on.
  const double radius = 7.5, gap = 0.55;
  // Cairo's y axis points down, so growing angles run clockwise and -pi/2 is the top. The arc
  // starts 0.55 radians right of the top and ends 0.55 left of it.
  const double from = -M_PI / 2 + gap, to = M_PI * 1.5 - gap;
  // Drops any current point; without this cairo_arc would first draw a line from it to the arc's
  // start.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, from, to);
  cairo_set_line_width(cr, 2.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, colour);
  cairo_stroke(cr);
  const double px = cx + radius * std::cos(to), py = cy + radius * std::sin(to);
  const double tx = -std::sin(to), ty = std::cos(to);  // the direction of travel
  // (tx, ty) is a unit vector and (-ty, tx) stands at right angles to it. The tip lies 5 ahead of
  // the arc's end, the two base corners 1.5 behind it and 4.5 to either side.
  cairo_move_to(cr, px + tx * 5, py + ty * 5);
  cairo_line_to(cr, px - tx * 1.5 - ty * 4.5, py - ty * 1.5 + tx * 4.5);
  cairo_line_to(cr, px - tx * 1.5 + ty * 4.5, py - ty * 1.5 - tx * 4.5);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void levelsIcon(cairo_t* cr, double cx, double cy, Rgba colour) {
  // Squares of 7 at a pitch of 9 cover -8 to -1 and 1 to 8 round the centre, with a gap of 2.
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column)
      fillRoundedRect(cr, cx - 8 + column * 9, cy - 8 + row * 9, 7, 7, 1.5, colour);
}

void arrowIcon(cairo_t* cr, double cx, double cy, Rgba colour) {
  strokeLine(cr, cx - 8, cy, cx + 7, cy, 2.4, colour);
  strokeLine(cr, cx + 1, cy - 6, cx + 7, cy, 2.4, colour);
  strokeLine(cr, cx + 1, cy + 6, cx + 7, cy, 2.4, colour);
}

void gearIcon(cairo_t* cr, double cx, double cy, Rgba colour) {
  setColour(cr, colour);
  for (int tooth = 0; tooth < 8; ++tooth) {
    const double a = tooth * M_PI / 4;
    // Each tooth needs a fresh transform; without the save and restore the shifts and turns would
    // add up from tooth to tooth.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    // In the turned axes the tooth reaches from 11 to 6 from the centre, so its foot lies within
    // the ring's radius of 6.5 and the two join up.
    roundedRect(cr, -2.2, -11, 4.4, 5, 1);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  strokeCircle(cr, cx, cy, 6.5, 3, colour);
}

// A shopping cart.
void cartIcon(cairo_t* cr, double cx, double cy, Rgba colour) {
  // One open stroke: handle, slanted back, floor, front and rim. The rim ends at the back, which
  // passes about cx - 6.6 at that height, so the basket looks closed. Closing the path would add a
  // line to the handle's end.
  cairo_move_to(cr, cx - 11, cy - 8);
  cairo_line_to(cr, cx - 7.5, cy - 8);
  cairo_line_to(cr, cx - 4.5, cy + 4);
  cairo_line_to(cr, cx + 7.5, cy + 4);
  cairo_line_to(cr, cx + 10, cy - 4.5);
  cairo_line_to(cr, cx - 6, cy - 4.5);
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, colour);
  cairo_stroke(cr);
  fillCircle(cr, cx - 2.5, cy + 8.5, 2, colour);
  fillCircle(cr, cx + 6, cy + 8.5, 2, colour);
}

void closeIcon(cairo_t* cr, double cx, double cy, Rgba colour) {
  strokeLine(cr, cx - 5, cy - 5, cx + 5, cy + 5, 2.2, colour);
  strokeLine(cr, cx + 5, cy - 5, cx - 5, cy + 5, 2.2, colour);
}

void bulbIcon(cairo_t* cr, double cx, double cy, Rgba colour) {
  cairo_new_sub_path(cr);
  // Runs clockwise over the top from about 140 to 400 degrees and leaves the bottom open; the
  // lines below narrow it to a neck 5 wide.
  cairo_arc(cr, cx, cy - 2, 6, M_PI * 0.78, M_PI * 2.22);
  cairo_line_to(cr, cx + 2.5, cy + 5);
  cairo_line_to(cr, cx - 2.5, cy + 5);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 1.8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, colour);
  cairo_stroke(cr);
  strokeLine(cr, cx - 2.5, cy + 8, cx + 2.5, cy + 8, 1.8, colour);
}

void clockIcon(cairo_t* cr, double cx, double cy, Rgba colour) {
  strokeCircle(cr, cx, cy, 8, 1.8, colour);
  strokeLine(cr, cx, cy, cx, cy - 5, 1.8, colour);
  strokeLine(cr, cx, cy, cx + 3.5, cy + 2, 1.8, colour);
}

void flagIcon(cairo_t* cr, double cx, double cy, Rgba colour) {
  strokeLine(cr, cx - 6, cy - 9, cx - 6, cy + 9, 1.8, colour);
  cairo_move_to(cr, cx - 6, cy - 8);
  cairo_line_to(cr, cx + 7, cy - 4.5);
  cairo_line_to(cr, cx - 6, cy - 1);
  cairo_close_path(cr);
  setColour(cr, colour);
  cairo_fill(cr);
}

// Takes a colour only to fit Icon and ignores it, as coinsIcon and earnedIcon do. The colours
// drawFinishCard lists for these three therefore change nothing, and a disabled button could not
// fade them.
void mistakeIcon(cairo_t* cr, double cx, double cy, Rgba) {
  fillCircle(cr, cx, cy, 8.5, kClay);
  closeIcon(cr, cx, cy, kWhite);
}

void coinsIcon(cairo_t* cr, double cx, double cy, Rgba) {
  drawCoin(cr, cx - 3, cy + 2, 7, 7);
  drawCoin(cr, cx + 3, cy - 2, 7, 7);
}

void earnedIcon(cairo_t* cr, double cx, double cy, Rgba) {
  drawCoin(cr, cx - 1, cy + 1, 7.5, 7.5);
  fillCircle(cr, cx + 6, cy - 6, 4.5, kTeal);
  // Butt caps end the plus exactly 2.2 from its centre, inside the disc's radius of 4.5; round
  // caps would lengthen each arm.
  strokeLine(cr, cx + 3.8, cy - 6, cx + 8.2, cy - 6, 1.5, kWhite, CAIRO_LINE_CAP_BUTT);
  strokeLine(cr, cx + 6, cy - 8.2, cx + 6, cy - 3.8, 1.5, kWhite, CAIRO_LINE_CAP_BUTT);
}

// ---- buttons

enum class Kind { Primary, Secondary };
enum class IconSide { Left, Right };

// A rounded button in its five states, the icon (when there is one) at one end: the label that
// the window file puts on it stands off-centre by half the icon's room.
void drawButton(ArtCanvas& canvas, int width, int height, Kind kind, const Icon& icon = {},
                IconSide side = IconSide::Left) {
  drawFrames(canvas, width, height, kButtonFrames, [&](int f) {
    cairo_t* cr = canvas.cr();
    // Frame 3 matches none of these, so it comes out the same as the normal frame.
    const bool hover = f == 1, pressed = f == 2, disabled = f == 4;
    const double alpha = disabled ? 0.4 : 1.0;
    const double drop = pressed ? 1 : 0;
    // For a height of 52 the body covers y 1 to 48 and its shadow ends at 50. Pressed, the body
    // moves down to 2 to 49 and loses the shadow, so it seems to sink.
    const double x = 2, y = 1 + drop, w = width - 4, h = height - 5;
    const double radius = 14;
    if (!pressed) fillRoundedRect(cr, x, y + 2, w, h, radius, faded(kInk, 0.12 * alpha));
    Rgba iconColour;
    if (kind == Kind::Primary) {
      const Rgba fill = pressed ? kTealDeep : hover ? mix(kTeal, kWhite, 0.12) : kTeal;
      fillRoundedRect(cr, x, y, w, h, radius, faded(fill, alpha));
      iconColour = faded(kWhite, alpha);
    } else {
      fillRoundedRect(cr, x, y, w, h, radius, faded(pressed ? kTealPale : hover ? kWhite : kCellTile, alpha));
      strokeRoundedRectInside(cr, x, y, w, h, radius, hover ? 2 : 1, faded(hover ? kTeal : kGroove, alpha));
      iconColour = faded(hover || pressed ? kTealDeep : kInk, alpha);
    }
    // An empty std::function tests false here; calling it would throw. The centre is 26 in from
    // the body's end: x 28 on the left, or 152 on the right of a button 180 wide. It follows y, so
    // the icon sinks with a pressed body.
    if (icon) icon(cr, side == IconSide::Left ? x + 26 : x + w - 26, y + h / 2, iconColour);
  });
}

// ---- stars

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting at the top: even ones are points at the outer radius,
    // odd ones notches at the inner.
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double r = i % 2 ? inner : outer;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// Two frames: the empty star at the left, the won star at the right (the one the window shows).
void drawStar(ArtCanvas& canvas) {
  drawFrames(canvas, kStar, kStar, 2, [&](int f) {
    cairo_t* cr = canvas.cr();
    const double c = kStar / 2.0;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (f == 0) {
      // The star reaches 36 up but only about 29 down, so its centre is set 2 below the frame's
      // middle. drawStarSlots uses the same shift.
      starPath(cr, c, c + 2, 36, 16);
      setColour(cr, kPaper);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 2);
      setColour(cr, kGroove);
      cairo_stroke(cr);
      return;
    }
    // Painted before the star, which covers its middle. From a centre at y 46 a radius of 42 ends
    // at 88, the frame's lower edge, so there is no room for a larger one.
    fillGlow(cr, c, c + 2, 42, faded(kTealPale, 0.9));
    starPath(cr, c, c + 2, 36, 16);
    setColour(cr, kTeal);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, kTealDeep);
    cairo_stroke(cr);
    // A soft highlight on the upper left arms.
    starPath(cr, c - 4, c - 3, 20, 9);
    setColour(cr, faded(kWhite, 0.22));
    cairo_fill(cr);
  });
}

// The three places of the stars: the won ones as outlines the stars pop into, the others faint.
void drawStarSlots(ArtCanvas& canvas, int won) {
  cairo_t* cr = canvas.cr();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int i = 0; i < 3; ++i) {
    const double cx = kStarSlotsWidth / 2.0 + (i - 1) * kStarPitch, cy = kStarSlotsHeight / 2.0 + 2;
    starPath(cr, cx, cy, 36, 16);
    // Won slots fill from the left: with 2 won, slots 0 and 1 get the solid outline and slot 2 the
    // dashed one.
    if (i < won) {
      setColour(cr, kPaperShade);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 2);
      setColour(cr, kGroove);
      cairo_stroke(cr);
    } else {
      setColour(cr, faded(kPaperShade, 0.5));
      cairo_fill_preserve(cr);
      const double dashes[] = {4, 4};
      cairo_set_dash(cr, dashes, 2, 0);
      cairo_set_line_width(cr, 1.5);
      setColour(cr, faded(kGroove, 0.7));
      cairo_stroke(cr);
      // The dash pattern stays in the cairo state, so it is cleared for whatever is stroked next.
      cairo_set_dash(cr, nullptr, 0, 0);
    }
  }
}

// ---- cards

void drawStartCard(ArtCanvas& canvas) {
  drawWindowCard(canvas);
  cairo_t* cr = canvas.cr();
  const double c = kStartCardWidth / 2.0;
  drawCardTitleRule(cr, c, 94);
  // The tip's caption sits right of the bulb; its text follows below.
  bulbIcon(cr, c - 30, 122, kTeal);
}

void drawMenuCard(ArtCanvas& canvas) {
  drawWindowCard(canvas);
  cairo_t* cr = canvas.cr();
  const double c = kMenuCardWidth / 2.0;
  drawCardTitleRule(cr, c, 82);
  fillRect(cr, 32, 314, kMenuCardWidth - 64, 1, kCellLine);
}

void drawFinishCard(ArtCanvas& canvas) {
  drawWindowCard(canvas);
  cairo_t* cr = canvas.cr();
  drawCardTitleRule(cr, kFinishCardWidth / 2.0, 64);
  // Both tables are indexed by column first, then row, so an icon and its colour must keep the
  // same place in each.
  const Icon icons[2][3] = {{clockIcon, flagIcon, mistakeIcon}, {bulbIcon, earnedIcon, coinsIcon}};
  const Rgba iconColours[2][3] = {{kInkSoft, kInkSoft, kClay}, {kTeal, kOchre, kOchre}};
  for (int column = 0; column < 2; ++column)
    for (int row = 0; row < 3; ++row) {
      const double left = kTileColumnCentre[column] - kTileWidth / 2.0;
      // The first tile starts at 34, 210, and its icon is centred at 58, 232.
      const double top = kTileRowCentre[row] - kTileHeight / 2.0;
      fillRoundedRect(cr, left, top, kTileWidth, kTileHeight, 10, faded(kPaperShade, 0.7));
      icons[column][row](cr, left + 24, kTileRowCentre[row], iconColours[column][row]);
    }
}

// Serves both question cards, so the middle comes from the canvas: 220 for the card 440 wide, 290
// for the one 580 wide.
void drawQuestionCard(ArtCanvas& canvas) {
  drawWindowCard(canvas);
  drawCardTitleRule(canvas.cr(), canvas.width() / 2.0, 28);
}

// White: the window's background colours tint it and fade it in.
void drawVeil(ArtCanvas& canvas) { fillRect(canvas.cr(), 0, 0, canvas.width(), canvas.height(), kWhite); }

TextureRecipe button(const char* file, int width, int height, Kind kind, Icon icon = {},
                     IconSide side = IconSide::Left) {
  // The lambda captures by value because it runs after this function has returned; references to
  // the parameters would dangle by then.
  return {file, width * kButtonFrames, height,
          [=](ArtCanvas& c) { drawButton(c, width, height, kind, icon, side); }};
}

TextureRecipe roundButton(const char* file, int size, Icon icon) {
  return {file, size * kButtonFrames, size, [=](ArtCanvas& c) {
            drawRoundButton(c, size, icon, {0.4, kGroove});
          }};
}

}  // namespace

// The start, menu and finish cards, the star and the slots are painted from the constants, not
// from the canvas, so the sizes given here must stay those same constants. Slot textures exist for
// one, two and three stars, not for zero.
std::vector<TextureRecipe> levelWindowsTextures() {
  return {
      {"level_veil.png", 16, 16, drawVeil},
      {"level_card_start.png", kStartCardWidth, kStartCardHeight, drawStartCard},
      {"level_card_menu.png", kMenuCardWidth, kMenuCardHeight, drawMenuCard},
      {"level_card_finish.png", kFinishCardWidth, kFinishCardHeight, drawFinishCard},
      {"level_card_question.png", kQuestionCardWidth, kQuestionCardHeight, drawQuestionCard},
      {"level_card_question_wide.png", kWideQuestionCardWidth, kWideQuestionCardHeight, drawQuestionCard},
      button("level_button_play.png", kPlayWidth, kTall, Kind::Primary),
      button("level_button_continue.png", kWideWidth, kTall, Kind::Primary, playIcon),
      button("level_button_restart_wide.png", kWideWidth, kTall, Kind::Secondary, restartIcon),
      button("level_button_levels_wide.png", kWideWidth, kTall, Kind::Secondary, levelsIcon),
      button("level_button_restart.png", kFinishWidth, kTall, Kind::Secondary, restartIcon),
      button("level_button_levels.png", kFinishWidth, kTall, Kind::Secondary, levelsIcon),
      button("level_button_next.png", kNextWidth, kTall, Kind::Primary, arrowIcon, IconSide::Right),
      button("level_button_yes.png", kAnswerWidth, kAnswerHeight, Kind::Primary),
      button("level_button_no.png", kAnswerWidth, kAnswerHeight, Kind::Secondary),
      button("level_button_yes_wide.png", kWideAnswerWidth, kAnswerHeight, Kind::Primary),
      button("level_button_no_wide.png", kWideAnswerWidth, kAnswerHeight, Kind::Secondary),
      roundButton("level_button_options.png", kRoundSize, gearIcon),
      roundButton("level_button_shop.png", kRoundSize, cartIcon),
      roundButton("level_button_close.png", kCloseSize, closeIcon),
      {"level_star.png", kStar * 2, kStar, drawStar},
      {"level_stars_1.png", kStarSlotsWidth, kStarSlotsHeight, [](ArtCanvas& c) { drawStarSlots(c, 1); }},
      {"level_stars_2.png", kStarSlotsWidth, kStarSlotsHeight, [](ArtCanvas& c) { drawStarSlots(c, 2); }},
      {"level_stars_3.png", kStarSlotsWidth, kStarSlotsHeight, [](ArtCanvas& c) { drawStarSlots(c, 3); }},
  };
}
