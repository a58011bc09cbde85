// The autoplayer's run: its settings, the road's progress and what it
// counted, in one record, and what its parts (the run and its replay, the
// screens' keys, the road's keys, the map's keys and saves) ask of each
// other.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/replay_follow.h"
#include "autoplay/road.h"
#include "autoplay/save_check.h"

struct Character;

namespace autoplay {

constexpr long default_key_bound = 1000000;
constexpr int step_key_bound = 20000;  // a step not reached in these many keys has failed
constexpr int train_key_bound = 200000;  // nor a round of training in these many
constexpr int idle_poll_bound = 1000;  // a game polling this long gets a key
constexpr int title_load_entry = 1;
// Loads after defeats: at most these many since the road's furthest step was
// first reached, and in the whole run.
constexpr int reload_bound = 200;
constexpr int run_reload_bound = 1000;
// The main road's clearing of the isle's dungeons reloads far more often:
// its bound for the run is this one.
constexpr int long_run_reload_bound = 20000;
// The keys since the road's furthest step was first reached, its loads and
// round trips counted: a road that goes round the same wins and losses from
// its saves (each kept, so the bound on loads counts anew) fails past these
// many. A round of training has its own bound.
constexpr long furthest_key_bound = 300000;
// The tries a step that may find no way makes before it is left.
constexpr int no_way_bound = 20;
constexpr int hurt_share = 60;  // below this share of its hit points, a member rests
constexpr int carried_dead_bound = 5;  // three living at least carry the lost home
constexpr int saved_dead_bound = carried_dead_bound;  // a save with more dead is not kept
// Past the first errand a fight won is kept though it cost a member or two:
// the party fights on with this many dead, and with more goes to the
// temple while its gold raises them (a load would throw away the
// experience won since the save).
constexpr int fight_on_dead_bound = 2;
// The game goes on from a load as it went before: the same keys lose the
// same battle. After a defeat the party waits a few turns first, more after
// each defeat since the save, so that the fight comes out otherwise.
constexpr int pause_bound = 25;
constexpr int raising_price = 500;  // Ahr'Kua's
// The party's food, in the front of the packs where eating finds it.
constexpr const char *ration = "Food ration";
constexpr int food_low = 8;  // fewer rations than this send the training to town

// The groups a clearing of the dungeons leaves: each by its level and slot.
using GroupPlace = std::pair<int, int>;

// The save key goes to whatever the game waits for: a question left open
// (which hand to wear a weapon in) takes it as its answer, and no save is
// written. A save sent counts as made only once the slot's file is a new
// one (save_check.h); till then the road's figures of the last save stay
// those of the one before.
struct SentSave {
  bool waiting = false;
  bool kept = false;  // a save of the road's progress, not the run's last
  size_t step = 0;
  int dead = 0;
  long battles_won = 0;
  bool renews_bound = false;
  long keys = 0;
  SlotMark before;
  GamePlace place;
};

struct AutoplayRun {
  // The run's switches and files.
  uint64_t seed = 1;
  long key_bound = default_key_bound;
  bool replaying = false;
  std::filesystem::path out_dir;
  // The replay: one line a batch of keys, each scancode:character.
  std::vector<std::vector<int>> replay_batches;
  size_t replay_next = 0;
  FILE *replay_file = nullptr;
  // The replay read as its run writes it (--follow), or null for a whole file.
  ReplayFollower *replay_follower = nullptr;
  FILE *message_log = nullptr;
  // Each save the run makes, with the road's step it was made in, is noted
  // in the saves' log: a later run may resume from the last one.
  FILE *saves_log = nullptr;
  long keys_sent = 0;
  bool run_over = false;
  bool trace = false;
  // A development aid, off by default: the game's cheat keys are on and every
  // battle is won by the win cheat, so that the walks of a road can be tried
  // with a party too weak for its fights. Such a run is no play-through.
  bool won_by_cheat = false;
  // A development aid, off by default: a run resumed from the last save of an
  // earlier one (its saves and the step that save was made in) tries the later
  // steps without playing the road up to them again. Its replay says so on
  // its first line; it is no play-through.
  std::filesystem::path resume_dir;
  size_t resume_step = 0;
  bool resume_loaded = false;
  // The game's own battle: the run's own wraps it to count the battles.
  void (*start_battle)(int, int, int) = nullptr;
  bool party_made = false;
  int game_slot = -1;

