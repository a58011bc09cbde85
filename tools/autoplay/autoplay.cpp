// The autoplayer: the real game, headless, played from the title menu by
// the game's own keys along a road of story steps. It reads the game's
// state to choose its keys and sets none. Every batch of keys it gives is
// written to a replay file; --replay plays such a file against the same
// build and seed and must end in the same message log and the same saves.
//   autoplay --out DIR [--seed S] [--road first|optional] [--keys N] [--steps N] [--trace 1] [--won-by-cheat 1]
// (--steps ends the run, saved, after the road's first N steps; --road first
// plays the first errand only, not the main road; --road optional plays the
// first errand, then the quest log's other quests; --won-by-cheat wins
// every battle by the cheat key, to try a road's walks: no play-through.)
//   autoplay --replay DIR/replay.txt --out DIR2 [--follow FILE]
// (--follow reads the replay while its run still writes it, till FILE is
// made once the run has ended: the replay is checked beside the run.)

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/autoplay_run.h"
#include "autoplay/fallen_gear.h"
#include "autoplay/gear_shopping.h"
#include "autoplay/party_care.h"
#include "autoplay/play_helpers.h"
#include "autoplay/quest_steps.h"
#include "autoplay/replay_follow.h"
#include "autoplay/road.h"
#include "autoplay/road_checks.h"
#include "autoplay/save_check.h"
#include "base/context_modes.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/experience.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "front/layer_links.h"
#include "front/startup.h"
#include "front/title_menu.h"
#include "inventory/trade_list.h"
#include "inventory_screen/inventory_screen.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "levels/world_maps.h"
#include "map_turn/level_npcs.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "saves/saved_games.h"
#include "support/conversation_screen.h"
#include "support/key_stream.h"
#include "support/road_party.h"
#include "support/scratch_game.h"
#include "travel/travel.h"
#include "ui/message_window.h"
#include "world_data/block_names.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace fs = std::filesystem;

