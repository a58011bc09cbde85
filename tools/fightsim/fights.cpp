/*
 * Plays the listed fights on the game's own battle code behind silenced views and turns their ends
 * into figures averaged over seeds. A setup function puts the party and its enemies on a level and
 * starts the battle; play_started_battle keeps it within bounds and judges it from the game's
 * global state. play_battle turns that verdict into a Battle, which run_fight gathers within one
 * process and run_fights gathers through pipes from many. sim_run links these functions with the
 * view hooks, so the hooks must be set before a battle starts.
 */
#include "fightsim/fights.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

#include "arena/arena_gladiator.h"
#include "base/context_modes.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "support/battle_views.h"
#include "bestiary/creature_kinds.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/game_over_page.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "fightsim/sim_run.h"
#include "items/item_operations.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/battle_kinds.h"
#include "levels/level_state.h"
#include "magic/casting.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "platform/device_script.h"
#include "spells/spell_table.h"
#include "support/map_walker.h"
#include "support/scratch_game.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace fightsim {

// A forked process changes only its own copy, so battles running side by side do not disturb each
// other's marks.
SimRun sim_run;

namespace {

constexpr int noon = 12;
constexpr int midnight = 23;
constexpr int round_bound = 300;
// Wall-clock seconds, for a battle that hangs inside a round and so never raises the round
// counter.
constexpr double seconds_bound = 60;

// Thrown by the hooks up through the game's battle code to play_started_battle. It carries
// nothing, since the catch only notes that the battle did not finish.
struct Stalemate {};


// Does nothing outside a battle, when the counter and the start time may still be those of an
// earlier one. Round 300 is still played; the first call in round 301 throws.
void check_bound() {
  if (!battle_flag) return;
  if (round_counter > round_bound) throw Stalemate{};
  if (std::chrono::duration<double>(std::chrono::steady_clock::now() - sim_run.battle_start).count() > seconds_bound)
    throw Stalemate{};
}

void quiet_views() {
  static bool done = false;
  if (done) return;
  done = true;
  BattleView view = battle_test::silent_battle_view();
  // The battle loop belongs to the game, so the hooks are where the simulator gets a chance to
  // stop it.
  view.draw_screen = [] { check_bound(); };
  view.draw_creature_status = [](int) { check_bound(); };
  view.show_battle_message = [](const char *text) {
    check_bound();
    if (sim_run.print_messages && text && text[0]) std::printf("    [%d] %s\n", round_counter, text);
  };
  battle_view = view;
  game_over_page.show_party_defeated = [] { game_over_flag = 1; };
  // This ending also raises game_over_flag, as a defeat does; victory_ending is what lets the
  // judge tell the two apart.
  game_over_page.show_victory_ending = [] {
    sim_run.victory_ending = true;
    game_over_flag = 1;
  };
  // A battle that waits without drawing or printing meets the bounds here.
  platform::script().on_wait = [](int) { check_bound(); };
  game.SoundsOn = 0;
}

// The cell nearest to (x, y) holding the Block; false when the map has none.
bool nearest_cell(int block, int x, int y, int &cx, int &cy) {
  int best = -1;
  for (int i = 0; i < tool_support::walk_side; ++i)
    for (int j = 0; j < tool_support::walk_side; ++j) {
      if (static_cast<int>(cell_block(i, j)) != block) continue;
      // The squared distance orders cells as the true one does: 3 across and 4 down gives 25. On a
      // tie the cell found first stays, the one with the lower i, then the lower j.
      const int d = (i - x) * (i - x) + (j - y) * (j - y);
      if (best < 0 || d < best) {
        best = d;
        cx = i;
        cy = j;
      }
    }
  return best >= 0;
}

// The meeting as the world sets it up once the party chose to fight.
void meet_on_world_map(const Fight &f) {
  // Meetings one after another on the same map (training) need no reload.
  if (current_level != f.level) go_to_level(f.level);
  int x = 0, y = 0;
  if (!nearest_cell(f.block, f.x, f.y, x, y)) {
    std::fprintf(stderr, "fightsim: no Block %d on level %d\n", f.block, f.level);
    std::exit(2);
  }
  game.set_party_position(x, y);
  game_clock.hour = f.night ? midnight : noon;
  LevelNpc &g = level_npcs[group_world_encounter];
  // The slot may still hold the group of an earlier meeting, as the map is not reloaded between
  // meetings on one level.
  g.group_size = 0;
  // A part is spelled out as one entry per creature: {58, 4} writes 58 four times. The parts share
  // the limit of 50 entries, and what goes beyond it is dropped.
  for (const GroupPart &part : f.group)
    for (int i = 0; i < part.count && g.group_size < 50; ++i) g.group[g.group_size++] = part.kind;
  // Empties the work list of what an earlier battle may have left there, and puts each item at x
  // -1, which is no cell of the map.
  for (Item &item : work_item_list.items) {
    clear_item(item);
    item.x = -1;
  }
  static const int sides[] = {4, 6, 8, 2};
  battle_entry.run_battle(battle_kind_group, sides[random(4)], group_world_encounter);
}

// The slot of the person the fight is against, on the fight's cell; a
// fight whose person is missing ends the run.
int person_of(const Fight &f) {
  const int slot = person_at(f.x, f.y);
  if (slot < 0) {
    std::fprintf(stderr, "fightsim: nobody stands at %d,%d on level %d\n", f.x, f.y, f.level);
    std::exit(2);
  }
  return slot;
}

// The party walks up to the person at (x, y) of the current level and
// attacks, as the attack command does.
void attack_from_beside(int x, int y) {
  // Set here as well as in attack_person, because attack_group_at comes here directly.
  game_clock.hour = noon;
  // Tries the eight neighbours column by column and takes the first the party may stand on, so the
  // side it attacks from follows from the map and not from chance.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const int nx = x + dx, ny = y + dy;
      if ((dx || dy) && tool_support::may_stand(nx, ny)) {
        game.set_party_position(nx, ny);
        attack_at(x, y);
        return;
      }
    }
  std::fprintf(stderr, "fightsim: no free cell by %d,%d on level %d\n", x, y, current_level);
  std::exit(2);
}

