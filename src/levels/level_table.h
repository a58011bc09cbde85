// Which file holds each level: the level map files under Levels/ and the
// light maps of the dark levels.
#pragma once

// Per-level tables are indexed by level number up to this bound.
constexpr int level_table_size = 500;
// Level state files and their saved copies exist for levels 0..149.
constexpr int level_file_limit = 150;
// The level number of the scratch map "temp".
constexpr int temp_level_number = 666;

// The map file name of a level without directory or extension ("odrewold"),
// or null for a number that has no map file.
const char *level_map_name(int level);
// "Levels/<name>.al2" into the target; 0, or -1 for a number without a map.
int level_map_path(int level, char *target, int size);
// The level number whose map file has this name, or -1.
int level_number_of_name(const char *name);
// The light file of a level ("Levels/CAVEMEN.li"), or null when it has none.
const char *level_light_path(int level);
// 1 when change_level may go to the level: it has a map file and lies
// inside the per-level tables.
int level_is_enterable(int level);