namespace autoplay {

AutoplayRun autoplay_run;

static bool follow_replay() {
  std::vector<int> batch;
  if (!autoplay_run.replay_follower || !autoplay_run.replay_follower->next_batch(batch)) return false;
  autoplay_run.replay_batches.push_back(batch);
  return true;
}
// ---- the device's refill: every key of the run comes from here ----

void note_shown(const char *text) {
  if (autoplay_run.message_log) std::fprintf(autoplay_run.message_log, "%s\n", text);
}

void counted_battle(int battle_kind, int enemy_side, int group) {
  ++autoplay_run.battles;
  autoplay_run.last_group = {-1, -1};
  if (!is_world_map_level(current_level) && group >= 0 && group < level_npc_capacity)
    autoplay_run.last_group = {current_level, group};
  const LevelNpc *record = battle_group_record(group);
  autoplay::note_battle(record ? record->template_ : 0);
  const int dead_before = dead_count();
  autoplay::note_belongings();
  autoplay_run.start_battle(battle_kind, enemy_side, group);
  if (victory_flag == 1) {
    ++autoplay_run.battles_won;
    autoplay::seek_fallen_belongings();
    autoplay_run.last_meeting.clear();
    // Won with none lost: a later load is not that group's doing.
    if (dead_count() <= dead_before) autoplay_run.last_group = {-1, -1};
  }
}

// The lord of Hell has fallen and the victory ending shown: the game is
// over (no save is kept after it), and so is the road.
static void story_won() {
  const std::vector<autoplay::Step> &road = the_road();
  if (autoplay_run.step_index < road.size()) report_step(road[autoplay_run.step_index]);
  autoplay_run.step_index = road.size();
  std::printf("autoplay: the victory ending: the lord of Hell has fallen\n");
  autoplay_run.run_over = true;
  autoplay_run.failure = autoplay::check_story_won();
  autoplay_run.failed = !autoplay_run.failure.empty();
}

static void decide(std::vector<int> &b) {
  const autoplay::Step *step = current_step();
  if (!autoplay_run.party_made && !autoplay_run.resume_dir.empty()) return resume_keys(b);
  settle_sent_save();
  if (autoplay_run.load_sent && game_over_flag == 0) {
    autoplay_run.load_sent = false;
    if (autoplay_run.save_written_known && !(autoplay::game_place() == autoplay_run.last_written)) {
      autoplay_run.failed = autoplay_run.run_over = true;
      const autoplay::GamePlace now = autoplay::game_place(), saved = autoplay_run.last_written;
      autoplay_run.failure = "a load gave back another game than the last save (day " + std::to_string(now.day) +
                             ", level " + std::to_string(now.level) + " at " + std::to_string(now.x) + "," +
                             std::to_string(now.y) + "; the save's day " + std::to_string(saved.day) + ", level " +
                             std::to_string(saved.level) + " at " + std::to_string(saved.x) + "," +
                             std::to_string(saved.y) + ")";
      return;
    }
  }
  if (!autoplay_run.party_made) {
    // Past the splash picture to the title menu, whose first entry is New
    // game; then the party's creation.
    if (new_game_setup == 0) {
      send(b, KEY_ENTER, 13);
      return;
    }
    party_creation_keys(b);
    autoplay_run.party_made = true;
    return;
  }
  if (autoplay::quest_screen_keys(b, step)) return;
  if (autoplay::care_screen_keys(b)) return;
  if (quest_vars[quest_game_won] == 1) return story_won();
  if ((game_over_flag == 1 || autoplay_run.reload_wanted || autoplay_run.choosing_save) && reload_keys(b)) return;
  if (autoplay_run.inventory_open) return quiver_keys(b);
  if (ground_list_shown()) return ground_list_keys(b);
  if (upgrade_mode == UPGRADE_LEVEL_POINTS) return level_up_keys(b);
  if (battle_flag != 0) return battle_keys(b);
  if (autoplay::dressing_inventory_keys(b)) return;
  if (tool_support::conversation_on_screen()) return answer_keys(b, step);
  // A talk shows a place on the world map, the game on that map till a
  // key: nothing of the road is done there.
  if (context_mode == context_quiet_level_change) {
    send(b, KEY_SPACE, ' ');
    return;
  }
  // A shopkeeper's wares, or a member shown on his screen to wear what he
  // bought: the shopping ends when nothing more is wanted.
  if (trade_mode == 1 && step && step->how == autoplay::how_buy_gear) {
    if (!autoplay::gear_trade_keys(b, std::max(step->value, gold_kept()), step->ammunition_only))
      autoplay_run.purse_short = true;
    return;
  }
  if (trade_mode == 1 && current_character == pseudo_record) return trade_keys(b, step);
  if (autoplay_run.game_slot < 0) {
    autoplay_run.game_slot = saved_game_slot;
    // A resumed run starts from its save's dead.
    if (autoplay_run.resume_loaded) autoplay_run.dead_at_save = dead_count();
  }
  map_keys(b);
}

void give_key(bool blocking) {
  platform::ScriptedDevice &s = platform::script();
  if (!blocking && s.idle_polls < idle_poll_bound) return;
  if (autoplay_run.trace) {
    for (auto &bx : s.boxes) std::printf("box: %s\n", bx.text.c_str());
    s.boxes.clear();
    if (!s.transcript.empty()) std::printf("printed: %s\n", s.transcript.c_str());
  }
  // The record of waits, prints and sounds is the tests'; a run drops it.
  s.waits.clear();
  s.transcript.clear();
  s.print_times.clear();
  s.samples.clear();
  s.palette_sets.clear();
  std::vector<int> batch;
  if (autoplay_run.replaying) {
    if (autoplay_run.replay_next >= autoplay_run.replay_batches.size() && !follow_replay()) return;
    batch = autoplay_run.replay_batches[autoplay_run.replay_next++];
  } else {
    if (autoplay_run.run_over || autoplay_run.keys_sent >= autoplay_run.key_bound) return;
    decide(batch);
  }
  for (int k : batch) platform::script_key(k >> 8, k & 0xff);
  if (autoplay_run.trace && !batch.empty())
    std::printf("autoplay: key %ld: level %d at %d,%d, battle %d, talk %d, first key %d:%d\n", autoplay_run.keys_sent,
                current_level, party_x, party_y, battle_flag, tool_support::conversation_on_screen() ? 1 : 0,
                batch[0] >> 8, batch[0] & 0xff);
  autoplay_run.keys_sent += static_cast<long>(batch.size());
  if (autoplay_run.replay_file) {
    for (size_t i = 0; i < batch.size(); ++i)
      std::fprintf(autoplay_run.replay_file, "%s%d:%d", i ? " " : "", batch[i] >> 8, batch[i] & 0xff);
    std::fprintf(autoplay_run.replay_file, "\n");
  }
}

// The replay's first line: "seed S", then "won-by-cheat" and "resumed STEP
// DIR" where they were so.
bool parse_replay_head(const std::string &line) {
  std::string word;
  std::istringstream first(line);
  unsigned long long s = 0;
  if (!(first >> word) || word != "seed" || !(first >> s)) return false;
  autoplay_run.seed = s;
  while (first >> word) {
    if (word == "won-by-cheat") autoplay_run.won_by_cheat = true;
    else if (word == "resumed" && (first >> autoplay_run.resume_step) && std::getline(first >> std::ws, word))
      autoplay_run.resume_dir = word;
    else return false;
  }
  return true;
}

bool read_replay(const std::string &path) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  if (!std::getline(in, line) || !parse_replay_head(line)) return false;
  while (std::getline(in, line)) {
    std::vector<int> batch;
    if (!autoplay::parse_replay_batch(line, batch)) return false;
    autoplay_run.replay_batches.push_back(batch);
  }
  return true;
}

}  // namespace autoplay