void attack_person(const Fight &f) {
  game_clock.hour = noon;
  go_to_level(f.level);
  // Called for its check alone: the run ends here if nobody stands on the fight's cell.
  person_of(f);
  attack_from_beside(f.x, f.y);
}

// On equal hit points the earlier member is kept.
int toughest_member() {
  int best = 0;
  for (int m = 1; m < party_body_count; ++m)
    if (characters[m].max_hit_points > characters[best].max_hit_points) best = m;
  return best;
}

// A fight a conversation starts, set up as the conversation does.
void talked_fight(const Fight &f) {
  // By day, where the level's people stand at noon (a walk of the road may
  // come at any hour).
  game_clock.hour = noon;
  go_to_level(f.level);
  if (f.battle_kind == battle_kind_thai) {
    const int slot = person_of(f);
    game.set_party_position(f.x, f.y + 1);
    // The battle gets a copy of the person's slot, cut down to Thai alone; the slot on the level
    // keeps its own group.
    battle_scratch_group = level_npcs[slot];
    battle_scratch_group.group_size = 1;
    battle_scratch_group.group[0] = kind_thai;
    battle_entry.run_battle(battle_kind_thai, enemy_side_of(f.x, f.y), group_scratch);
    return;
  }
  game.set_party_position(f.x, f.y + 1);
  // Marking the others dead leaves one fighter for the bout. The marks remain after it, so later
  // counts must look at the lone fighter only.
  for (int m = 0; m < party_body_count; ++m) characters[m].dead = m != sim_run.lone_fighter;
  // The wins must be in place before the gladiator is made and the bout begins.
  quest_vars[quest_gladiator_wins] = f.gladiator_wins;
  create_gladiator();
  battle_entry.run_battle(f.battle_kind, arena_enemy_side, group_scratch);
}

