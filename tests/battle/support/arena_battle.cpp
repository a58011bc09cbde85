/*
 * Plays a whole battle from a seed without a player and reduces its outcome to a few values that
 * tests can compare. The run makes a party, seeds the draws, puts a recording view over a real or
 * silent one, and takes turns until the battle ends or the cap is reached. What is left of the
 * battle is then hashed. Separately, GamePictures lends the game's own sheets to tests that draw,
 * and gives the former pointers back when it goes.
 */
#include "battle/support/arena_battle.h"

#include <allegro.h>

#include <cstring>
#include <string>

#include "base/battle_switches.h"
#include "base/utilities.h"
#include "battle/battle.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "items/ground_items.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "platform/device.h"
#include "support/headless.h"
#include "ui/frame_state.h"
#include "ui/media_entries.h"
#include "world_data/story_state.h"

namespace battle_test {

namespace {

// FNV-1a over the bytes given, in order.
struct Hash {
  uint64_t value = 1469598103934665603ull;
  void bytes(const void *data, size_t size) {
    const unsigned char *p = static_cast<const unsigned char *>(data);
    for (size_t i = 0; i < size; ++i) {
      value ^= p[i];
      value *= 1099511628211ull;
    }
  }
  // Hashes the raw memory of the value, padding included, so a type that holds addresses needs
  // them cleared first. An array comes in by reference and is hashed whole.
  template <typename T>
  void add(const T &v) {
    bytes(&v, sizeof v);
  }
};

}  // namespace

// Covers the creature records in use, not those past the count. The order of the adds is part of
// the result, so moving or adding one changes every hash stored from earlier runs.
uint64_t battle_state_hash() {
  Hash h;
  for (int i = 0; i < battle_creature_count; ++i) {
    // A copy, so that clearing the sprites leaves the live creature as it is.
    BattleCreature c = battle_creatures[i];
    std::memset(c.sprites, 0, sizeof c.sprites);  // the view's, and addresses differ between runs
    h.add(c);
  }
  h.add(battle_creature_count);
  h.add(battle_grid);
  h.add(battlefield_objects);
  h.add(battlefield_object_count);
  h.add(corpse_list);
  h.add(battle_ground_items);
  h.add(initiative_list);
  h.add(turn_index);
  h.add(round_counter);
  h.add(victory_flag);
  h.add(battle_fled);
  for (int m = 0; m < party_body_count; ++m) h.add(characters[m]);
  h.add(quest_vars);
  return h.value;
}

ArenaRun run_arena_battle(uint32_t seed, int battle_kind, int members, int turn_cap, ArenaView view,
                          void (*prepare)()) {
  ArenaRun run;
  make_party(members);
  battle_scratch_group = LevelNpc{};
  // Comes before the battle is set up, so that draws made during the set-up repeat as well.
  seed_random(seed);
  // The recording view keeps the message log whatever draws underneath.
  BattleView inner;
  if (view == ArenaView::real) {
    install_battle_view();
    // Copied before the recording view is installed, since that call replaces battle_view and
    // needs this one to pass drawing on to.
    inner = battle_view;
  } else {
    inner = silent_battle_view();
  }
  install_recording_view(inner);

  set_up_battle(battle_kind, arena_enemy_side, group_scratch);
  // Both sides are played by the monster rules, as in quick combat.
  quick_combat = 1;
  effect_frame_delay = effect_frame_quick_ms;
  action_pause_delay = action_pause_quick_ms;
  // Runs after the set-up and the quick settings, so it can change either before the first turn.
  if (prepare) prepare();
  for (run.turns = 0; run.turns < turn_cap; ++run.turns)
    if (play_next_turn(battle_kind)) {
      // The break skips the loop's own increment, so the last turn is counted by hand: if the
      // third call ends the battle, turns is 2 here and becomes 3.
      run.ended = true;
      ++run.turns;
      break;
    }
  run.rounds = round_counter;
  run.messages = recorded_messages();
  run.state_hash = battle_state_hash();
  battle_view = silent_battle_view();
  return run;
}

// The picture pointers as they were before a GamePictures took their place.
struct GamePictures::Kept {
  DATAFILE *media;
  BITMAP *graphics, *dithered, *stone, *ice;
};

namespace {

struct Loaded {
  DATAFILE *media = nullptr;
  BITMAP *graphics = nullptr, *dithered = nullptr, *stone = nullptr, *ice = nullptr;
};

// Loads once per run. A failed try is remembered too, and later calls get the same null pointers
// without going to the disk again.
Loaded &loaded_pictures() {
  static Loaded pictures;
  static bool tried = false;
  if (tried) return pictures;
  tried = true;
  std::string dir = test::game_dir() + "/";
  pictures.media = load_datafile((dir + "media.pak").c_str());
  // The palette for the sheets is inside this file, so without it no sheet is loaded.
  if (!pictures.media) return pictures;
  RGB *palette = static_cast<RGB *>(pictures.media[media_sheet_palette].dat);
  pictures.graphics = load_pcx((dir + "tamgraph.dat").c_str(), palette);
  pictures.stone = load_pcx((dir + "tamstone.dat").c_str(), palette);
  pictures.ice = load_pcx((dir + "tamice.dat").c_str(), palette);
  if (pictures.graphics) {
    // Starts as a plain 8-bit copy of the main sheet, of the same size.
    pictures.dithered = create_bitmap_ex(8, pictures.graphics->w, pictures.graphics->h);
    blit(pictures.graphics, pictures.dithered, 0, 0, 0, 0, pictures.graphics->w, pictures.graphics->h);
  }
  return pictures;
}

}  // namespace

// The old pointers are saved in the initialiser, before the body overwrites them.
GamePictures::GamePictures() : kept_(new Kept{media, graphics_sheet, dithered_graphics_sheet, stone_sheet, ice_sheet}) {
  test::headless();
  platform::set_graphics_mode(1);
  // Made as start-up makes them, and kept for the run as the game keeps them.
  if (!back_buffer) create_working_bitmaps();
  Loaded &pictures = loaded_pictures();
  media = pictures.media;
  graphics_sheet = pictures.graphics;
  dithered_graphics_sheet = pictures.dithered;
  stone_sheet = pictures.stone;
  ice_sheet = pictures.ice;
}

// Puts the old pointers back but destroys no bitmap: the loaded ones stay with loaded_pictures for
// the next user.
GamePictures::~GamePictures() {
  media = kept_->media;
  graphics_sheet = kept_->graphics;
  dithered_graphics_sheet = kept_->dithered;
  stone_sheet = kept_->stone;
  ice_sheet = kept_->ice;
  delete kept_;
}

}  // namespace battle_test
