// What the levels keep for the whole process, not reset with the game: the
// staged image of a level file being read, the map view's listing of its
// pictures and what the last drawing of the view left for the next one.
// Nothing here is saved or read by a rule as game state.
#pragma once

#include <cstdint>

#include "levels/level_files.h"        // level_state_file_size
#include "levels/map_pictures_cache.h"
#include "levels/map_pictures_view.h"

// The map view gathers its pictures in a plain array and moves them to the
// list in batches: a view places a few hundred, each too small a step for
// the vector's own growth checks.
constexpr int gathered_capacity = 1024;

struct levels_process_record {
  // A level state file read whole, applied only once it proved sound.
  unsigned char staged_image[level_state_file_size]{};
  // The view being listed: its pictures, the cell and the drawing step they
  // belong to, and the batch not yet moved to the list.
  ViewPictures pictures;
  int view_column = 0;  // the view cell being drawn
  int view_row = 0;
  ViewStep step = step_base;
  ViewPicture gathered[gathered_capacity]{};
  int gathered_count = 0;
  MapPicturesCache map_pictures;
  // The view the screen was last given whole: which drawing it was and the
  // screen's version of the view's rectangle right after (0: none).
  uint64_t shown_drawing = 0;
  uint64_t shown_version = 0;
  map_pictures::Tiles view_tiles{};  // the tiles changed in place, for presenting
  // What the screen was last given around the view: from which frame (null:
  // not the frame and the panel alone), which panel drawing, and each
  // strip's version of the screen right after.
  const BITMAP *shown_frame = nullptr;
  uint64_t shown_panel_drawing = 0;
  uint64_t shown_strip_versions[4]{};
};
extern levels_process_record levels_process;