// Plays the battle the start sets off and judges its end; the battle's
// bounds throw out of it when it runs on without end.
template <typename Start>
BattleEnd play_started_battle(Start start) {
  bool finished = true;
  // Both marks are set before the start, since the hooks may use them as soon as the battle runs.
  sim_run.victory_ending = false;
  sim_run.battle_start = std::chrono::steady_clock::now();
  try {
    start();
  } catch (const Stalemate &) {
    finished = false;
  } catch (const platform::ScriptExhausted &) {
    finished = false;
  }
  // Keys left over from a battle that broke off would otherwise be fed to the next one.
  platform::script().keys.clear();
  BattleEnd end;
  end.finished = finished;
  // In a bout the other members were marked dead by the setup, so only the lone fighter can count
  // as lost.
  for (int m = 0; m < party_body_count; ++m)
    end.members_lost += characters[m].dead != 0 && (sim_run.lone_fighter < 0 || m == sim_run.lone_fighter);
  for (int i = first_monster_record; i < battle_creature_count; ++i) {
    const BattleCreature &c = battle_creatures[i];
    // Counts by the side a creature began on: an enemy that has changed sides and still lives adds
    // to enemy_left and so prevents a win.
    if (c.initial_side != side_enemy) continue;
    end.enemy_whole += c.max_hit_points;
    if (c.dead == 0 && c.hit_points > 0) end.enemy_left += c.hit_points;
  }
  // A finished battle can be neither won nor lost, as when the party flees. In a bout the lone
  // fighter's death is a loss even if the game does not call the party defeated.
  end.won = finished && (game_over_flag == 0 || sim_run.victory_ending) && battle_fled == 0 && end.enemy_left == 0;
  end.lost = finished && ((game_over_flag != 0 && !sim_run.victory_ending) || (sim_run.lone_fighter >= 0 && end.members_lost > 0));
  return end;
}

int known_spell_count(const Character &c) {
  int n = 0;
  for (uint16_t known : c.known_spells) n += known != 0;
  return n;
}

// The best chance, at mana usage 1, among the spells the member knows.
std::string casting_chances(int member) {
  // Lists each known spell with its chance, in the form " (name 60%, name 45%)", and stays empty
  // without spells, so it can be printed straight after the word before it. Knowledge is asked by
  // spell_id, the chance by the place p in the table.
  std::string out;
  for (int p = 0; p < spell_table_size; ++p)
    if (characters[member].knows_spell(spell_table[p].spell_id)) {
      out += out.empty() ? " (" : ", ";
      out += std::string(spell_table[p].name) + " " + std::to_string(casting_chance(member, p, 1)) + "%";
    }
  return out.empty() ? out : out + ")";
}

// With whole set, the dead count with their maximum too; without it, only the living count, with
// what they have left. Fallen members thus lower the party's share.
int party_hit_points(bool whole) {
  int sum = 0;
  for (int m = 0; m < party_body_count; ++m)
    if (sim_run.lone_fighter >= 0 && m != sim_run.lone_fighter) continue;
    else if (characters[m].dead == 0 || whole) sum += whole ? characters[m].max_hit_points : characters[m].hit_points;
  return sum;
}

}  // namespace

// For callers of attack_group_at and fight_meeting, which do not set the hooks themselves.
void quiet_battles() { quiet_views(); }

// A slot with template_ 0 is passed over as empty, whatever cell it holds. Returns the first
// match, or -1.
int person_at(int x, int y) {
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].template_ != 0 && level_npcs[i].x == x && level_npcs[i].y == y) return i;
  return -1;
}

// Fights on the level the party is already on. The whole party takes part, so a lone fighter left
// by an earlier bout is reset. game_over_flag must be 0 beforehand, as the verdict reads it, and
// it is left as the battle sets it.
BattleEnd attack_group_at(int x, int y) {
  sim_run.lone_fighter = -1;
  return play_started_battle([&] { attack_from_beside(x, y); });
}

BattleEnd fight_meeting(const Fight &meeting) {
  sim_run.lone_fighter = -1;
  return play_started_battle([&] { meet_on_world_map(meeting); });
}

// The rounds, losses and hit points are only sums until average is called. A battle that was
// finished but neither won nor lost shows in battles alone.
void add_battle(Figures &out, const Battle &b) {
  ++out.battles;
  out.won += b.won;
  out.lost += b.lost;
  out.unfinished += !b.finished;
  out.rounds += b.rounds;
  out.members_lost += b.members_lost;
  out.party_hp_left += b.party_hp_left;
  out.enemy_hp_left += b.enemy_hp_left;
}

// Call once, after the last add_battle: a second call would divide again. won, lost and unfinished
// stay counts.
void average(Figures &out) {
  if (out.battles == 0) return;
  out.rounds /= out.battles;
  out.members_lost /= out.battles;
  out.party_hp_left /= out.battles;
  out.enemy_hp_left /= out.battles;
}

