// What the levels keep for the whole process, not reset with the game: the
// staged image of a level file being read, the map view's listing of its
// pictures and what the last drawing of the view left for the next one.
// Nothing here is saved or read by a rule as game state.
#pragma once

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
};
extern levels_process_record levels_process;
