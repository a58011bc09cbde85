// The story's road on Anhsirk after the cannibals: Calma's Idol of Ra from
// the eastern pyramid (the western one's scarab opens it), the keys of the
// sun, the moon and the stars from the isle's dungeons, the portal in the
// dark castle, Hell's levels and the last fight.
#include <deque>
#include <string>

#include "autoplay/road.h"
#include "world_data/quest_variables.h"

namespace autoplay {

namespace {

constexpr int anhsirk_town = level_anhsirk_town;
constexpr int anhsirk_map = level_anhsirk_map;
constexpr int town_x = 84, town_y = 88;  // the town's gate on the isle's map
constexpr int calma = 388;               // the elder: the Idol of Ra, the castle
constexpr int innkeeper = 387;           // Sokka: food
constexpr int town_healer = 385;         // Tyfko: raising
constexpr int herbalist = 450;           // Gulle: herbs
constexpr int theb = 431;                // bows, arrows and bolts
constexpr int orchids_carried = 6;
constexpr int idol_sought = 1, idol_brought = 2;
constexpr int key_set = 1;
constexpr int game_won = 1;
// Rations for the isle's deep dungeons and their rests.
constexpr int food_carried = 120;
// The boats between the isles, the home isle's open land by the road to
// Galatako the party trains on for the pyramids, and the members' average
// level it trains to.
constexpr int caver = 383, ghumak = 89;
constexpr int home_training_x = 51, home_training_y = 46;
constexpr int trained_for_pyramids = 15;

// The western pyramid holds the scarab that opens the eastern one.
constexpr int western_pyramid_x = 41, western_pyramid_y = 15;
constexpr int scarab_floor = 89;
constexpr int scarab_secret_door_x = 23, scarab_secret_door_y = 73;
constexpr int scarab_x = 10, scarab_y = 76;
constexpr int eastern_pyramid_x = 45, eastern_pyramid_y = 13;
constexpr int bronze_door_x = 45, bronze_door_y = 41;  // the scarab's lock, on 90
constexpr int moon_x = 79, moon_y = 12, idol_x = 85, idol_y = 8;  // on 92
constexpr int tombs_x = 82, tombs_y = 14;
constexpr int sun_x = 76, sun_y = 5;
constexpr int spider_caves_x = 24, spider_caves_y = 27;
constexpr int stars_x = 53, stars_y = 31;
constexpr int castle_x = 56, castle_y = 75;  // Calma shows it on the map
constexpr int dark_castle = 94;
// The hall's three holes round the bare stone where the portal opens.
constexpr int sun_hole_x = 44, sun_hole_y = 44;
constexpr int moon_hole_x = 47, moon_hole_y = 43;
constexpr int stars_hole_x = 50, stars_hole_y = 44;
constexpr int portal_x = 47, portal_y = 47;
constexpr int hell_first = 98, hell_last = 106;
constexpr int hell_lords_guard = 154;

const char *named(const std::string &text) {
  static std::deque<std::string> names;
  names.push_back(text);
  return names.back().c_str();
}

Step to_level(const std::string &name, How how, int level, int to) {
  return {named(name), how, level, 0, 0, 0, -1, 0, to};
}

// The isle's dungeons: their mouths on its map and their floors from the
// mouth on, climbed (the pyramids) or gone down.
struct Dungeon {
  std::string name;
  int map_x, map_y;
  std::vector<int> floors;
  bool upward;
  // Each floor cleared of the groups in reach on the way on, or only the
  // way on walked and who bars it fought.
  bool cleared;
};
const Dungeon western{"the western pyramid", western_pyramid_x, western_pyramid_y, {87, 88, 89}, true, false};
const Dungeon eastern{"the eastern pyramid", eastern_pyramid_x, eastern_pyramid_y, {90, 91, 92}, true, true};
const Dungeon tombs{"the tombs", tombs_x, tombs_y, {51, 52, 53, 96}, false, false};  // down to the Key of the sun
const Dungeon spider_caves{"the spider caves", spider_caves_x, spider_caves_y, {121, 122, 123, 124, 125},
                           false, false};  // down to the queen's nest
const Dungeon castle{"the dark castle", castle_x, castle_y, {dark_castle}, false, false};
const Dungeon *const dungeons[] = {&western, &eastern, &tombs, &spider_caves, &castle};

// The item named is one the road's later steps want.
Step take(const char *name, int level, int x, int y, const char *item = nullptr) {
  Step s{name, how_take, level, 0, x, y};
  s.item = item;
  return s;
}

// On from the floor at the index to the next.
Step deeper(const Dungeon &d, size_t i) {
  return to_level("on into " + d.name + " (" + std::to_string(d.floors[i + 1]) + ")",
                  d.upward ? how_stairs_up : how_stairs_down, d.floors[i], d.floors[i + 1]);
}

bool opens_way(const Step &s) { return s.how == how_search || (s.how == how_use_key && s.quest_var < 0); }

// The floors of a dungeon from its mouth on the isle's map, each cleared of
// the groups the party reaches on the way deeper (up, for a pyramid); what
// the floors hold is taken by the steps given for them.
void dungeon_in(std::vector<Step> &r, const Dungeon &d, const std::vector<std::vector<Step>> &on_floor) {
  const std::vector<int> &floors = d.floors;
  r.push_back({named("into " + d.name), how_enter_at, anhsirk_map, 0, d.map_x, d.map_y, -1, 0, floors[0]});
  for (size_t i = 0; i < floors.size(); ++i) {
    const std::string where = d.name + " (" + std::to_string(floors[i]) + ")";
    // A door found or opened first: the groups behind it are in reach then.
    if (i < on_floor.size())
      for (const Step &s : on_floor[i])
        if (opens_way(s)) r.push_back(s);
    if (d.cleared) r.push_back({named(where + " cleared"), how_clear_most, floors[i]});
    if (i < on_floor.size())
      for (const Step &s : on_floor[i])
        if (!opens_way(s)) r.push_back(s);
    if (i + 1 < floors.size()) r.push_back(deeper(d, i));
  }
}

// Out of a dungeon to the isle's map from its floor at the index.
void dungeon_out(std::vector<Step> &r, const Dungeon &d, size_t from) {
  for (size_t i = from; i > 0; --i)
    r.push_back(to_level("back through " + d.name + " (" + std::to_string(d.floors[i - 1]) + ")",
                         d.upward ? how_stairs_down : how_stairs_up, d.floors[i], d.floors[i - 1]));
  r.push_back(to_level("out of " + d.name, how_leave_level, d.floors[0], anhsirk_map));
}
void dungeon_out(std::vector<Step> &r, const Dungeon &d) { dungeon_out(r, d, d.floors.size() - 1); }

// Back in Anhsirk Town: the dead raised, food bought, and out again.
// The dead are carried to the temple: its raising is the way on, not a load.
void town_visit(std::vector<Step> &r, const std::string &after, bool out = true) {
  r.push_back({named("into Anhsirk Town after " + after), how_enter_at, anhsirk_map, 0, town_x, town_y, -1, 0,
               anhsirk_town, {}, true});
  r.push_back({named("the dead raised after " + after), how_raise, anhsirk_town, town_healer, 0, 0, -1, 0, -1, {},
               true});
  r.push_back({named("food after " + after), how_buy_food, anhsirk_town, innkeeper, 0, 0, -1, food_carried});
  // A cure for the poison of the isle's groups and traps (the spells
  // against it come to a priest only from a scroll).
  Step herbs{named("black orchids after " + after), how_buy_food, anhsirk_town, herbalist, 0, 0, -1, orchids_carried};
  herbs.item = "Black orchid flower";
  r.push_back(herbs);
  // The bows' and crossbows' quivers, shot empty in the fights since,
  // filled again at Theb's with the gold left.
  Step arrows{named("Theb's arrows after " + after), how_buy_gear, anhsirk_town, theb};
  arrows.ammunition_only = true;
  r.push_back(arrows);
  r.push_back({named("the quivers filled after " + after), how_fill_quivers, anhsirk_town});
  if (out) r.push_back(to_level("out of Anhsirk Town after " + after, how_leave_level, anhsirk_town, anhsirk_map));
}

Step use_key(const char *name, int level, const char *key, int x, int y, int quest_var, int value) {
  Step s{name, how_use_key, level, 0, x, y, quest_var, value};
  s.item = key;
  return s;
}

}  // namespace

const std::vector<Step> &anhsirk_road() {
  static const std::vector<Step> road = [] {
    std::vector<Step> r;
    // Calma trusts the party once the cannibals are gone.
    Step errand{"Calma's errand, the Idol of Ra", how_talk, anhsirk_town, calma, 0, 0, quest_idol_of_ra, idol_sought,
                -1, {0}};
    errand.kill_counts = true;
    // The dead the cannibals killed come along to the temple after Calma.
    errand.dead_carried = true;
    r.push_back(errand);
    r.push_back({"the quest log, the idol", how_quest_log, anhsirk_town, 0, 0, 0, -1, 0, -1, {}, true});
    town_visit(r, "the cannibals", false);
    // The pyramids' groups want a party stronger than the one the cannibals
    // leave, and the isle's own meetings beat that party more often than it
    // beats them: the mayor's gold takes it home to train by the road to
    // Galatako, and back.
    r.push_back({"Caver sails to Buglurji", how_sail, anhsirk_town, caver, 0, 0, -1, 0, buglurji});
    r.push_back(to_level("out of Buglurji to the training", how_leave_level, buglurji, world_map));
    r.push_back({"training at home for the pyramids", how_train, world_map, 0, home_training_x, home_training_y, -1,
                 trained_for_pyramids});
    r.push_back({"to Buglurji for the boat back", how_enter_at, world_map, 0, buglurji_x, buglurji_y, -1, 0, buglurji});
    r.push_back({"Ghumak sails back to Anhsirk Town", how_sail, buglurji, ghumak, 0, 0, -1, 0, anhsirk_town});
    town_visit(r, "the training", false);
    r.push_back(to_level("out of Anhsirk Town to the pyramids", how_leave_level, anhsirk_town, anhsirk_map));

    // The western pyramid's top floor: the scarab behind a secret door.
    std::vector<std::vector<Step>> western_floors(3);
    western_floors[2] = {{"the scarab's secret door", how_search, scarab_floor, 0, scarab_secret_door_x,
                   scarab_secret_door_y},
                  take("the Scarab Key", scarab_floor, scarab_x, scarab_y, "The Scarab Key")};
    dungeon_in(r, western, western_floors);
    dungeon_out(r, western);

    // The eastern pyramid: the scarab opens its bronze door; the idol and
    // the Key of the moon lie on its top floor.
    std::vector<std::vector<Step>> eastern_floors(3);
    eastern_floors[0] = {use_key("the bronze door opened", eastern.floors[0], "The Scarab Key", bronze_door_x,
                          bronze_door_y, -1, 0)};
    eastern_floors[2] = {take("the Key of the moon", eastern.floors[2], moon_x, moon_y, "Key of the moon"),
                         take("the Idol of Ra", eastern.floors[2], idol_x, idol_y, "Idol of Ra")};
    dungeon_in(r, eastern, eastern_floors);
    dungeon_out(r, eastern);

    // The idol to Calma: his amulet, the castle shown on the map, his wand.
    r.push_back({"into Anhsirk Town with the idol", how_enter_at, anhsirk_map, 0, town_x, town_y, -1, 0,
                 anhsirk_town});
    Step idol{"the idol brought to Calma", how_talk, anhsirk_town, calma, 0, 0, quest_idol_of_ra, idol_brought, -1,
              {0, 0}};
    idol.item = "Idol of Ra";
    r.push_back(idol);
    town_visit(r, "the pyramids", false);
    r.push_back(to_level("out of Anhsirk Town to the tombs", how_leave_level, anhsirk_town, anhsirk_map));

    // The Key of the sun with the dead in the tombs of the north-east.
    dungeon_in(r, tombs, {{}, {}, {}, {take("the Key of the sun", tombs.floors[3], sun_x, sun_y, "Key of the sun")}});
    dungeon_out(r, tombs);
    town_visit(r, "the tombs");

    // The Key of the stars in the spiders' queen's nest.
    dungeon_in(r, spider_caves, {{}, {}, {}, {}, {take("the Key of the stars", spider_caves.floors[4], stars_x, stars_y, "Key of the stars")}});
    dungeon_out(r, spider_caves);
    town_visit(r, "the spider caves");

    // The dark castle: the three keys in their holes open the portal. The
    // party walks from hole to hole and fights only who bars its way: the
    // dragons and death knights of the castle's far halls beat it time and
    // again and guard nothing the road needs.
    r.push_back({"into the dark castle", how_enter_at, anhsirk_map, 0, castle_x, castle_y, -1, 0, dark_castle});
    r.push_back(use_key("the Key of the sun in its hole", dark_castle, "Key of the sun", sun_hole_x, sun_hole_y,
                        quest_key_of_the_sun, key_set));
    r.push_back(use_key("the Key of the moon in its hole", dark_castle, "Key of the moon", moon_hole_x, moon_hole_y,
                        quest_key_of_the_moon, key_set));
    r.push_back(use_key("the Key of the stars in its hole", dark_castle, "Key of the stars", stars_hole_x,
                        stars_hole_y, quest_key_of_the_stars, key_set));
    r.push_back({"through the portal into Hell", how_enter_asked, dark_castle, 0, portal_x, portal_y, -1, 0,
                 hell_first});
    // Down through Hell's levels to its lord, by the shortest way to each
    // level's stairs: the groups off it give the party little it needs
    // there and beat it more often than the ones it meets on the way.
    for (int level = hell_first; level < hell_last; ++level)
      r.push_back(to_level("down to Hell (" + std::to_string(level + 1) + ")", how_stairs_down, level, level + 1));
    Step last{"the lord of Hell fallen", how_fight, hell_last, hell_lords_guard, 0, 0, quest_game_won, game_won};
    last.kill_counts = true;
    r.push_back(last);
    return r;
  }();
  return road;
}

std::vector<Step> anhsirk_temple_trip(int level) {
  std::vector<Step> trip;
  for (const Dungeon *d : dungeons)
    for (size_t i = 0; i < d->floors.size(); ++i) {
      if (d->floors[i] != level) continue;
      dungeon_out(trip, *d, i);
      town_visit(trip, d->name);
      trip.push_back({named("back into " + d->name), how_enter_at, anhsirk_map, 0, d->map_x, d->map_y, -1, 0,
                      d->floors[0]});
      for (size_t j = 0; j < i; ++j) trip.push_back(deeper(*d, j));
    }
  return trip;
}

}  // namespace autoplay