namespace {

// The fight played once by the party as made.
Battle play_battle(const Fight &fight, unsigned seed, bool verbose) {
  // A battle kind other than Thai's is an arena bout for one member. This comes before the hit
  // points are summed, because party_hit_points goes by lone_fighter.
  sim_run.lone_fighter = fight.battle_kind != 0 && fight.battle_kind != battle_kind_thai ? toughest_member() : -1;
  const int whole = party_hit_points(true);
  const BattleEnd end = play_started_battle([&] {
    if (fight.battle_kind != 0) talked_fight(fight);
    else if (fight.world_map) meet_on_world_map(fight);
    else attack_person(fight);
  });
  Battle b;
  b.won = end.won;
  b.lost = end.lost;
  b.finished = end.finished;
  b.members_lost = end.members_lost;
  const int enemy_left = end.enemy_left, enemy_whole = end.enemy_whole;
  b.rounds = round_counter;
  // A share in percent of the maximum before the battle: 120 points left of 160 give 75.
  b.party_hp_left = whole > 0 ? 100.0 * party_hit_points(false) / whole : 0;
  b.enemy_hp_left = enemy_whole > 0 ? 100.0 * enemy_left / enemy_whole : 0;
  if (verbose) {
    std::printf("  seed %u: %s in %d rounds, %d members lost, party %d of %d hit points, enemies %d of %d\n", seed,
                b.won ? "won" : b.lost ? "lost" : b.finished ? "not won" : "unfinished", round_counter,
                b.members_lost, party_hit_points(false), whole, enemy_left, enemy_whole);
    std::printf("    kills:");
    for (int m = 0; m < party_body_count; ++m)
      std::printf(" %s %d%s", characters[m].name, characters[m].kills, characters[m].dead ? " (dead)" : "");
    std::printf("\n");
  }
  std::fflush(stdout);
  // A battle left by an exception may still have battle_flag set, and check_bound would then take
  // the next setup for a running battle.
  battle_flag = 0;
  game_over_flag = 0;
  return b;
}

}  // namespace

// The child's party takes the wounds, deaths and gains, while the caller's stays as made for the
// next fight.
Battle play_battle_in_copy(const Fight &fight, unsigned seed) {
  int ends[2];
  if (pipe(ends) != 0) {
    std::perror("fightsim: pipe");
    std::exit(2);
  }
  // Text still in the buffer would be copied by the fork and printed twice.
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fightsim: fork");
    std::exit(2);
  }
  if (child == 0) {
    close(ends[0]);
    const Battle b = play_battle(fight, seed, false);
    // The result crosses as raw bytes, so Battle must hold plain values: a pointer or string would
    // mean nothing in the parent.
    const bool written = write(ends[1], &b, sizeof b) == static_cast<ssize_t>(sizeof b);
    std::fflush(stdout);
    // _Exit skips the exit handlers and static destructors the child inherited from its parent.
    std::_Exit(written ? 0 : 3);
  }
  // With this end open in the parent, the read below would wait forever for a child that died
  // before writing.
  close(ends[1]);
  Battle b;
  const bool read_whole = read(ends[0], &b, sizeof b) == static_cast<ssize_t>(sizeof b);
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!read_whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "fightsim: the battle of %s, seed %u, ended abnormally\n", fight.name, seed);
    std::exit(2);
  }
  return b;
}

// Plays in the calling process, one battle after another, with a newly made party for each seed.
// With verbose, the members are listed for the first seed only.
Figures run_fight(const Fight &fight, const PartyProfile &profile, int seeds, unsigned first_seed, bool verbose,
                  bool messages) {
  quiet_views();
  sim_run.print_messages = messages;
  Figures out;
  for (int s = 0; s < seeds; ++s) {
    const unsigned seed = first_seed + static_cast<unsigned>(s);
    make_party(profile, seed);
    if (verbose && s == 0)
      for (int m = 0; m < party_body_count; ++m) {
        Character &c = characters[m];
        std::printf("  %-10s level %d, %d hit points, %d magic, in hand %s (skill %d), quiver %d/%d, armour %s, %d spells%s\n",
                    c.name, c.level, c.max_hit_points, c.max_magic_points, c.worn[WORN_RIGHT_HAND].name,
                    c.active_weapon_skill(), c.arrows, c.bolts,
                    c.worn[WORN_ARMOUR].name, known_spell_count(c), casting_chances(m).c_str());
      }
    add_battle(out, play_battle(fight, seed, verbose));
  }
  average(out);
  return out;
}

