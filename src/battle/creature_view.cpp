// Creatures in the battle window, in all four sizes: the picture by what
// the viewer can make out (seen, heard, invisible, petrified, frozen,
// helpless, a false shape), the overlays, the row of trouble markers, the
// facing marks, the active arrow and the party's bars; and the work
// pictures each creature carries, with the blood its wounds leave on them.
#include <allegro.h>

#include <vector>

#include "base/battle_switches.h"
#include "base/game.h"
#include "battle/battle_grid.h"
#include "battle/battle_process.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view_pictures.h"
#include "battle/effect_random.h"
#include "battle/sight_light.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/member_body.h"
#include "characters/party_state.h"
#include "spells/spell_table.h"
#include "ui/frame_state.h"
#include "ui/masked_copy.h"
#include "ui/media_access.h"
#include "ui/media_entries.h"
#include "ui/palette_colours.h"

namespace {

// The work pictures the view made, by creature index (the battle's process
// record says why they are not in the creature records).
constexpr auto &made_sprites = battle_process.made_sprites;
constexpr int stone_rows_up = 384;  // creature pictures on the stone and ice sheets sit this much higher

// An unknown size code counts as one square, so the result can index sprite_work_bitmaps and pick
// a picture size without another check.
int size_of(const BattleCreature &c) { return c.size >= size_normal && c.size <= size_wide ? int{c.size} : int{size_normal}; }

const CreatureTemplate &kind_of(const BattleCreature &c) { return creature_template(c.template_); }

// Three panel modes hide the active creature's marks. draw_party_bars asks this too and moves its
// bars up one row when the answer is yes.
int marks_active(int creature) {
  return creature == active_creature && battle_panel_mode != panel_empty && battle_panel_mode != panel_keep_unmarked &&
         battle_panel_mode != panel_nothing;
}

// The one-square kinds a hallucinating party member may see instead of a
// creature, gathered once from the first 300 kinds.
const std::vector<int> &one_square_kinds() {
  // Both references point into the process record, so the list is gathered once for all callers.
  // The flag is kept apart from the list because an empty result must also count as gathered.
  std::vector<int> &kinds = battle_process.one_square_kinds;
  bool &gathered = battle_process.one_square_kinds_gathered;
  if (!gathered) {
    for (int k = 1; k < 300; ++k)
      if (creature_templates[k].Size == size_normal && creature_templates[k].Name[0] != '\0') kinds.push_back(k);
    gathered = true;
  }
  return kinds;
}

// A false shape that stays the same for a creature through one round.
int false_kind(const BattleCreature &c, int creature) {
  const std::vector<int> &kinds = one_square_kinds();
  if (kinds.empty()) return -1;
  // The key uses only the creature's index, the round and its maximum hit points and draws no
  // dice, so every redraw within a round gives the same shape. Unsigned arithmetic may wrap, but
  // the remainder stays a valid index.
  uint32_t key = stable_hash(static_cast<uint32_t>(creature) * 2654435761u ^ stable_hash(round_counter) ^
                             static_cast<uint32_t>(c.max_hit_points) * 40503u);
  return kinds[key % kinds.size()];
}

// With no source the work picture is left as it was; draw_creature clears it first, so the
// creature then comes out blank rather than as the previous one. Allegro's blit copes with
// overlapping areas when source and target are the same bitmap.
void copy_picture(BITMAP *from, int sx, int sy, BITMAP *work) {
  if (!from) return;
  if (from == work)
    blit(from, work, sx, sy, 0, 0, work->w, work->h);
  else
    opaque_copy(from, work, sx, sy, 0, 0, work->w, work->h);
}

// r is a length in pixels, with 30 for a full bar. Below 1 only the background shows, and the cap
// at 31 keeps an overfull bar inside the 32-pixel square: r = 45 ends at wx + 31.
void draw_bar(int wx, int y, double r, int colour) {
  for (int row = y; row <= y + 1; ++row) {
    hline(battle_view_bitmap, wx + 1, row, wx + 28, colour_bar_background);
    if (r >= 1) {
      int end = static_cast<int>(r);
      if (end > 31) end = 31;
      hline(battle_view_bitmap, wx + 1, row, wx + end, colour);
    }
  }
}

void draw_party_bars(const BattleCreature &c, int creature, int wx, int wy) {
  // This guards the division below; the test of max_magic_points does the same for the magic bar.
  if (c.max_hit_points <= 0) return;
  const Character &m = characters[c.character_index];
  const int with_magic = spellcaster_flags[c.character_index] == 1 && m.max_magic_points > 0;
  const int active = marks_active(creature);
  // The colour changes at one third and two thirds of full health: 12 of 40 hit points give r = 9,
  // the warning colour, while 20 of 40 give 15, the wounded colour.
  double r = 30.0 * c.hit_points / c.max_hit_points;
  int colour = r < 10 ? colour_warning : r < 20 ? colour_health_bar_wounded : colour_health_bar;
  // Each bar is two rows high, so a spellcaster's health bar starts at wy + 28 and the magic bar
  // fills wy + 30 and wy + 31. Without magic the health bar takes those last two rows itself.
  int hp_row = with_magic ? (active ? wy + 27 : wy + 28) : (active ? wy + 29 : wy + 30);
  draw_bar(wx, hp_row, r, colour);
  if (with_magic) draw_bar(wx, hp_row + 2, 30.0 * m.magic_points / m.max_magic_points, colour_magic_bar);
}

// Colour 18 on the edge of the creature's box that it faces.
void draw_facing_marks(const BattleCreature &c, int wx, int wy) {
  const int size = size_of(c);
  const int w = picture_width(size);
  const int tall = size == size_tall || size == size_big;
  // A figure height of 0 stands for the full two squares. The box grows upwards from the bottom of
  // the creature's own square: height 50 puts its top at wy - 18, while the bottom stays at wy +
  // 31.
  int h = kind_of(c).FigureHeight;
  if (h == 0) h = 64;
  const int x0 = wx, x1 = wx + w - 1;
  const int y0 = tall ? wy + 32 - h : wy, y1 = wy + 31;
  const int mid_x = wx + w / 2 - 2;
  const int mid_y = tall ? wy - h + h / 2 + 30 : wy + 14;
  BITMAP *b = battle_view_bitmap;
  const int mark = colour_facing_mark;
  // Facings follow the numeric keypad: 8 is up, 2 down, 4 left, 6 right, and the odd ones are
  // corners. Sides get a four-pixel line, corners an angle of two short lines; 5 or any other
  // value draws nothing.
  switch (c.facing) {
    case 8:
      hline(b, mid_x, y0, mid_x + 3, mark);
      break;
    case 2:
      hline(b, mid_x, y1, mid_x + 3, mark);
      break;
    case 4:
      vline(b, x0, mid_y, mid_y + 3, mark);
      break;
    case 6:
      vline(b, x1, mid_y, mid_y + 3, mark);
      break;
    case 7:
      hline(b, x0, y0, x0 + 2, mark);
      vline(b, x0, y0 + 1, y0 + 2, mark);
      break;
    case 9:
      hline(b, x1 - 2, y0, x1, mark);
      vline(b, x1, y0 + 1, y0 + 2, mark);
      break;
    case 1:
      hline(b, x0, y1, x0 + 2, mark);
      vline(b, x0, y1 - 2, y1 - 1, mark);
      break;
    case 3:
      hline(b, x1 - 2, y1, x1, mark);
      vline(b, x1, y1 - 2, y1 - 1, mark);
      break;
    default:
      break;
  }
}

// The arrow pictures lie in keypad order with 5 left out, so facing 6 is entry media_first_arrow +
// 4. An unknown facing gets the last arrow, the one for 9.
int arrow_entry(int facing) {
  static const int facings[8] = {1, 2, 3, 4, 6, 7, 8, 9};
  for (int k = 0; k < 8; ++k)
    if (facings[k] == facing) return media_first_arrow + k;
  return media_first_arrow + 7;
}

// The outline of a picture: the ends of every run of opaque pixels, by rows
// and by columns, in colour 152.
void outline_of(BITMAP *from, int sx, int sy, BITMAP *to) {
  clear_to_color(to, 0);
  if (!from) return;
  const int w = to->w, h = to->h;
  // Allegro's getpixel gives -1 outside the bitmap, so testing for more than 0 treats a cell
  // reaching past the sheet as transparent.
  auto opaque = [&](int x, int y) { return getpixel(from, sx + x, sy + y) > 0; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (opaque(x, y) && (x == 0 || !opaque(x - 1, y) || x == w - 1 || !opaque(x + 1, y)))
        putpixel(to, x, y, colour_outline);
  // The row pass misses the inner pixels of flat tops and bottoms; this column pass adds them. The
  // box's own border counts as an end of a run, so a figure touching it still gets a closed
  // outline.
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (opaque(x, y) && (y == 0 || !opaque(x, y - 1) || y == h - 1 || !opaque(x, y + 1)))
        putpixel(to, x, y, colour_outline);
}

// The first matching flag decides, so their order matters for a creature with several. Each colour
// is a random shade from a short palette run, such as 107 to 111 for the first and 32 to 39
// without a flag.
int blood_drop_colour(int creature) {
  if (test_creature_flag(creature, "GBC")) return 107 + effect_random(5);
  if (test_creature_flag(creature, "BBC")) return 144 + effect_random(4);
  if (test_creature_flag(creature, "PBC")) return 181 + effect_random(4);
  if (test_creature_flag(creature, "YBC")) return 74 + effect_random(4);
  if (test_creature_flag(creature, "VBC")) return 44 + effect_random(4);
  return 32 + effect_random(8);
}

}  // namespace

void replace_bitmap_colour(BITMAP *bitmap, int width, int height, int from, int to) {
  if (!bitmap) return;
  for (int y = 0; y < height && y < bitmap->h; ++y)
    for (int x = 0; x < width && x < bitmap->w; ++x)
      if (getpixel(bitmap, x, y) == from) putpixel(bitmap, x, y, to);
}

void draw_creature_markers(int creature) {
  if (!is_creature_index(creature) || !battle_view_bitmap) return;
  const BattleCreature &c = battle_creatures[creature];
  if (c.effects[STATUS_FROZEN_SOLID] == 1) return;
  // The position is worked out from the camera and not passed in, so the markers can be drawn
  // without going through draw_creature.
  int x = battle_square_pixels * (c.x - battle_camera.x);
  int y = battle_square_pixels * (c.y - battle_camera.y);
  if (c.size == size_tall || c.size == size_big) {
    int h = kind_of(c).FigureHeight;
    // For a tall figure the row starts at the top of the figure: the lower edge of its square less
    // its height, or one whole square higher when no height is given.
    y = h == 0 ? battle_square_pixels * (c.y - battle_camera.y - 1) : battle_square_pixels * (c.y - battle_camera.y + 1) - h;
  }
  // A 0 means no marker, and the ones shown close up to the left: a creature that is wounded and
  // poisoned gets colour 73 at x and colour 100 at x + 4, with no gaps for the others.
  const int colours[7] = {c.hit_points != c.max_hit_points ? 73 : 0,
                          c.bleeding > 0 ? 34 : 0,
                          c.effects[STATUS_POISONED] != 0 ? 100 : 0,
                          c.is_confused() ? 167 : 0,
                          c.can_act() == 0 ? 86 : 0,
                          c.effects[SPELL_SLEEP] != 0 ? 183 : 0,
                          c.effects[SPELL_CHARM] != 0 ? 121 : 0};
  for (int colour : colours)
    if (colour) {
      rectfill(battle_view_bitmap, x, y, x + 3, y + 4, colour);
      x += 4;
    }
}

// (wx, wy) is the upper left corner of the creature's own square. One look is chosen, composed on
// the shared work picture of its size and copied to the view; overlays, markers, arrow and bars
// then go on top, so their order is their layering.
void draw_creature(int creature, int wx, int wy, int hallucination) {
  BattleCreature &c = battle_creatures[creature];
  const int viewer = battle_viewer();
  const BattleCreature *v = is_creature_index(viewer) ? &battle_creatures[viewer] : nullptr;
  const int hidden = is_creature_hidden(creature);
  int heard = 0;
  if (hidden) {
    // A hidden creature is heard only while it lives and the viewer has aural perception; if it is
    // also invisible, the viewer must detect that too. Otherwise nothing is drawn, not even its
    // markers. Without a viewer nothing hidden is heard.
    heard = c.dead == 0 && v && v->effects[SPELL_AURAL_PERCEPTION] > 0 &&
            (c.effects[STATUS_INVISIBLE] == 0 || v->effects[SPELL_DETECT_INVISIBLE] > 0);
    if (!heard) return;
  }
  const int size = size_of(c);
  const int w = picture_width(size), h = picture_height(size);
  int cell_x = 2 * c.sprite_cell_x, cell_y = 2 * c.sprite_cell_y;
  // Party bodies take the first records, so the creature index is also the character index here.
  if (size == size_normal && creature < party_body_count) {
    cell_x = 2 * characters[creature].portrait_x;
    cell_y = 2 * characters[creature].portrait_y;
  }
  int false_cell_x = -1, false_cell_y = 0;
  if (hallucination && size == size_normal) {
    int k = false_kind(c, creature);
    if (k >= 0) {
      false_cell_x = 2 * creature_templates[k].ImageX;
      false_cell_y = 2 * creature_templates[k].ImageY;
    }
  }
  const int action_frame = kind_of(c).AttackFrame == 1;
  int action = creature == action_pose_creature;
  // A one-square monster without an attack frame has no second picture to show, so it keeps
  // standing. Party bodies and larger creatures are not held back by this test.
  if (size == size_normal && creature >= party_body_count && !action_frame) action = 0;

  enum { normal, helpless, petrified, invisible, heard_only, frozen } look = normal;
  // Later tests override earlier ones, so their order is the priority: a helpless creature that is
  // also petrified shows as stone, and being frozen beats every other look. Stone and ice exist
  // here only for one-square creatures.
  if (c.can_act() != 1) look = helpless;
  if (size == size_normal && c.effects[STATUS_PETRIFIED] == 1) look = petrified;
  if (c.effects[STATUS_INVISIBLE] != 0) look = invisible;
  if (heard) look = heard_only;
  if (size == size_normal && c.effects[STATUS_FROZEN_SOLID] == 1) look = frozen;

  BITMAP *work = sprite_work_bitmaps[size];
  if (!work) return;
  clear_to_color(work, 0);
  switch (look) {
    case normal:
      // The creature's own pictures carry its blood, so they come before the clean sheet, which
      // serves when none were made.
      if (BITMAP *own = sprite_of(creature, action ? sprite_action : sprite_standing))
        copy_picture(own, 0, 0, work);
      else
        copy_picture(graphics_sheet, cell_x, cell_y + (action ? h : 0), work);
      break;
    case helpless:
      copy_picture(see_through_pictures(), cell_x, cell_y + (size != size_normal && action && action_frame ? h : 0),
                   work);
      break;
    case petrified:
      // A creature at row 480 of the main sheet is found at row 96 of this one.
      copy_picture(stone_pictures(), cell_x, cell_y - stone_rows_up, work);
      break;
    case frozen:
      copy_picture(ice_pictures(), cell_x, cell_y - stone_rows_up, work);
      break;
    case invisible:
    case heard_only:
      if (BITMAP *own = sprite_of(creature, action ? sprite_action_outline : sprite_outline))
        copy_picture(own, 0, 0, work);
      else
        outline_of(graphics_sheet, cell_x, cell_y + (action ? h : 0), work);
      // The recolouring is done on the work copy, so the stored outline keeps its colour for the
      // next draw.
      if (look == heard_only) replace_bitmap_colour(work, w, h, colour_outline, colour_warning);
      break;
  }
  // The false shape covers the stone, ice or helpless picture already composed. The viewer still
  // sees itself as it is, and outlines are left alone since they show no kind to mistake.
  if (false_cell_x >= 0 && look != invisible && look != heard_only && creature != viewer)
    copy_picture(graphics_sheet, false_cell_x, false_cell_y, work);

  const int top = size == size_tall || size == size_big ? wy - battle_square_pixels : wy;
  if (c.mirrored == 1) masked_sprite(battle_view_bitmap, work, wx, top);
  else masked_sprite_mirrored(battle_view_bitmap, work, wx, top);

  // These overlays use wy and not top, so on a tall creature they cover only its lower square.
  if (size == size_normal || size == size_tall) {
    if (is_swimming(c) && !test_creature_flag(creature, "SWI")) masked_copy(graphics_sheet, battle_view_bitmap, 96, 0, wx, wy, 32, 32);
    if (c.effects[SPELL_ROOTS] == 1) masked_copy(graphics_sheet, battle_view_bitmap, 1472, 352, wx, wy, 32, 32);
  }
  if (size == size_normal && graphics_sheet) {
    if (c.effects[SPELL_SLIME_BREATH] == 1) masked_copy(graphics_sheet, battle_view_bitmap, 1376, 256, wx, wy, 32, 32);
    // This picture is larger than a square; the offsets centre it, with 6 pixels over on each side
    // and 12 above and below.
    if (c.effects[SPELL_IMPRISON] == 1) masked_copy(graphics_sheet, battle_view_bitmap, 1626, 1122, wx - 6, wy - 12, 44, 56);
  }
  draw_creature_markers(creature);
  if (game.AlwaysShowEnemyFacing == 1 && c.side != side_party && look != frozen) draw_facing_marks(c, wx, wy);
  if (size != size_normal) return;
  // While the party is being placed the arrow shows whatever the panel mode; in play it also needs
  // a living, visible creature.
  if (creature == active_creature &&
      (placement_phase || (c.dead == 0 && marks_active(creature) && !hidden)))
    if (BITMAP *arrow = media_bitmap(arrow_entry(c.facing))) masked_sprite(battle_view_bitmap, arrow, wx, wy);
  // The index must be a real character's because draw_party_bars looks it up in characters. A
  // hallucinating viewer sees bars only on itself, as they would give away who belongs to the
  // party.
  if (c.character_index != no_character && c.character_index != steered_ball_lightning && c.character_index >= 0 &&
      c.dead == 0 && !hidden && (!hallucination || creature == viewer))
    draw_party_bars(c, creature, wx, wy);
}

BITMAP *sprite_of(int creature, int which) {
  if (creature < 0 || creature >= battle_creature_capacity || which < 0 || which > 3) return nullptr;
  return made_sprites[creature][which];
}

void build_creature_sprites(int creature, int redraw) {
  if (creature < 0 || creature >= battle_creature_capacity) return;
  BattleCreature &c = battle_creatures[creature];
  const int size = size_of(c);
  const int w = picture_width(size), h = picture_height(size);
  BITMAP **made = made_sprites[creature];
  // A redraw keeps the bitmaps if their size still fits; a changed size releases them first, so
  // none is lost.
  if (!redraw || !made[0] || made[0]->w != w || made[0]->h != h) {
    release_creature_sprites(creature);
    for (int k = 0; k < 4; ++k) made[k] = create_bitmap_ex(8, w, h);
  }
  for (int k = 0; k < 4; ++k) {
    // The record holds a second pointer to the same bitmap, not a copy; made_sprites owns it,
    // which is why releasing clears both.
    c.sprites[k] = made[k];
    if (!made[k]) return;
  }
  const int x = 2 * c.sprite_cell_x, y = 2 * c.sprite_cell_y;
  outline_of(graphics_sheet, x, y, made[sprite_outline]);
  // The action picture lies directly below the standing one, one picture height further down the
  // sheet.
  outline_of(graphics_sheet, x, y + h, made[sprite_action_outline]);
  clear_to_color(made[sprite_standing], 0);
  clear_to_color(made[sprite_action], 0);
  if (graphics_sheet) {
    // masked_blit skips colour 0, so without the clearing above old pixels would show through.
    // Repainting from the sheet also removes any blood.
    masked_blit(graphics_sheet, made[sprite_standing], x, y, 0, 0, w, h);
    masked_blit(graphics_sheet, made[sprite_action], x, y + h, 0, 0, w, h);
  }
}

void release_creature_sprites(int creature) {
  if (creature < 0 || creature >= battle_creature_capacity) return;
  for (int k = 0; k < 4; ++k) {
    if (made_sprites[creature][k]) destroy_bitmap(made_sprites[creature][k]);
    made_sprites[creature][k] = nullptr;
    battle_creatures[creature].sprites[k] = nullptr;
  }
}

void bleed_on_pictures(int creature, int damage) {
  if (!is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  BITMAP *standing = sprite_of(creature, sprite_standing), *action = sprite_of(creature, sprite_action);
  if (!standing || c.max_hit_points <= 0 || test_creature_flag(creature, "DNB")) return;
  // The steps add up. A hit for 25% of the maximum passes 20, 10 and 5, so it leaves 1 + 3 + 2 + 1
  // = 7 drops; one above 90% leaves 34, and one of 5% or less a single drop.
  const double p = 100.0 * damage / c.max_hit_points;
  int drops = p > 90 ? 4 : 1;
  static const struct {
    double above;
    int more;
  } steps[] = {{80, 3}, {70, 3}, {60, 3}, {50, 6}, {40, 5}, {30, 4}, {20, 3}, {10, 2}, {5, 1}};
  for (const auto &s : steps)
    if (p > s.above) drops += s.more;
  // The opaque pixels are counted first, so a drop always finds one.
  std::vector<int> opaque;
  for (int y = 0; y < standing->h; ++y)
    for (int x = 0; x < standing->w; ++x)
      if (getpixel(standing, x, y) != 0) opaque.push_back(y * standing->w + x);
  if (opaque.empty()) return;
  for (int d = 0; d < drops; ++d) {
    int at = opaque[effect_random(static_cast<int>(opaque.size()))];
    int x = at % standing->w, y = at / standing->w;
    int colour = blood_drop_colour(creature);
    putpixel(standing, x, y, colour);
    // The same spot is stained in the action pose only where the figure covers it, so no blood
    // hangs in the air beside it.
    if (action && getpixel(action, x, y) != 0) putpixel(action, x, y, colour);
  }
}
