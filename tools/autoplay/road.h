// The autoplayer's road: the story as a table of steps, each a goal the
// party reaches by the game's own keys and the way a player reaches it.
#pragma once

#include <vector>

namespace autoplay {

enum How {
  how_talk,         // talk to a person of the kind, answers in order, then endings
  how_quest_log,    // open the quest log (q) and close it
  how_leave_level,  // walk onto the level's way out and answer yes
  how_enter_at,     // walk onto the cell (x, y) and press E
  how_stairs_down,  // walk onto the nearest stairs down and press E
  how_stairs_up,    // walk onto the nearest stairs up and press E
  how_fight,        // attack the group of the person of the kind
  how_train,        // walk the level's open land, fighting what it meets,
                    // until every member's level is at least value
  how_buy_food,     // talk to the trader of the kind, take the answer that
                    // opens his wares and buy food rations till the party
                    // carries value food items (or the purse is short)
  how_raise,        // talk to the healer of the kind, take the answer that
                    // raises the dead and choose the dead member, till no
                    // member is dead (or the purse is short)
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
};

const std::vector<Step> &first_road();

// The quests of the quest log besides the story's, after the first road's
// errand (optional_road.cpp).
const std::vector<Step> &optional_road();

// The road a run plays: "first" (the default) or "optional"; false for a
// name it doesn't know.
bool choose_road(const char *name);
const std::vector<Step> &chosen_road();

}  // namespace autoplay