// The figures come back in the order of the list, whatever the number of workers.
std::vector<Figures> run_fights(const std::vector<Pairing> &list, int seeds, unsigned first_seed, int workers) {
  quiet_views();
  sim_run.print_messages = false;
  // A job is one profile's party for one seed and that profile's fights,
  // each in a copy of the job's process; the job writes its battles, by
  // the fight's index, to its pipe.
  struct Record {
    size_t fight;
    Battle battle;
  };
  struct Job {
    const PartyProfile *profile;
    int seed_index;
    pid_t pid = -1;
    int from = -1;
  };
  std::vector<Job> jobs;
  for (const PartyProfile &profile : party_profiles()) {
    bool used = false;
    // Compared by address, so a pairing must point to an entry of party_profiles() itself; a copy
    // of a profile would get no job. Three profiles in use and 10 seeds make 30 jobs.
    for (const Pairing &p : list) used |= p.profile == &profile;
    for (int s = 0; used && s < seeds; ++s) jobs.push_back({&profile, s});
  }
  // Each battle has its place by fight and seed, so the order in which jobs run cannot change the
  // averages.
  std::vector<std::vector<Battle>> battles(list.size(), std::vector<Battle>(seeds));
  auto start = [&](Job &job) {
    int ends[2];
    if (pipe(ends) != 0) {
      std::perror("fightsim: pipe");
      std::exit(2);
    }
    std::fflush(stdout);
    job.pid = fork();
    if (job.pid < 0) {
      std::perror("fightsim: fork");
      std::exit(2);
    }
    if (job.pid == 0) {
      close(ends[0]);
      // The levels the battles enter write their states under the working
      // directory: each job has a copy of its own.
      std::string dir = "/tmp/tamv-fightsim-job-XXXXXX";
      // mkdtemp writes the finished name into the string itself.
      if (!mkdtemp(dir.data())) std::_Exit(4);
      tool_support::link_game(std::filesystem::current_path(), dir);
      // Comes before the party is made and any level entered, so that what they write lands in the
      // job's directory.
      std::filesystem::current_path(dir);
      const unsigned seed = first_seed + static_cast<unsigned>(job.seed_index);
      // Made once: each fight below is played in a fork, so all of them start from this same
      // party.
      make_party(*job.profile, seed);
      int status = 0;
      for (size_t i = 0; i < list.size() && status == 0; ++i) {
        if (list[i].profile != job.profile) continue;
        const Record r{i, play_battle_in_copy(*list[i].fight, seed)};
        if (write(ends[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) status = 3;
      }
      // Taking the error code keeps a failed removal from throwing; the job's status still speaks
      // only of its battles.
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
      std::_Exit(status);
    }
    // Closed before the next job is forked, which would otherwise inherit it. The reading in
    // finish ends only when no process holds the writing end.
    close(ends[1]);
    job.from = ends[0];
  };
  // The oldest running job's records are read till it ends; a younger job
  // that fills its pipe meanwhile waits for its turn.
  auto finish = [&](Job &job) {
    Record r;
    while (read(job.from, &r, sizeof r) == static_cast<ssize_t>(sizeof r)) battles[r.fight][job.seed_index] = r.battle;
    close(job.from);
    // Waited for only after the pipe is drained: a job blocked on a full pipe would never exit.
    int status = 0;
    waitpid(job.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "fightsim: the party of %s for seed %d ended abnormally\n", job.profile->name,
                   static_cast<int>(first_seed) + job.seed_index);
      std::exit(2);
    }
  };
  size_t next = 0, done = 0;
  std::vector<size_t> running;
  while (done < jobs.size()) {
    // A workers value of 0 or less still runs one job at a time.
    while (next < jobs.size() && static_cast<int>(running.size()) < std::max(workers, 1)) {
      start(jobs[next]);
      running.push_back(next++);
    }
    // Waits for the oldest job even if a younger one has ended, so its place is filled only once
    // the jobs before it are done.
    finish(jobs[running.front()]);
    running.erase(running.begin());
    ++done;
  }
  std::vector<Figures> out(list.size());
  for (size_t i = 0; i < list.size(); ++i)
    for (int s = 0; s < seeds; ++s) add_battle(out[i], battles[i][s]);
  // With no seeds, battles stays 0 and average leaves the figures untouched.
  for (Figures &f : out) average(f);
  return out;
}

}  // namespace fightsim
