// The spell icons' shapes: masks shaded by a light from the upper left and
// outlined in one dark colour, spheres, flames and the small signs.
#include "art_spell_shapes.h"

#include <cmath>

#include "art_tools.h"

namespace {

constexpr double pi = 3.14159265358979;

int clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// The one 32 x 32 scratch mask behind nearly all the shapes, made on first use and kept for the
// whole run. Since it is shared, a shape must be finished with fill_mask before the next
// new_mask() call wipes it.
BITMAP *the_mask() {
  static BITMAP *m = create_bitmap_ex(8, 32, 32);
  return m;
}

// Pixels outside the cell count as empty, so fill_mask can ask for neighbours without bounds
// checks, and a shape cut off by the cell's border is shaded there as at a real edge. Indexing
// line[y][x] by pixel relies on the mask being 8 bits deep.
bool in_mask(int x, int y) { return x >= 0 && x < 32 && y >= 0 && y < 32 && the_mask()->line[y][x]; }

// pts holds n pairs of x and y, rounded to the nearest pixel. The buffer has room for 32 vertices,
// the limit star_shape keeps its count to.
void fill_poly(BITMAP *b, const double *pts, int n) {
  int ip[64];
  for (int i = 0; i < 2 * n && i < 64; ++i) ip[i] = static_cast<int>(std::lround(pts[i]));
  polygon(b, n, ip, 1);
}

// Builds a rectangle by moving both ends half the width along the line's normal: a horizontal line
// of width 4 gets corners 2 pixels above and below it. The target may be the mask or the sheet
// itself, as in bar.
void thick_line(BITMAP *b, int x0, int y0, int x1, int y1, int width, int colour) {
  const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
  // With whole-number ends this means both are the same point, which has no direction to divide
  // by, so a dot stands in for the line.
  if (len < 0.5) {
    circlefill(b, x0, y0, width / 2, colour);
    return;
  }
  const double nx = -dy / len * width / 2.0, ny = dx / len * width / 2.0;
  int p[8] = {static_cast<int>(std::lround(x0 + nx)), static_cast<int>(std::lround(y0 + ny)),
              static_cast<int>(std::lround(x1 + nx)), static_cast<int>(std::lround(y1 + ny)),
              static_cast<int>(std::lround(x1 - nx)), static_cast<int>(std::lround(y1 - ny)),
              static_cast<int>(std::lround(x0 - nx)), static_cast<int>(std::lround(y0 - ny))};
  polygon(b, 4, p, colour);
  line(b, x0, y0, x1, y1, colour);
}

}  // namespace

void Icon::put(int x, int y, int colour) const {
  // Neighbouring cells share the sheet, so a pixel outside this one is dropped rather than
  // spilled. Sphere and sparkle lean on this near the border.
  if (x < 0 || x >= 32 || y < 0 || y >= 32) return;
  putpixel(sheet, ox + x, oy + y, colour);
}

// Maps v onto the tone's ramp in sixteenths of a step and lets the dither pattern settle the
// fraction. With a tone of 14 to 1 and v 128, span is 13 and scaled is 104: six whole steps and 8
// sixteenths, so the pixel takes entry 8, or 7 where dither4 is below 8.
void Icon::shade(int x, int y, const Tone &tone, int v) const {
  v = clamp255(v);
  const int steps = tone.dark - tone.light;
  const int span = steps < 0 ? -steps : steps;
  const int scaled = v * span * 16 / 255;
  int k = scaled / 16;
  // The test on span stops the dither from stepping past the tone's dark end.
  if (scaled % 16 > dither4(ox + x, oy + y) && k < span) ++k;
  put(x, y, ramp_colour(tone.ramp, tone.light + (steps < 0 ? -k : k)));
}

int colour_of(const char *ramp, int k) { return ramp_colour(ramp, k); }
int dark_outline() { return ramp_colour("night", 0); }

BITMAP *new_mask() {
  clear_to_color(the_mask(), 0);
  return the_mask();
}

