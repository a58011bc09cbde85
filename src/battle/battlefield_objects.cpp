// Things lying on battle squares, and the squares where creatures died.
// Not built yet beyond finding and clearing: nothing is ever added.
#include "battle/battlefield_objects.h"

#include <algorithm>

BattlefieldObject battlefield_objects[battlefield_object_capacity];
int16_t battlefield_object_count = 0;
CorpseEntry corpse_list[corpse_capacity];

void BattlefieldObject::clear_battlefield_object() {
  type = object_free;
  duration = 0;
  x = -1;
  y = -1;
}

void clear_battlefield_objects() {
  for (BattlefieldObject &o : battlefield_objects) o.type = object_free;
  battlefield_object_count = 0;
}

int find_battlefield_object(int x, int y, int type) {
  int searched = std::min<int>(battlefield_object_count, battlefield_object_capacity);
  for (int i = 0; i < searched; ++i) {
    const BattlefieldObject &o = battlefield_objects[i];
    if (o.type == type && o.x == x && o.y == y) return i;
  }
  return -1;
}

void add_battlefield_object(int, int, int) {}
void remove_web_at(int, int) {}
void age_battlefield_objects() {}
void create_terrain_area(int, int, int) {}
int place_statue(int) { return -1; }

void clear_corpse_list() {
  for (CorpseEntry &c : corpse_list) c.used = 0;
}

int count_corpses() {
  int n = 0;
  for (const CorpseEntry &c : corpse_list) n += c.used == 1;
  return n;
}

void add_corpse(int, int) {}

void reset_battlefield_objects() {
  for (BattlefieldObject &o : battlefield_objects) {
    o = BattlefieldObject{};
    o.clear_battlefield_object();
  }
  battlefield_object_count = 0;
  for (CorpseEntry &c : corpse_list) c = {0, 0, 0};
}
