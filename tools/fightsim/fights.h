// The fights the simulator measures, each set up as the world starts it,
// and the figures of a run of seeded battles.
#pragma once

#include <string>
#include <vector>

#include "fightsim/party_profiles.h"

namespace fightsim {

struct GroupPart {
  int kind;
  int count;
};

struct Fight {
  const char *name;
  // A level's person: the level and the person's cell; a world-map meeting:
  // the map, a cell the party stands near and the Block under it.
  bool world_map;
  int level;
  int x, y;
  int block;
  bool night;
  std::vector<GroupPart> group;  // a world-map meeting's group
  // The profile nearest the party a player has there (--fight's party when
  // none is named); the bars are the road's own party's (road_bars.h).
  const char *profile;
  // A fight a conversation starts rather than an attack: an arena bout, one
  // member (the party's toughest) alone against the kind's gladiator, or
  // Thai's fight by the person at (x, y); 0 for the others.
  int battle_kind = 0;
  int gladiator_wins = 0;  // Xatato's line: the wins before this bout
};

const std::vector<Fight> &fights();
const Fight *find_fight(const std::string &name);

struct Figures {
  int battles = 0;
  int won = 0;
  int lost = 0;
  int unfinished = 0;  // past the round bound, or asking for keys without end
  double rounds = 0;
  double members_lost = 0;
  double party_hp_left = 0;  // per cent of the party's whole
  double enemy_hp_left = 0;  // per cent of the enemies' whole
};

// The hostile groups standing within a few steps of the shortest way over
// the level from where the party arrives (the cell given, or its stairs up)
// to where it leaves (the cell given, or its stairs down, or the final
// guard where the level has none); printed one a line.
void print_groups_on_way(int level, int from_x, int from_y, int to_x, int to_y);

// One fight with the profile's party over the seeds first_seed .. first_seed + seeds - 1;
// verbose shows each battle, messages every line of the battle's message line.
Figures run_fight(const Fight &fight, const PartyProfile &profile, int seeds, unsigned first_seed, bool verbose,
                  bool messages = false);

// One battle's outcome, summed into a fight's figures.
struct Battle {
  bool won = false, lost = false, finished = true;
  int rounds = 0, members_lost = 0;
  double party_hp_left = 0, enemy_hp_left = 0;
};
void add_battle(Figures &out, const Battle &b);
// The sums of the battles added made means.
void average(Figures &out);

// The fight played once by the party as it stands, in a copy of this
// process, so that the party stays as it was for the next fight; the copy
// hands its outcome back through a pipe.
Battle play_battle_in_copy(const Fight &fight, unsigned seed);

// Each fight with its profile's party over the same seeds, as run_fight
// plays it; a party is made once a seed and profile, in one of up to
// `workers` processes at a time, and each fight played in a copy of the
// process that made it.
struct Pairing {
  const Fight *fight;
  const PartyProfile *profile;
};
std::vector<Figures> run_fights(const std::vector<Pairing> &list, int seeds, unsigned first_seed, int workers);

// The slot of the level's person standing at (x, y); -1 when none does.
int person_at(int x, int y);

// The party on the level, entered fresh and quietly; a level that does not
// load ends the run.
void go_to_level(int level);

// A hostile group standing near a way over the current level, and the step
// of the way nearest to it (groups are met in that order).
struct WayGroup {
  int x, y;
  int off;   // steps off the way
  int step;  // the way's step nearest to the group, 0 at its start
};

// The way over the current level from (from_x, from_y) to (to_x, to_y), the
// shortest over the cells the party may step on (the road's party opens the
// locks on its way, with keys and kicks), and the groups within a
// few steps of it in the order the way meets them; false when there is no way.
bool groups_on_way(int from_x, int from_y, int to_x, int to_y, std::vector<int> &way, std::vector<WayGroup> &groups);

// The steps from (x, y) to each cell of the current level (index
// tool_support::walk_cell) over the cells the party may step on, its locks
// opened, eight ways, round harmful ground where it can; -1 where it cannot go.
std::vector<int> steps_from(int x, int y);

// The first cell of the current level whose Block is of the kind
// (BLOCK_STAIRS_UP...), row by row.
bool first_cell_of_kind(int block_kind, int &x, int &y);

// How one battle ended.
struct BattleEnd {
  bool won = false;
  bool lost = false;
  bool finished = true;  // not past the round bound nor out of keys
  int members_lost = 0;
  int enemy_left = 0, enemy_whole = 0;  // the enemies' hit points standing, and at the start
};

// The battle views that draw nothing and the bounds of a battle; once per run.
void quiet_battles();
// The party steps beside the group standing at (x, y) on the current level
// and attacks it; the battle is the game's own, in quick combat.
BattleEnd attack_group_at(int x, int y);
// A meeting of the world map, as the world sets it up once the party chose to fight.
BattleEnd fight_meeting(const Fight &meeting);

}  // namespace fightsim