// Reads the mask without changing it. The outline goes on empty pixels that touch the shape along
// a side, so the shape keeps its full size and grows by one pixel all round; diagonal contact
// alone draws nothing.
void fill_mask(const Icon &icon, const Tone &tone, int lx, int ly, int from, int to, int outline) {
  if (outline >= 0)
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (!in_mask(x, y) && (in_mask(x - 1, y) || in_mask(x + 1, y) || in_mask(x, y - 1) || in_mask(x, y + 1)))
          icon.put(x, y, outline);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (!in_mask(x, y)) continue;
      const double d = std::sqrt(double((x - lx) * (x - lx) + (y - ly) * (y - ly)));
      // The shade moves from "from" to "to" over 30 pixels and then stays put: with 0 and 230, a
      // pixel 15 away gets 115. Equal ends give a flat tone.
      const int v = from + static_cast<int>((to - from) * std::min(d / 30.0, 1.0));
      // A pixel on the shape's lower right edge is darker, one on its upper left lighter.
      int edge = 0;
      // A part so thin that both diagonal neighbours are empty gets both changes, which cancel
      // out.
      if (!in_mask(x + 1, y + 1)) edge += 40;
      if (!in_mask(x - 1, y - 1)) edge -= 40;
      // The sum may leave 0..255 here, because shade clamps it.
      icon.shade(x, y, tone, v + edge + ((hash_noise(icon.ox + x, icon.oy + y, 91) - 128) >> 4));
    }
}

// Covers all the cell's pixels, so it has to come before anything else drawn on the icon. The
// shading is centred a little above the middle, which leaves the bottom corners darkest: for
// prayer about 253 there against 222 at the top, before noise.
void plate(const Icon &icon, int prayer) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double d = std::sqrt((x - 15.5) * (x - 15.5) + (y - 13.0) * (y - 13.0));
      const int n = (smooth_noise(icon.ox + x, icon.oy + y, 6, prayer ? 311 : 313) - 128) / 6;
      if (prayer) icon.shade(x, y, {"brown", 9, 15}, 40 + static_cast<int>(d * 9) + n);
      else icon.shade(x, y, {"night", 14, 1}, 30 + static_cast<int>(d * 10) + n);
    }
  const int rim_light = prayer ? colour_of("gold", 7) : colour_of("night", 12);
  const int rim_dark = prayer ? colour_of("brown", 15) : colour_of("night", 0);
  // The order decides the corners: the top right and bottom left are first set dark at k = 0, then
  // light again at k = 31.
  for (int k = 0; k < 32; ++k) {
    icon.put(k, 0, rim_light);
    icon.put(0, k, rim_light);
    icon.put(k, 31, rim_dark);
    icon.put(31, k, rim_dark);
  }
}

// The strength is a percentage that falls evenly to nothing at r. It sets both how many pixels are
// drawn and how light they are: at strength 100, halfway out, f is 0.5, so only pixels with
// dither4 below 8 are drawn, at shade 155. The others keep what lies beneath.
void glow(const Icon &icon, int cx, int cy, int r, const Tone &tone, int strength) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double d = std::sqrt(double((x - cx) * (x - cx) + (y - cy) * (y - cy)));
      if (d >= r) continue;
      const double f = (1.0 - d / r) * strength / 100.0;
      if (f * 16 <= dither4(icon.ox + x, icon.oy + y)) continue;
      icon.shade(x, y, tone, 255 - static_cast<int>(f * 200));
    }
}

void sphere(const Icon &icon, int cx, int cy, int r, const Tone &tone, int outline) {
  // The mask serves only the outline and a dark base; the loop below paints the lit ball over it.
  // Any rim pixels that circlefill covers but the dd test skips keep that dark base. Without an
  // outline the shared mask is left alone.
  if (outline >= 0) {
    BITMAP *m = new_mask();
    circlefill(m, cx, cy, r, 1);
    fill_mask(icon, tone, cx, cy, 255, 255, outline);
  }
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x) {
      const double dx = (x - cx) / double(r), dy = (y - cy) / double(r);
      const double dd = dx * dx + dy * dy;
      if (dd > 1.0) continue;
      // Height of the unit ball above this pixel, which makes (dx, dy, nz) the surface normal. The
      // centre gets lit 0.62 and so shade 97, while the lower right turns away from the light and
      // is held at 0.
      const double nz = std::sqrt(1.0 - dd);
      // Light from the upper left and towards the viewer.
      const double lit = std::max(0.0, (-dx * 0.5 - dy * 0.6 + nz * 0.62));
      icon.shade(x, y, tone, 255 - static_cast<int>(lit * 255));
    }
}