using namespace autoplay;

int main(int argc, char **argv) {
  std::string game_dir = TAMV_GAME_DIR, replay_path, follow_mark;
  bool step_given = false, seed_given = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--seed") autoplay_run.seed = std::strtoull(argv[i + 1], nullptr, 10), seed_given = true;
    else if (a == "--keys") autoplay_run.key_bound = std::atol(argv[i + 1]);
    else if (a == "--out") autoplay_run.out_dir = argv[i + 1];
    else if (a == "--game") game_dir = argv[i + 1];
    else if (a == "--replay") replay_path = argv[i + 1];
    else if (a == "--follow") follow_mark = argv[i + 1];
    else if (a == "--steps") autoplay_run.steps_wanted = std::strtoul(argv[i + 1], nullptr, 10);
    else if (a == "--trace") autoplay_run.trace = std::atoi(argv[i + 1]) != 0;
    else if (a == "--won-by-cheat") autoplay_run.won_by_cheat = std::atoi(argv[i + 1]) != 0;
    else if (a == "--resume") autoplay_run.resume_dir = argv[i + 1];
    else if (a == "--from-step") autoplay_run.resume_step = std::strtoul(argv[i + 1], nullptr, 10), step_given = true;
    else if (a == "--road") {
      if (!autoplay::choose_road(argv[i + 1])) autoplay_run.out_dir.clear(), argc = 0;
    }
    else autoplay_run.out_dir.clear(), argc = 0;
  }
  if (autoplay_run.out_dir.empty()) {
    std::fprintf(stderr, "usage: %s --out DIR [--seed S] [--keys N] [--steps N] [--road first|optional] [--game DIR] [--replay FILE] [--trace 1] [--won-by-cheat 1] [--resume DIR [--from-step N]] [--follow FILE]\n",
                 argv[0]);
    return 2;
  }
  if (!autoplay::checked_steps_on_roads()) return 2;
  static std::unique_ptr<autoplay::ReplayFollower> follower;
  if (!replay_path.empty() && !follow_mark.empty()) {
    // Both read after the run has moved into its scratch copy of the game.
    follower = std::make_unique<autoplay::ReplayFollower>(fs::absolute(replay_path).string(),
                                                          fs::absolute(follow_mark).string());
    std::string head;
    if (!follower->next_line(head) || !parse_replay_head(head)) {
      std::fprintf(stderr, "autoplay: can't read the replay %s\n", replay_path.c_str());
      return 2;
    }
    autoplay_run.replay_follower = follower.get();
    autoplay_run.replaying = true;
  } else if (!replay_path.empty()) {
    if (!read_replay(replay_path)) {
      std::fprintf(stderr, "autoplay: can't read the replay %s\n", replay_path.c_str());
      return 2;
    }
    autoplay_run.replaying = true;
  }
  autoplay_run.out_dir = fs::absolute(autoplay_run.out_dir);
  fs::create_directories(autoplay_run.out_dir);
  if (!autoplay_run.resume_dir.empty()) {
    autoplay_run.resume_dir = fs::absolute(autoplay_run.resume_dir);
    // The step of the earlier run's last save, from its saves' log.
    std::ifstream saves(autoplay_run.resume_dir / "saves.log");
    std::string line;
    size_t last = 0;
    bool any = false;
    while (std::getline(saves, line))
      if (std::sscanf(line.c_str(), "step %zu", &last) == 1) any = true;
    if (!step_given && !autoplay_run.replaying) autoplay_run.resume_step = last;
    // The earlier run's seed, unless another is given.
    std::ifstream earlier(autoplay_run.resume_dir / "replay.txt");
    unsigned long long earlier_seed = 0;
    if (!seed_given && !autoplay_run.replaying && std::getline(earlier, line) &&
        std::sscanf(line.c_str(), "seed %llu", &earlier_seed) == 1)
      autoplay_run.seed = earlier_seed;
    if ((!any && !step_given && !autoplay_run.replaying) || !fs::exists(autoplay_run.resume_dir / "Saved") ||
        !fs::exists(autoplay_run.resume_dir / "sgames.cfg")) {
      std::fprintf(stderr, "autoplay: no save to resume from in %s\n", autoplay_run.resume_dir.c_str());
      return 2;
    }
  }
  std::printf("autoplay: seed %llu%s\n", static_cast<unsigned long long>(autoplay_run.seed),
              autoplay_run.replaying ? ", replaying" : "");
  if (!autoplay_run.resume_dir.empty())
    std::printf("autoplay: resumed at step %zu from the saves of %s: this run is no play-through\n",
                autoplay_run.resume_step, autoplay_run.resume_dir.c_str());
  if (autoplay_run.won_by_cheat) {
    std::printf("autoplay: every battle is won by the cheat key: this run tries the road's walks, it is no play-through\n");
    autoplay_run.steps_wanted = std::min(autoplay_run.steps_wanted, autoplay::choose_road_won_by_cheat());
  }
  std::fflush(stdout);

  const fs::path work = tool_support::enter_scratch_game(game_dir, "autoplay", true, autoplay_run.won_by_cheat);
  if (work.empty()) return 2;
  if (!autoplay_run.resume_dir.empty()) {
    fs::copy(autoplay_run.resume_dir / "Saved", work / "Saved",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(autoplay_run.resume_dir / "sgames.cfg", work / "sgames.cfg", fs::copy_options::overwrite_existing);
  }
  if (!autoplay_run.replaying) {
    autoplay_run.replay_file = std::fopen((autoplay_run.out_dir / "replay.txt").c_str(), "w");
    if (!autoplay_run.replay_file) return 2;
    std::fprintf(autoplay_run.replay_file, "seed %llu%s", static_cast<unsigned long long>(autoplay_run.seed),
                 autoplay_run.won_by_cheat ? " won-by-cheat" : "");
    if (!autoplay_run.resume_dir.empty())
      std::fprintf(autoplay_run.replay_file, " resumed %zu %s", autoplay_run.resume_step,
                   autoplay_run.resume_dir.c_str());
    std::fprintf(autoplay_run.replay_file, "\n");
  }
  autoplay_run.message_log = std::fopen((autoplay_run.out_dir / "messages.log").c_str(), "w");
  if (!autoplay_run.message_log) return 2;
  autoplay_run.saves_log = std::fopen((autoplay_run.out_dir / "saves.log").c_str(), "w");
  if (!autoplay_run.saves_log) return 2;

  install_layer_links();
  autoplay_run.start_battle = battle_entry.run_battle;
  battle_entry.run_battle = counted_battle;
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 2;
  platform::reset_script();
  // The seed is the machine's clock at start-up, which seeds the game.
  platform::script().clock += static_cast<long>(autoplay_run.seed);
  platform::script().refill = give_key;
  autoplay_run.walk_state = autoplay_run.seed * 0x9E3779B97F4A7C15ull + 1;
  shown_text_hook = note_shown;
  try {
    run_startup();
    run_title_menu();
  } catch (const platform::ProcessExit &) {
  } catch (const platform::ScriptExhausted &) {
    // The run's keys are at their end.
  }
  settle_sent_save();  // the run's last save
  if (autoplay_run.replay_file) std::fclose(autoplay_run.replay_file);
  std::fclose(autoplay_run.message_log);
  std::fclose(autoplay_run.saves_log);
  // The saves as the run left them, and the list of the games they hold.
  std::error_code ec;
  fs::remove_all(autoplay_run.out_dir / "Saved", ec);
  if (fs::exists(work / "Saved")) fs::copy(work / "Saved", autoplay_run.out_dir / "Saved", fs::copy_options::recursive);
  if (fs::exists(work / "sgames.cfg"))
    fs::copy_file(work / "sgames.cfg", autoplay_run.out_dir / "sgames.cfg", fs::copy_options::overwrite_existing, ec);
  fs::current_path("/");
  fs::remove_all(work, ec);
  if (!autoplay_run.replaying) {
    const size_t goal = std::min(autoplay_run.steps_wanted, the_road().size());
    const bool reached = !autoplay_run.failed && autoplay_run.step_index >= goal;
    report_run_end();
    std::printf(
        "autoplay: %s after %ld keys (gold %d): %zu of %zu steps, %ld battles (%ld won), %ld defeats reloaded%s%s\n",
        reached ? "done" : "stopped", autoplay_run.keys_sent, (int)party_gold, autoplay_run.step_index,
        the_road().size(), autoplay_run.battles, autoplay_run.battles_won, autoplay_run.defeats,
        autoplay_run.failed ? ": " : "", autoplay_run.failure.c_str());
    return reached ? 0 : 1;
  }
  std::printf("autoplay: replayed %ld keys\n", autoplay_run.keys_sent);
  return 0;
}
END_OF_MAIN()
