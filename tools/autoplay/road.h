// The autoplayer's road: the story as a table of steps, each a goal the
// party reaches by the game's own keys and the way a player reaches it.
#pragma once

#include <cstddef>
#include <vector>

#include "world_data/level_numbers.h"

namespace autoplay {

// Places and people both roads come back to.
constexpr int world_map = level_tamvorisk_map;
constexpr int odrewold = level_odrewold;
constexpr int buglurji = level_buglurji;
constexpr int tavern_owner = 12;  // Doug, on High Street: food
constexpr int healer = 16;        // Ahr'Kua at the temple: raising
constexpr int gitala = level_gitala;
constexpr int bandit_camp = level_bandit_camp;  // Ratchyr's errand, by Gitala
constexpr int ratchyr = 317;                    // who gives it
// Where the world map lets into the towns both roads visit.
constexpr int odrewold_x = 2, odrewold_y = 1;
constexpr int buglurji_x = 27, buglurji_y = 13;
constexpr int gitala_x = 81, gitala_y = 32;

enum How {
  how_talk,         // talk to a person of the kind, answers in order, then endings
  how_quest_log,    // open the quest log (q) and close it
  how_leave_level,  // walk onto the level's way out and answer yes
  how_enter_at,     // walk onto the cell (x, y) and press E
  how_stairs_down,  // walk onto the nearest stairs down and press E
  how_stairs_up,    // walk onto the nearest stairs up and press E
  how_fight,        // attack the group of the person of the kind
  how_train,        // walk the open land round (x, y), fighting what it
                    // meets, until the members' average level is at least
                    // value (back to town for food on the way)
  how_buy_food,     // talk to the trader of the kind, take the answer that
                    // opens his wares and buy food rations till the party
                    // carries value food items (or the purse is short)
  how_raise,        // talk to the healer of the kind, take the answer that
                    // raises the dead and choose the dead member, till no
                    // member is dead (or the purse is short: value gold
                    // kept back)
  how_clear,        // fight every enemy group of the level the party can reach
                    // (with a quest variable, till its value)
  how_clear_most,   // as how_clear, but a group that beat the party a few
                    // times (a defeat, or a member lost) is left
  how_sail,         // talk to the ship's master of the kind, take the answer
                    // that sails and choose the port of to_level
  how_leave_at,     // walk to the cell (x, y) and step from it onto the way
                    // out beside it (or over the map's edge), answering yes
  how_collect_coins,  // pick up the coins lying where the party can step
  how_fill_quivers, // on each member's inventory screen (i), SPACE on the
                    // stacks of arrows and bolts in his pack till his quivers
                    // are full or the stacks used up
  how_buy_gear,     // talk to the shopkeeper of the kind, take the answer that
                    // opens his wares, and buy what the members fight better
                    // with, each worn and what it replaced sold there, value
                    // gold kept back (gear_shopping.cpp)
  // The quests' own (quest_steps.cpp):
  how_talk_away,    // talk as how_talk till no person of the kind is left on the
                    // level (one who changes into a follower, say)
  how_wait,         // wait a turn at a time till the quest variable's value
  how_meet,         // walk onto the world map's cell (x, y), where someone is
                    // met, and chat with him (c), answers in order
  how_take,         // take what lies on the cell (x, y), or in the chest there
                    // (opened first), till nothing is left there
  how_lead,         // keep by the follower of the kind x on the way to the
                    // person of the kind, and talk to him with her beside
  how_lead_out,     // leave the level as how_leave_level, the follower of
                    // the kind x beside the party when it leaves
  how_use_key,      // from beside the cell (x, y), the member who carries
                    // the item (or, with none named, the key of the lock
                    // there) uses it toward the cell (inventory, u, the
                    // direction): the goal the quest variable's value, or
                    // (quest_var < 0) the lock there opened
  how_search,       // from beside the cell (x, y), search toward it (s, the
                    // direction): the goal the quest variable's value, or
                    // (quest_var < 0) the secret door there found
  how_enter_asked,  // as how_enter_at, answering yes to the question asked
  how_follow,       // talk to the person of the kind (answers in order) till he
                    // follows the party
  how_lead_to,      // keep by the follower of the kind on the way to the cell
                    // (x, y) till he follows no more
};

struct Step {
  const char *name;
  How how;
  int level;       // where the step is taken
  int kind = 0;    // the person's creature kind (talk, fight)
  int x = 0, y = 0;
  // The goal: a quest variable at least at the value, or (quest_var < 0)
  // the party on the level to_level (or, training, the members' levels).
  int quest_var = -1;
  int value = 0;
  int to_level = -1;
  std::vector<int> answers = {};  // answer indices, in order
  // A member lost on this step is carried to the temple, not reloaded.
  bool dead_carried = false;
  // A way on (stairs deeper into a dungeon) the party may find no way to:
  // then the road goes on from its next step on the level it stands on.
  bool way_may_fail = false;
  // The goal comes by a death in a fight, or waits on one: a run that wins
  // its battles by the cheat key (which kills no one) passes the step once
  // the fight is won (how_fight), or at once.
  bool kill_counts = false;
  // The item of how_use_key, or that a talk hands over, or (how_take) that
  // the road's later steps want.
  const char *item = nullptr;
  // A round of training keeps the gold of the boats' fares ahead.
  bool keeps_fare = false;
  // A shopping (how_buy_gear) for the archers' arrows and bolts alone.
  bool ammunition_only = false;
};

// The first errand: the mayor of Odrewold's goblin leader.
const std::vector<Step> &first_road();
// The story's road: the first errand, then the voyage to Anhsirk, its
// errands and the keys of the dark castle, Hell and its lord.
const std::vector<Step> &main_road();

// Anhsirk's road from the mayor's reward for the cannibals: Calma's Idol of
// Ra, the three keys of the portal, the dark castle, Hell and its lord
// (anhsirk_road.cpp).
const std::vector<Step> &anhsirk_road();

// The open land's training, farther south as the party grows (by Odrewold,
// by the road to Gitala, by the road to Galatako) to an average level of
// ten, or till the purse no longer pays the food: both roads take it before
// the fights the first errands' party doesn't win.
const std::vector<Step> &open_land_training();

// The way from a training ground on the world map to the town's food and
// back out (only Odrewold's so far: the road trains by it).
const std::vector<Step> &food_trip(int level);

// The way from a place the main road fights in (the bandit camp, Anhsirk's
// dungeons) or walks (the world map) to the town's tavern and
// temple and back, the dead carried; empty for a place it doesn't know.
std::vector<Step> temple_trip(int level);

// The way from a floor of Anhsirk's dungeons (the pyramids, the
// tombs, the spider caves, the dark castle) to Tyfko's temple and Sokka's
// inn and back to the floor (anhsirk_road.cpp); empty elsewhere.
std::vector<Step> anhsirk_temple_trip(int level);

// The quests of the quest log besides the story's, after the first road's
// errand (optional_road.cpp).
const std::vector<Step> &optional_road();

// Buglurji's errands that pay without a great fight: Charlene brought to the
// baron, Thoi home from the kobolds (optional_road.cpp).
const std::vector<Step> &buglurji_errands();

// The road a run plays: "main" (the default), "first" or "optional"; false for a
// name it doesn't know.
bool choose_road(const char *name);
const std::vector<Step> &chosen_road();

// Chooses the chosen road as a run whose battles the cheat key wins plays
// it (the optional road without the quests whose foe's death counts: such a
// foe dies only in a battle fought out) and gives the steps it can reach.
std::size_t choose_road_won_by_cheat();

}  // namespace autoplay