void flame(const Icon &icon, int cx, int base, int w, int h, const Tone &tone, int seed) {
  // Three tongues of fire, each smaller and brighter than the last.
  const int light_end[3] = {170, 90, 0};
  for (int layer = 0; layer < 3; ++layer) {
    const double scale = 1.0 - layer * 0.3;
    // Each tongue needs a cleared mask, or the larger one before it would be repainted in the
    // brighter shade.
    BITMAP *m = new_mask();
    const int lh = static_cast<int>(h * scale), lw = static_cast<int>(w * scale);
    for (int y = 0; y <= lh; ++y) {
      const double t = y / double(lh);  // 0 at the base, 1 at the tip
      // The sine pinches the base, the widest part lies somewhat below half height, and the last
      // factor narrows the tip. The floor of 0.5 below keeps thin rows from vanishing.
      double half = lw / 2.0 * std::pow(std::sin(pi * (0.15 + 0.85 * (1 - t)) / 1.0), 0.8) * (1 - t * 0.7);
      // Sway grows with height, so the base stays put while the tip leans by up to 2.5 pixels;
      // seed only shifts the phase.
      const double sway = std::sin(t * 5.0 + seed) * t * 2.5;
      if (half < 0.5) half = 0.5;
      hline(m, static_cast<int>(cx + sway - half), base - y, static_cast<int>(cx + sway + half), 1);
    }
    // Only the outermost tongue is outlined; dark rings around the inner ones would cut the fire
    // apart.
    fill_mask(icon, tone, cx, base, light_end[layer], light_end[layer] + 80, layer == 0 ? dark_outline() : -1);
  }
}

// The shoulders sit one width behind the head. From (4,16) to (24,16) with width 6 they are at x
// 18, y 13 and 19, and a disc of radius 3 at x 21 rounds the front. The two ends must differ,
// since their distance is divided by. Shading is lightest at the head.
void streak(const Icon &icon, int x0, int y0, int x1, int y1, int width, const Tone &tone, int outline) {
  BITMAP *m = new_mask();
  const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
  const double nx = -dy / len, ny = dx / len;
  // The head is widest; the tail tapers to a point.
  double pts[8] = {double(x0), double(y0), x1 - dx / len * width + nx * width / 2.0,
                   y1 - dy / len * width + ny * width / 2.0, double(x1), double(y1),
                   x1 - dx / len * width - nx * width / 2.0, y1 - dy / len * width - ny * width / 2.0};
  fill_poly(m, pts, 4);
  circlefill(m, x1 - static_cast<int>(dx / len * width * 0.6), y1 - static_cast<int>(dy / len * width * 0.6),
             width / 2, 1);
  fill_mask(icon, tone, x1, y1, 0, 230, outline);
}

// count is the number of points, not of ints: 3 points are six values and two segments. All
// segments share one mask, so no outline shows at the joints.
void zigzag(const Icon &icon, const int *points, int count, int width, const Tone &tone, int outline) {
  BITMAP *m = new_mask();
  for (int i = 0; i + 1 < count; ++i)
    thick_line(m, points[2 * i], points[2 * i + 1], points[2 * i + 2], points[2 * i + 3], width, 1);
  fill_mask(icon, tone, points[0], points[1], 0, 150, outline);
}

void heater_shield(const Icon &icon, int cx, int top, int w, int h, const Tone &tone, int outline) {
  BITMAP *m = new_mask();
  const double hw = w / 2.0;
  // The sides run straight down for 45% of the height, then slant to the point: top 5 and h 20 put
  // the bend at y 14 and the tip at y 25.
  double pts[] = {cx - hw, double(top), cx + hw, double(top), cx + hw, top + h * 0.45, double(cx), double(top + h),
                  cx - hw, top + h * 0.45};
  fill_poly(m, pts, 5);
  fill_mask(icon, tone, cx - w / 2, top, 20, 220, outline);
}