  // The road's progress and its figures.
  size_t step_index = 0;
  // The step the last save was made in: a load goes back to it, for the
  // steps reached since are undone with the game.
  size_t saved_step = 0;
  bool save_pending = false;  // a save waits till the hurt have rested
  size_t steps_wanted = static_cast<size_t>(-1);  // the run ends after these many steps
  bool reload_wanted = false, choosing_save = false;
  // On the way to a load: the title menu's entry when a Down was sent to
  // see whether the menu is up (-1: none sent), and whether it answered.
  int title_probe = -1;
  bool title_answered = false;
  int step_keys = 0;
  long battles = 0, battles_won = 0, defeats = 0;
  long battles_won_saved = 0;
  bool failed = false;
  std::string failure;
  size_t furthest_step = 0;
  long defeats_before_furthest = 0;
  long keys_at_furthest = 0;
  long battles_won_at_save = 0;
  // The dead the last save holds (carried from a step before): a step that
  // carries none loads it when more are lost.
  int dead_at_save = 0;
  int no_way_tries = 0;
  int defeats_since_save = 0, pause_turns = 0;
  // The autoplayer's own stream, for the walks of training: the replay holds
  // its keys, so it need not be the game's.
  uint64_t walk_state = 1;
  // Where a round of training walks to, and the keys it has walked there.
  int train_goal_x = -1, train_goal_y = -1, train_goal_keys = 0;
  // The average level a long round of training last told.
  int trained_level = 0;

  // The screens: the battle's keys, the talk's answers given.
  int battle_step = 0;
  size_t answers_given = 0;
  // The trader's price (his own, the merchant's skill on it) was more than the
  // purse on his wares' screen: the step buys no more.
  bool purse_short = false;
  // With each group by its level and slot, the defeats it gave the party. A
  // player who loses to a group again and again goes on without it.
  std::map<GroupPlace, int> group_defeats;
  GroupPlace last_group = {-1, -1};  // the group of the last battle on a level
  bool level_left = false;
  bool inventory_open = false;
  bool quest_log_shown = false;
  int last_x = -1, last_y = -1, last_level = -1, unchanged = 0;
  // The keys since a quest's step in a dungeon last found a way to its place
  // (counted from the step's start).
  int blocked_keys = 0;
  const Step *blocked_step = nullptr;
  // The question of a meeting on a world map is up ("... (f)ight or
  // (e)vade?"): its text is the last the game formatted, and a step came
  // since the last answer (only a step meets anyone).
  bool stepped_since_answer = false;
  // The meetings the party lost to (their questions, which name the kind):
  // a player remembers them across his loads and evades them again.
  std::set<std::string> lost_meetings;
  std::string last_meeting;
  // A round trip a step makes before it goes on (to town for food); it is
  // not saved on the way.
  std::vector<Step> detour;
  int dead_seen = 0;  // the dead at the last key on the map: fewer are the raised
  int off_level_keys = 0;
  // Cures tried since no member was poisoned.
  int cure_tries = 0;
  SentSave sent_save;
  // Where and when the road's last save written stands: a load gives back
  // that game, and a run that finds another one stops (its figures would be
  // those of a game it no longer plays).
  bool save_written_known = false, load_sent = false;
  GamePlace last_written;
};
extern AutoplayRun autoplay_run;

// The run (autoplay.cpp): the device's refill, from which every key of the
// run comes, the battles counted, the replay read.
void note_shown(const char *text);
void counted_battle(int battle_kind, int enemy_side, int group);
void give_key(bool blocking);
bool parse_replay_head(const std::string &line);
bool read_replay(const std::string &path);

// The screens other than the map (screen_keys.cpp): the party's creation,
// the level-up, the battle, a talk's answers, the title menu's loads.
void party_creation_keys(std::vector<int> &b);
void level_up_keys(std::vector<int> &b);
void battle_keys(std::vector<int> &b);
void answer_keys(std::vector<int> &b, const Step *step);
void resume_keys(std::vector<int> &b);
bool reload_keys(std::vector<int> &b);

// The party and the level as the road reads them (road_reading.cpp):
// coins, groups, traders' wares, quivers, the walks.
uint32_t next_walk_random();
bool member_alive(const Character &c);
bool takes_wares(int member);
int average_level();
int first_dead();
int gold_kept();
int food_count();
bool container_at(int x, int y);
bool nearest_coins(int &tx, int &ty);
void ground_list_keys(std::vector<int> &b);
int nearest_enemy(bool leave_given_up = false);
bool step_done(const Step &s);
void trade_keys(std::vector<int> &b, const Step *step);
int quiver_to_fill();
void quiver_keys(std::vector<int> &b);
bool nearest_cell(int kind, int &tx, int &ty);
bool walk_keys(std::vector<int> &b, int tx, int ty);
bool attack_keys(std::vector<int> &b, int slot);
int best_trader();

// The road's step on the map (road_keys.cpp), its report, and what the
// party's state allows: a save, a fight on with the dead, an evasion.
bool road_keys(std::vector<int> &b, const Step &s);
void report_step(const Step &s);
void report_run_end();
bool party_hurt();
bool party_poisoned();
bool safe_to_save(int dead);
bool meeting_question_text();
bool meeting_question();
bool evading(int dead);
const std::vector<Step> &the_road();
bool short_road();
const Step *current_step();
int dead_count();
bool raises(int n);
bool carries_dead_on();
bool someone_follows();

// The saves and the keys on the map, the loop of the road's steps
// (map_keys.cpp).
void settle_sent_save();
void map_keys(std::vector<int> &b);

}  // namespace autoplay