void cross_shape(const Icon &icon, int cx, int cy, int arm, int thick, const Tone &tone, int outline) {
  BITMAP *m = new_mask();
  // The two halvings make the bar exactly thick pixels wide: 4 gives 2 + 1 + 1 for left, centre
  // and right, 3 gives 1 + 1 + 1.
  rectfill(m, cx - thick / 2, cy - arm, cx + (thick - 1) / 2, cy + arm, 1);
  rectfill(m, cx - arm, cy - thick / 2, cx + arm, cy + (thick - 1) / 2, 1);
  fill_mask(icon, tone, cx - arm, cy - arm, 0, 200, outline);
}

void drop_shape(const Icon &icon, int cx, int cy, int r, const Tone &tone, int outline) {
  BITMAP *m = new_mask();
  circlefill(m, cx, cy, r, 1);
  // The tip stands 2r + 1 above the centre, so with cy 20 and r 6 the drop spans y 7 to 26.
  triangle(m, cx - r + 1, cy - 1, cx + r - 1, cy - 1, cx, cy - r * 2 - 1, 1);
  fill_mask(icon, tone, cx - r, cy - r, 0, 200, outline);
  icon.put(cx - r / 2, cy - r / 3, colour_of("grey", 0));  // a glint
}

void heart_shape(const Icon &icon, int cx, int cy, int s, const Tone &tone, int outline) {
  BITMAP *m = new_mask();
  circlefill(m, cx - s / 2, cy - s / 3, s / 2 + 1, 1);
  circlefill(m, cx + s / 2, cy - s / 3, s / 2 + 1, 1);
  // The triangle's corners line up with the lobes' outer sides: for s 8 both reach 9 pixels from
  // cx.
  triangle(m, cx - s - 1, cy - s / 4, cx + s + 1, cy - s / 4, cx, cy + s, 1);
  fill_mask(icon, tone, cx - s, cy - s, 0, 210, outline);
}

void skull_shape(const Icon &icon, int cx, int cy, int s, const Tone &tone, int outline) {
  BITMAP *m = new_mask();
  circlefill(m, cx, cy - s / 4, s, 1);
  rectfill(m, cx - s / 2 - 1, cy + s / 2, cx + s / 2 + 1, cy + s + s / 3, 1);
  fill_mask(icon, tone, cx - s, cy - s, 0, 200, outline);
  // Sockets, nose and teeth come after fill_mask, which would otherwise paint over them. The discs
  // go straight to the sheet, hence the added ox and oy.
  const int hole = dark_outline();
  const int e = s / 3 + 1;
  circlefill(icon.sheet, icon.ox + cx - e, icon.oy + cy, s / 4 + 1, hole);
  circlefill(icon.sheet, icon.ox + cx + e, icon.oy + cy, s / 4 + 1, hole);
  icon.put(cx, cy + s / 3 + 1, hole);
  icon.put(cx, cy + s / 3 + 2, hole);
  for (int x = cx - s / 2; x <= cx + s / 2; x += 2) icon.put(x, cy + s + s / 3 - 1, hole);
}

void hand_shape(const Icon &icon, int cx, int cy, const Tone &tone, int outline) {
  BITMAP *m = new_mask();
  ellipsefill(m, cx, cy + 3, 6, 6, 1);
  for (int f = 0; f < 4; ++f) {
    // Fingers start at cx - 5, - 2, + 2 and + 5, each two pixels wide. The gaps of one or two
    // pixels fill with outline, which keeps the fingers apart.
    const int fx = cx - 5 + f * 3 + (f > 1 ? 1 : 0);
    const int len = f == 0 || f == 3 ? 8 : 10;
    rectfill(m, fx, cy - len + 2, fx + 1, cy + 2, 1);
  }
  thick_line(m, cx - 6, cy + 4, cx - 11, cy - 1, 3, 1);
  rectfill(m, cx - 4, cy + 8, cx + 4, cy + 13, 1);
  fill_mask(icon, tone, cx - 8, cy - 10, 10, 200, outline);
}

void sword_shape(const Icon &icon, const Tone &blade, int outline) {
  BITMAP *m = new_mask();
  thick_line(m, 9, 22, 26, 5, 4, 1);
  triangle(m, 24, 4, 28, 3, 27, 7, 1);
  fill_mask(icon, blade, 26, 5, 0, 170, outline);
  // A second mask gives the hilt its own gold tone and outline, and drawing it last lays the guard
  // over the blade.
  m = new_mask();
  thick_line(m, 5, 17, 14, 26, 3, 1);
  thick_line(m, 4, 27, 9, 22, 3, 1);
  circlefill(m, 3, 28, 2, 1);
  fill_mask(icon, {"gold", 1, 12}, 5, 17, 0, 200, outline);
}

void eye_shape(const Icon &icon, int cx, int cy, int w, const Tone &iris, int outline) {
  BITMAP *m = new_mask();
  ellipsefill(m, cx, cy, w, w / 2, 1);
  fill_mask(icon, {"grey", 0, 5}, cx, cy - w / 2, 0, 120, outline);
  // The iris fits inside the white's half height of w / 2: for w 10 the white reaches 5 up and
  // down, the iris has radius 4 and the pupil 2. Each layer covers the last, so the order matters.
  sphere(icon, cx, cy, w / 2 - 1, iris, -1);
  circlefill(icon.sheet, icon.ox + cx, icon.oy + cy, w / 5, dark_outline());
  icon.put(cx - 1, cy - 2, colour_of("grey", 0));
}

void head_shape(const Icon &icon, int cx, int cy, const Tone &tone, int outline) {
  BITMAP *m = new_mask();
  circlefill(m, cx, cy, 8, 1);
  rectfill(m, cx - 4, cy + 6, cx + 4, cy + 12, 1);
  // The shoulders reach down to cy + 19; what passes the bottom of the mask is clipped.
  ellipsefill(m, cx, cy + 14, 12, 5, 1);
  fill_mask(icon, tone, cx - 8, cy - 8, 30, 230, outline);
}

void star_shape(const Icon &icon, int cx, int cy, int r_out, int r_in, int points, const Tone &tone, int outline) {
  BITMAP *m = new_mask();
  double pts[64];
  // Two vertices per point, at most 32, so a full star has up to 16 points.
  const int n = points * 2 > 32 ? 32 : points * 2;
  for (int i = 0; i < n; ++i) {
    // Starts straight up, as y grows downwards, and alternates outer and inner radius: 5 points
    // give ten vertices 36 degrees apart.
    const double a = -pi / 2 + i * pi / points;
    const double r = i % 2 ? r_in : r_out;
    pts[2 * i] = cx + std::cos(a) * r;
    pts[2 * i + 1] = cy + std::sin(a) * r;
  }
  fill_poly(m, pts, n);
  fill_mask(icon, tone, cx, cy, 0, 180, outline);
}

void cloud_shape(const Icon &icon, int cx, int cy, int s, const Tone &tone, int outline) {
  BITMAP *m = new_mask();
  circlefill(m, cx - s, cy + s / 3, s * 2 / 3 + 1, 1);
  circlefill(m, cx, cy - s / 3, s, 1);
  circlefill(m, cx + s, cy + s / 4, s * 3 / 4 + 1, 1);
  // Fills the gaps between the puffs so they read as one body.
  rectfill(m, cx - s, cy + s / 3, cx + s, cy + s - 1, 1);
  fill_mask(icon, tone, cx - s, cy - s, 10, 200, outline);
}

void bricks(const Icon &icon, int top, int rows, const Tone &tone, int outline) {
  for (int r = 0; r < rows; ++r) {
    const int y0 = top + r * 6;
    for (int b = -1; b < 4; ++b) {
      // Odd rows shift by 4 pixels so the joints are staggered: bricks start at 3, 12, 21 in one
      // row and 7, 16, 25 in the next.
      const int x0 = 3 + b * 9 + (r % 2 ? 4 : 0);
      // One mask per brick lets the outline run round each, filling the one-pixel joints as
      // mortar.
      BITMAP *m = new_mask();
      rectfill(m, x0 < 3 ? 3 : x0, y0, x0 + 7 > 28 ? 28 : x0 + 7, y0 + 4, 1);
      fill_mask(icon, tone, x0, y0, 20 + (hash_noise(b, r, 7) >> 2), 180, outline);
    }
  }
}

void web_lines(const Icon &icon, int cx, int cy, int r, int colour) {
  for (int k = 0; k < 8; ++k) {
    const double a = k * pi / 4 + 0.2;
    line(icon.sheet, icon.ox + cx, icon.oy + cy, icon.ox + cx + static_cast<int>(std::cos(a) * r),
         icon.oy + cy + static_cast<int>(std::sin(a) * r), colour);
  }
  for (int ring_r = r / 3; ring_r <= r; ring_r += r / 3)
    for (int k = 0; k < 8; ++k) {
      const double a0 = k * pi / 4 + 0.2, a1 = (k + 1) * pi / 4 + 0.2;
      // A straight thread's middle would lie at about 0.92 of the ring's radius; 0.82 pulls it
      // inwards so the thread hangs between its spokes. Rings step by r / 3: for r 13 they are at
      // 4, 8 and 12.
      const double sag = 0.82;
      const int mx = cx + static_cast<int>(std::cos((a0 + a1) / 2) * ring_r * sag);
      const int my = cy + static_cast<int>(std::sin((a0 + a1) / 2) * ring_r * sag);
      line(icon.sheet, icon.ox + cx + static_cast<int>(std::cos(a0) * ring_r),
           icon.oy + cy + static_cast<int>(std::sin(a0) * ring_r), icon.ox + mx, icon.oy + my, colour);
      line(icon.sheet, icon.ox + mx, icon.oy + my, icon.ox + cx + static_cast<int>(std::cos(a1) * ring_r),
           icon.oy + cy + static_cast<int>(std::sin(a1) * ring_r), colour);
    }
}

void spiral(const Icon &icon, int cx, int cy, int r, int colour) {
  double px = cx, py = cy;
  // A little over two turns, the radius growing evenly from 0 to r. Joining each point to the last
  // leaves no gaps.
  for (double a = 0; a < 4.2 * pi; a += 0.08) {
    const double rr = r * a / (4.2 * pi);
    const double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
    line(icon.sheet, icon.ox + static_cast<int>(px), icon.oy + static_cast<int>(py), icon.ox + static_cast<int>(x),
         icon.oy + static_cast<int>(y), colour);
    px = x;
    py = y;
  }
}

void ring(const Icon &icon, int cx, int cy, int rx, int ry, int colour) {
  BITMAP *clip = icon.sheet;
  // The library's ellipse does not pass through Icon::put, so the clip keeps it in the cell.
  // Afterwards the clip is set to the whole sheet, not to whatever the caller had.
  set_clip_rect(clip, icon.ox, icon.oy, icon.ox + 31, icon.oy + 31);
  ellipse(clip, icon.ox + cx, icon.oy + cy, rx, ry, colour);
  set_clip_rect(clip, 0, 0, clip->w - 1, clip->h - 1);
}

void rune_circle(const Icon &icon, int cx, int cy, int r, int colour) {
  ring(icon, cx, cy, r, r, colour);
  ring(icon, cx, cy, r - 2, r - 2, colour);
  // A five-pointed star inside the rings.
  for (int k = 0; k < 5; ++k) {
    // Each line advances 144 degrees, two fifths of a turn, so five of them close the star.
    const double a0 = -pi / 2 + k * 4 * pi / 5, a1 = -pi / 2 + (k + 1) * 4 * pi / 5;
    line(icon.sheet, icon.ox + cx + static_cast<int>(std::cos(a0) * (r - 2)),
         icon.oy + cy + static_cast<int>(std::sin(a0) * (r - 2)), icon.ox + cx + static_cast<int>(std::cos(a1) * (r - 2)),
         icon.oy + cy + static_cast<int>(std::sin(a1) * (r - 2)), colour);
  }
}

void sparkle(const Icon &icon, int x, int y, int colour) {
  icon.put(x, y, colour);
  icon.put(x - 1, y, colour);
  icon.put(x + 1, y, colour);
  icon.put(x, y - 1, colour);
  icon.put(x, y + 1, colour);
}

void bar(const Icon &icon, int x0, int y0, int x1, int y1, int width, int colour) {
  BITMAP *s = icon.sheet;
  set_clip_rect(s, icon.ox, icon.oy, icon.ox + 31, icon.oy + 31);
  // The mask is not involved, so the colour is the final one and there is no shading or outline.
  thick_line(s, icon.ox + x0, icon.oy + y0, icon.ox + x1, icon.oy + y1, width, colour);
  set_clip_rect(s, 0, 0, s->w - 1, s->h - 1);
}
