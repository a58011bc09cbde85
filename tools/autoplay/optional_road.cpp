#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <string>

#include "autoplay/road.h"
#include "world_data/quest_variables.h"

namespace autoplay {

namespace {

constexpr int dwarven_temple = 3;
constexpr int badong_halls = 5;     // under the temple
constexpr int buglurji_upstairs = level_buglurup;
constexpr int vanril = 114;
constexpr int badong = 29;
constexpr int charlene = 120;
constexpr int charlene_following = 194;
constexpr int baron = 122;
constexpr int baron_upstairs = 123;
constexpr int ckarbol = 35;
constexpr int thui = 82;
constexpr int thoi = 85;
constexpr int kobold_caves = 27;
constexpr int alisa = 322;
constexpr int loran = 30;
constexpr int strange_man_x = 70, strange_man_y = 16;  // where Frederik waits
constexpr int food_carried = 30;
constexpr int far_food = 60;  // for the walks to the tomb, Krolh's castle and Ralos
constexpr int temple_x = 4, temple_y = 2;      // the dwarven temple in the forest by Odrewold
constexpr int kings_grave_x = 72, kings_grave_y = 63;  // the last dwarf king's, with the iron key
constexpr int oak_door_x = 44, oak_door_y = 57;
constexpr int demon_shaft_x = 23, demon_shaft_y = 23;
constexpr int temple_stair_x = 45, temple_stair_y = 45;  // back up from the demon's halls
constexpr int badong_slain = 2, badong_rewarded = 3;
constexpr int cult_farm_x = 14, cult_farm_y = 26;
constexpr int cult_farm = level_cultapoc, cult_hill = level_cultup;
constexpr int dagger_x = 78, dagger_y = 19;     // in the cult leader's chest
constexpr int dagger_rewarded = 2;
constexpr int pico = 34;
constexpr int orc_caves_x = 32, orc_caves_y = 16;
constexpr int orc_caves = 44, orc_deep = 45, orc_chief_hall = 47;
constexpr int werdeth = 275;
constexpr int chief_asked = 1, chief_slain = 2, chief_rewarded = 3;
constexpr int elgar_x = 18, elgar_y = 61, elgar_wood = 14, elgar = 371;
constexpr int elgar_chest_x = 51, elgar_chest_y = 44;  // his black orchids
constexpr int mushroom_x = 18, mushroom_y = 58, mushroom_cave = 15;
constexpr int mushroom_groups = 5, mushroom_rewarded = 2;
constexpr int swamp_x = 24, swamp_y = 65;
constexpr int swamp = level_frog_1, swamp_deep = level_frog_2;
constexpr int blostok = 71;
constexpr int swamp_edge_x = 20, swamp_edge_y = 85;  // where Blostok is out of the swamp
constexpr int lotus_rewarded = 2;
constexpr int camp_x = 88, camp_y = 29;  // the bandit camp, east of Gitala
constexpr int camp_rewarded = 3;
constexpr int cadar_x = 65, cadar_y = 2, cadar = level_halftown;
constexpr int yannick = 51, mayor_of_cadar = 49, frederik = 296;
constexpr int tomb_x = 70, tomb_y = 7, tomb = 110, tomb_below = 111;
constexpr int silpoja = 493;  // the lich of the tomb's lower floor
constexpr int tomb_searched = 2, tomb_rewarded = 3;
constexpr int mayor_slain = 3, frederik_rewarded = 4, rings_upstairs = 5;
constexpr int rings_x = 5, rings_y = 19;  // where his four rings lie upstairs
constexpr int galatako_x = 51, galatako_y = 46, galatako = level_galatako;
constexpr int galatako_gate_x = 0, galatako_gate_y = 49;  // its west edge: the way to the world map
constexpr int sewers = 69;
constexpr int vosker = 336, guanno = 326, venla = 325, ganesha = 349;
constexpr int cult_of_the_catacombs = 150;
constexpr int catacombs_seen = 2, catacombs_rewarded = 3;
constexpr int dwarves_asked = 1, guanno_rewarded = 2;
constexpr int mine_x = 57, mine_y = 50, mine = 70, mine_2 = 71, mine_3 = level_mine_3, mine_4 = level_mine_4;
constexpr int mine_gate_x = 12, mine_gate_y = 0;           // the mine's mouth, on its north edge
constexpr int mine_deeper_x = 82, mine_deeper_y = 28;      // beside the way between the second and third levels
constexpr int mine_upper_x = 40, mine_upper_y = 59;        // beside the way between the first and second
constexpr int witch_shaft_x = 81, witch_shaft_y = 30;      // opened by Ganesha's word
constexpr int scotia = 214;
constexpr int ganesha_asked = 1, scotia_slain = 2, ganesha_rewarded = 3;
constexpr int elf_temple_x = 40, elf_temple_y = 43, elf_temple = 74, minotaur_halls = 75;
constexpr int orb_x = 47, orb_y = 47;
constexpr int orb_asked = 1, orb_rewarded = 2;
constexpr int glomwon_x = 88, glomwon_y = 90, glomwon = level_fort_glomwon;
constexpr int dukhada = level_dukhada, ralos = level_ralos_map;
constexpr int remu = 374, razva = 375, galori = 380, tornes = 379;  // Razva and Tornes sail
constexpr int gift_asked = 1, gift_rewarded = 3;
constexpr int icemen_asked = 1, iceman_king_slain = 2, icemen_rewarded = 3;
constexpr int ice_caves_x = 31, ice_caves_y = 27, ice_caves = 62, ice_halls = 63, iceman_king_hall = 79;
constexpr int iceman_king = 412;
constexpr int trained_for_hardest = 12;
// The shopkeepers of the gear: Odrewold's weapons, armour, bows and bolts,
// Castle Galatako's finer wares.
constexpr int rolf = 10, shukari = 24, shiraki = 13, malporo = 328, limako = 327;
// The gear for the icemen keeps the gold of the boats to Ralos and back
// three times over, with the raisings and the food between.
constexpr int icemen_money = 8000;
constexpr int dukhada_x = 21, dukhada_y = 56;
constexpr int galatako_east_x = 95, galatako_east_y = 49;  // the road on to King Krolh's castle
constexpr int krolh = level_krolh, wine_cellar = level_royal_wine_cellar;
constexpr int hidebor = 485;
constexpr int krolh_guard = 9;             // the captain of the gate and his men
constexpr int krolh_guards_kept_off = 2;  // they were told the party is lost
constexpr int cellar_door_x = 37, cellar_door_y = 14, cellar_stairs_x = 37, cellar_stairs_y = 13;
constexpr int phantom_asked = 1, phantom_seen = 2, phantom_rewarded = 3;
constexpr int thoi_home = 4;
constexpr int baron_gone = 2;  // he walked off home

const std::vector<Step> &quests() {
  static const std::vector<Step> road = [] {
    std::vector<Step> r = {
      // Odrewold: Vanril asks for the demon under the dwarven temple.
      {"Vanril's errand", how_talk, odrewold, vanril, 0, 0, quest_badong, 1, -1, {0}},
      {"the quest log, Ba'Dong", how_quest_log, odrewold},
      // Buglurji: Charlene and the baron, and Ckarbol's errand upstairs.
      {"out of Odrewold to Buglurji", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
      {"into Buglurji", how_enter_at, world_map, 0, 27, 13, -1, 0, buglurji},
      {"Charlene follows", how_talk_away, buglurji, charlene, 0, 0, -1, 0, -1, {0}},
      {"Charlene brought to the baron", how_lead, buglurji, baron, charlene_following, 0, quest_baron_tanthalas, 1, -1, {0}},
      {"the baron walks off", how_wait, buglurji, 0, 0, 0, quest_baron_tanthalas, baron_gone},
      {"up to the baron's rooms", how_stairs_up, buglurji, 0, 0, 0, -1, 0, buglurji_upstairs},
      {"the baron's thanks", how_talk, buglurji_upstairs, baron_upstairs, 0, 0, quest_baron_upstairs, 1, -1, {1}},
      // Ckarbol's rooms upstairs are reached by the other stairs.
      {"down from the baron's rooms", how_stairs_down, buglurji_upstairs, 0, 0, 0, -1, 0, buglurji},
      {"up to Ckarbol's rooms", how_enter_at, buglurji, 0, 6, 16, -1, 0, buglurji_upstairs},
      {"Ckarbol's errand", how_talk, buglurji_upstairs, ckarbol, 0, 0, quest_yellow_dagger, 1, -1, {0, 0}},
      {"the quest log, the dagger", how_quest_log, buglurji_upstairs},
      // Ckarbol's dagger lies in the cult leader's chest on the hill above
      // the cultists' farm; the baron's gold raises the dead at Odrewold's
      // temple first.
      {"down from Ckarbol's rooms", how_stairs_down, buglurji_upstairs, 0, 0, 0, -1, 0, buglurji},
      {"out of Buglurji", how_leave_level, buglurji, 0, 0, 0, -1, 0, world_map},
      {"into Odrewold for the temple", how_enter_at, world_map, 0, 2, 1, -1, 0, odrewold},
      {"the dead raised with the baron's gold", how_raise, odrewold, healer, 0, 0, -1, 0},
      {"food for the road", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried},
      // Thui's lost brother, kept by the kobolds in their caves north of
      // Odrewold: he follows the party home, where Thai is talked out of a
      // fight.
      {"out of Odrewold to Thui", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
      {"into Buglurji for Thui", how_enter_at, world_map, 0, 27, 13, -1, 0, buglurji},
      {"Thui's errand", how_talk, buglurji, thui, 0, 0, quest_lost_brother, 1, -1, {0}},
      {"the quest log, Thoi", how_quest_log, buglurji},
      {"out of Buglurji to the kobolds", how_leave_level, buglurji, 0, 0, 0, -1, 0, world_map},
      {"the kobolds' caves", how_enter_at, world_map, 0, 20, 2, -1, 0, kobold_caves},
      {"Thoi found", how_talk, kobold_caves, thoi, 0, 0, quest_lost_brother, 2, -1, {0}},
      {"Thoi led out of the caves", how_lead_out, kobold_caves, 0, thoi, 0, -1, 0, world_map},
      {"into Buglurji with Thoi", how_enter_at, world_map, 0, 27, 13, -1, 0, buglurji},
      {"Thoi brought home, no fight", how_lead, buglurji, thui, thoi, 0, quest_lost_brother, thoi_home, -1, {1}},
    };
    // The fights from Ba'Dong on beat a party of the first errands often:
    // the open land's first round trains it, the baron's and the brothers'
    // gold paying its food; the others wait for the rewards further on.
    const std::vector<Step> &training = open_land_training();
    r.push_back({"out of Buglurji to the training", how_leave_level, buglurji, 0, 0, 0, -1, 0, world_map});
    r.push_back(training.front());
    r.push_back({"into Buglurji after the training", how_enter_at, world_map, 0, buglurji_x, buglurji_y, -1, 0, buglurji});
    r.insert(r.end(), {
      // Gitala: Ratchyr's bandit camp, where Alisa's ring lies.
      {"out of Buglurji to Gitala", how_leave_level, buglurji, 0, 0, 0, -1, 0, world_map},
      // On the way: Frederik, the strange man on the road east of Buglurji,
      // who wants the mayor of Cadar dead.
      {"the strange man met", how_meet, world_map, 0, strange_man_x, strange_man_y, quest_mayor_of_cadar, 2, -1, {0}},
      {"the quest log, the mayor of Cadar", how_quest_log, world_map},
      {"into Gitala", how_enter_at, world_map, 0, 81, 32, -1, 0, gitala},
      {"Ratchyr's errand", how_talk, gitala, ratchyr, 0, 0, quest_bandit_camp, 1, -1, {0, 0}},
      {"Alisa's errand", how_talk, gitala, alisa, 0, 0, quest_lost_ring, 1, -1, {0}},
      {"the quest log, the camp and the ring", how_quest_log, gitala},
      {"out of Gitala to the camp", how_leave_level, gitala, 0, 0, 0, -1, 0, world_map},
      {"the bandit camp", how_enter_at, world_map, 0, camp_x, camp_y, -1, 0, bandit_camp},
      // Its cult leader at its head falls to a party of the first round of
      // training, and Ratchyr's gold pays the food of the others.
      {"the bandit camp cleared", how_clear, bandit_camp},
      {"the bandit camp's coins", how_collect_coins, bandit_camp},
      {"Alisa's ring taken", how_take, bandit_camp, 0, 84, 92},
      {"out of the camp", how_leave_level, bandit_camp, 0, 0, 0, -1, 0, world_map},
      {"back into Gitala", how_enter_at, world_map, 0, gitala_x, gitala_y, -1, 0, gitala},
      {"Alisa's reward", how_talk, gitala, alisa, 0, 0, quest_lost_ring, 2, -1, {0}},
      {"Ratchyr's reward", how_talk, gitala, ratchyr, 0, 0, quest_bandit_camp, camp_rewarded, -1, {0}},
      // Odrewold: Loran asks for five lotus flowers, which lie in the chests
      // on the hummocks of the frog swamp. (Its frogs beat a level 1 party.)
      {"out of Gitala", how_leave_level, gitala, 0, 0, 0, -1, 0, world_map},
      {"into Odrewold for Loran", how_enter_at, world_map, 0, 2, 1, -1, 0, odrewold},
      {"Loran's errand", how_talk, odrewold, loran, 0, 0, quest_lotus_flowers, 1, -1, {0}},
      {"the quest log, the lotus flowers", how_quest_log, odrewold},
      // Ba'Dong: the dwarven temple is found by searching the forest by
      // Odrewold; the last dwarf king's grave holds the key of the oak door
      // on the way to the shaft the demon sleeps under.
      {"out of Odrewold to the temple", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
      {"the dwarven temple found", how_search, world_map, 0, temple_x, temple_y, quest_dwarven_temple_found, 1},
      {"into the dwarven temple", how_enter_at, world_map, 0, temple_x, temple_y, -1, 0, dwarven_temple},
      {"the iron key of the last king", how_take, dwarven_temple, 0, kings_grave_x, kings_grave_y},
      {"the oak door unlocked", how_use_key, dwarven_temple, 0, oak_door_x, oak_door_y},
      {"down the demon's shaft", how_enter_at, dwarven_temple, 0, demon_shaft_x, demon_shaft_y, -1, 0, badong_halls},
      // The members the demon kills are carried to Odrewold's temple, raised
      // with Vanril's gold.
      {"Ba'Dong slain", how_fight, badong_halls, badong, 0, 0, quest_badong, badong_slain, -1, {}, true},
      {"up into the temple", how_enter_at, badong_halls, 0, temple_stair_x, temple_stair_y, -1, 0, dwarven_temple, {}, true},
      {"out of the temple", how_leave_level, dwarven_temple, 0, 0, 0, -1, 0, world_map, {}, true},
      {"into Odrewold for Vanril", how_enter_at, world_map, 0, odrewold_x, odrewold_y, -1, 0, odrewold, {}, true},
      {"Vanril's reward", how_talk, odrewold, vanril, 0, 0, quest_badong, badong_rewarded, -1, {0}, true},
      {"the dead raised with Vanril's gold", how_raise, odrewold, healer, 0, 0, -1, 0, -1, {}, true},
      {"food after the temple", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried},
      // Remu, the mayor of Fort Glomwon, sends his painting to Galori, the
      // mayor of Dukhada on Ralos Isle (by Razva's boat), who asks in turn
      // for the icemen.
      {"out of Odrewold to Fort Glomwon", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
      {"into Fort Glomwon", how_enter_at, world_map, 0, glomwon_x, glomwon_y, -1, 0, glomwon},
      {"Remu's errand", how_talk, glomwon, remu, 0, 0, quest_remu_gift, gift_asked, -1, {0}},
      {"the quest log, Remu's gift", how_quest_log, glomwon},
      {"Razva sails to Dukhada", how_sail, glomwon, razva, 0, 0, -1, 0, dukhada},
      {"Remu's gift to Galori", how_talk, dukhada, galori, 0, 0, quest_icemen, icemen_asked, -1, {0}},
      {"the quest log, the icemen", how_quest_log, dukhada},
      {"Tornes sails back to Fort Glomwon", how_sail, dukhada, tornes, 0, 0, -1, 0, glomwon},
      {"Remu's reward", how_talk, glomwon, remu, 0, 0, quest_remu_gift, gift_rewarded, -1, {0}},
      {"out of Fort Glomwon", how_leave_level, glomwon, 0, 0, 0, -1, 0, world_map},
      // Cadar, the halflings' town: Old Yannick asks about the ancient tomb
      // (its lich further on), then the mayor Frederik wants dead falls (his
      // guards turn on the party after), and Frederik's reward in Buglurji,
      // the rings upstairs.
      {"into Cadar", how_enter_at, world_map, 0, cadar_x, cadar_y, -1, 0, cadar},
      {"Old Yannick's errand", how_talk, cadar, yannick, 0, 0, quest_ancient_tomb, 1, -1, {1, 0}},
      {"the quest log, the ancient tomb", how_quest_log, cadar},
      {"the mayor of Cadar slain", how_fight, cadar, mayor_of_cadar, 0, 0, quest_mayor_of_cadar, mayor_slain},
      {"out of Cadar", how_leave_level, cadar, 0, 0, 0, -1, 0, world_map},
      {"into Buglurji for Frederik", how_enter_at, world_map, 0, buglurji_x, buglurji_y, -1, 0, buglurji},
      {"Frederik's reward", how_talk, buglurji, frederik, 0, 0, quest_mayor_of_cadar, frederik_rewarded, -1, {0}},
      // They lie in the house of Ckarbol's rooms, up its own stairs.
      {"up to Frederik's rings", how_enter_at, buglurji, 0, 6, 16, quest_mayor_of_cadar, rings_upstairs},
      {"Frederik's rings taken", how_take, buglurji_upstairs, 0, rings_x, rings_y},
      {"down from the rings", how_stairs_down, buglurji_upstairs, 0, 0, 0, -1, 0, buglurji},
      // Castle Galatako: the dwarves' gold first: King Ganesha in the
      // dwarven mine sends the party down his shaft to Scotia the witch; back
      // in the castle Guanno pays for the news, Venla asks for the orb of
      // elven gods, in the minotaur's halls under the elven temple (Vosker's
      // catacombs under the castle wait for the end).
      {"out of Buglurji to Galatako", how_leave_level, buglurji, 0, 0, 0, -1, 0, world_map},
      {"into Castle Galatako", how_enter_at, world_map, 0, galatako_x, galatako_y, -1, 0, galatako},
      {"Guanno's errand", how_talk, galatako, guanno, 0, 0, quest_dwarves_gold, dwarves_asked, -1, {0, 0}},
      {"the quest log, the dwarves' gold", how_quest_log, galatako},
      {"out of Galatako to the mine", how_leave_at, galatako, 0, galatako_gate_x, galatako_gate_y, -1, 0, world_map},
      {"into the dwarven mine", how_enter_at, world_map, 0, mine_x, mine_y, -1, 0, mine},
      {"down the mine's second level", how_leave_at, mine, 0, mine_deeper_x, mine_deeper_y, -1, 0, mine_2},
      {"down to King Ganesha", how_leave_at, mine_2, 0, mine_deeper_x, mine_deeper_y, -1, 0, mine_3},
      {"Ganesha's errand", how_talk, mine_3, ganesha, 0, 0, quest_scotia_the_witch, ganesha_asked, -1, {0}},
      {"the quest log, Scotia", how_quest_log, mine_3},
      {"down the shaft to the witch", how_leave_at, mine_3, 0, witch_shaft_x, witch_shaft_y, -1, 0, mine_4},
      {"Scotia the witch slain", how_fight, mine_4, scotia, 0, 0, quest_scotia_the_witch, scotia_slain},
      {"up the shaft", how_leave_level, mine_4, 0, 0, 0, -1, 0, mine_3},
      {"Ganesha's reward", how_talk, mine_3, ganesha, 0, 0, quest_scotia_the_witch, ganesha_rewarded, -1, {0}},
      {"up from Ganesha's halls", how_leave_at, mine_3, 0, mine_deeper_x, mine_deeper_y, -1, 0, mine_2},
      {"up to the mine's first level", how_leave_at, mine_2, 0, mine_upper_x, mine_upper_y, -1, 0, mine},
      {"out of the mine", how_leave_at, mine, 0, mine_gate_x, mine_gate_y, -1, 0, world_map},
      {"back into Galatako", how_enter_at, world_map, 0, galatako_x, galatako_y, -1, 0, galatako},
      {"Guanno's reward", how_talk, galatako, guanno, 0, 0, quest_guanno_reward, guanno_rewarded, -1, {0}},
      {"Venla's errand", how_talk, galatako, venla, 0, 0, quest_elven_orb, orb_asked, -1, {0, 2}},
      {"the quest log, the orb", how_quest_log, galatako},
      {"out of Galatako to the elves", how_leave_at, galatako, 0, galatako_gate_x, galatako_gate_y, -1, 0, world_map},
      {"the elven temple", how_enter_at, world_map, 0, elf_temple_x, elf_temple_y, -1, 0, elf_temple},
      {"down to the minotaur", how_stairs_down, elf_temple, 0, 0, 0, -1, 0, minotaur_halls},
      {"the orb of elven gods taken", how_take, minotaur_halls, 0, orb_x, orb_y},
      {"up to the temple", how_stairs_up, minotaur_halls, 0, 0, 0, -1, 0, elf_temple},
      {"out of the temple of the elves", how_leave_level, elf_temple, 0, 0, 0, -1, 0, world_map},
      {"into Galatako with the orb", how_enter_at, world_map, 0, galatako_x, galatako_y, -1, 0, galatako},
      {"Venla's reward", how_talk, galatako, venla, 0, 0, quest_elven_orb, orb_rewarded, -1, {2}},
      {"out of Galatako to the training", how_leave_at, galatako, 0, galatako_gate_x, galatako_gate_y, -1, 0, world_map},
    });
    // The cults of the catacombs and of the hill, the frogs of the swamp and
    // the foes whose death a quest counts beat a party of a level or four:
    // the open land's other rounds train it, Ratchyr's and the other rewards
    // paying their food.
    r.insert(r.end(), training.begin() + 1, training.end());
    r.insert(r.end(), {
      {"into Odrewold after the training", how_enter_at, world_map, 0, odrewold_x, odrewold_y, -1, 0, odrewold},
      {"food after the training", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried},
      {"the dead raised after the training", how_raise, odrewold, healer, 0, 0, -1, 0},
      {"out of Odrewold to the cultists", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
      // Ckarbol's dagger, in the cult leader's chest on the hill above the
      // cultists' farm; then Pico, Buglurji's mayor, asks for the orcish chief.
      {"the cultists' farm", how_enter_at, world_map, 0, cult_farm_x, cult_farm_y, -1, 0, cult_farm},
      {"up to the cultists' hill", how_stairs_up, cult_farm, 0, 0, 0, -1, 0, cult_hill},
      {"the Yellow Dagger taken", how_take, cult_hill, 0, dagger_x, dagger_y},
      {"down to the farm", how_stairs_down, cult_hill, 0, 0, 0, -1, 0, cult_farm},
      {"out of the farm", how_leave_level, cult_farm, 0, 0, 0, -1, 0, world_map},
      {"into Buglurji with the dagger", how_enter_at, world_map, 0, buglurji_x, buglurji_y, -1, 0, buglurji},
      {"up to Ckarbol with the dagger", how_enter_at, buglurji, 0, 6, 16, -1, 0, buglurji_upstairs},
      {"Ckarbol's reward", how_talk, buglurji_upstairs, ckarbol, 0, 0, quest_yellow_dagger, dagger_rewarded, -1, {0}},
      {"down from Ckarbol", how_stairs_down, buglurji_upstairs, 0, 0, 0, -1, 0, buglurji},
      {"Pico's errand", how_talk, buglurji, pico, 0, 0, quest_orcish_chief, chief_asked, -1, {0}},
      {"the quest log, the orcish chief", how_quest_log, buglurji},
      {"out of Buglurji to the orcs", how_leave_level, buglurji, 0, 0, 0, -1, 0, world_map},
      {"the orcs' caves", how_enter_at, world_map, 0, orc_caves_x, orc_caves_y, -1, 0, orc_caves},
      {"down to the orcs' deep caves", how_stairs_down, orc_caves, 0, 0, 0, -1, 0, orc_deep},
      {"down to Werdeth's hall", how_stairs_down, orc_deep, 0, 0, 0, -1, 0, orc_chief_hall},
      {"Werdeth the orcish chief slain", how_fight, orc_chief_hall, werdeth, 0, 0, quest_orcish_chief, chief_slain},
      {"up from Werdeth's hall", how_stairs_up, orc_chief_hall, 0, 0, 0, -1, 0, orc_deep},
      {"up from the deep caves", how_stairs_up, orc_deep, 0, 0, 0, -1, 0, orc_caves},
      {"out of the orcs' caves", how_leave_level, orc_caves, 0, 0, 0, -1, 0, world_map},
      {"into Buglurji for Pico", how_enter_at, world_map, 0, buglurji_x, buglurji_y, -1, 0, buglurji},
      {"Pico's reward", how_talk, buglurji, pico, 0, 0, quest_orcish_chief, chief_rewarded, -1, {0}},
      // The training's food is eaten by now: Odrewold's tavern first (a
      // party out of food in the mushroom cave starved there).
      {"out of Buglurji for food", how_leave_level, buglurji, 0, 0, 0, -1, 0, world_map},
      {"into Odrewold for food after the orcs", how_enter_at, world_map, 0, odrewold_x, odrewold_y, -1, 0, odrewold},
      {"food after the orcs", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried},
      {"the dead raised after the orcs", how_raise, odrewold, healer, 0, 0, -1, 0},
    });
    return r;
  }();
  return road;
}

// The quests of poison: the mushroom men, whose blows poison, and the frog
// swamp. They follow the tomb and the phantom (which a run with the cheat
// key leaves out).
const std::vector<Step> &last_quests() {
  static const std::vector<Step> road = [] {
    return std::vector<Step>{
      // Elgar the hermit's mushroom men, in the mushroom cave by his wood.
      {"out of Odrewold to Elgar", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
      {"into Elgar's wood", how_enter_at, world_map, 0, elgar_x, elgar_y, -1, 0, elgar_wood},
      {"Elgar's errand", how_talk, elgar_wood, elgar, 0, 0, quest_mushroom_men, 1, -1, {0}},
      {"the quest log, the mushroom men", how_quest_log, elgar_wood},
      // The mushroom men poison whom they hit: the hermit's black orchids go
      // along.
      {"Elgar's black orchids taken", how_take, elgar_wood, 0, elgar_chest_x, elgar_chest_y},
      {"out of Elgar's wood", how_leave_level, elgar_wood, 0, 0, 0, -1, 0, world_map},
      {"the mushroom cave", how_enter_at, world_map, 0, mushroom_x, mushroom_y, -1, 0, mushroom_cave},
      {"the mushroom men destroyed", how_clear, mushroom_cave, 0, 0, 0, quest_mushroom_groups_defeated, mushroom_groups},
      {"out of the mushroom cave", how_leave_level, mushroom_cave, 0, 0, 0, -1, 0, world_map},
      {"back into Elgar's wood", how_enter_at, world_map, 0, elgar_x, elgar_y, -1, 0, elgar_wood},
      {"Elgar's reward", how_talk, elgar_wood, elgar, 0, 0, quest_mushroom_men, mushroom_rewarded, -1, {0}},
      {"out of Elgar's wood again", how_leave_level, elgar_wood, 0, 0, 0, -1, 0, world_map},
      // The frog swamp: the lotus flowers in the chests on its hummocks, and
      // Blostok the farmer, led out of it to its south-western edge.
      {"into the frog swamp", how_enter_at, world_map, 0, swamp_x, swamp_y, -1, 0, swamp},
      {"a lotus flower by the northern pools", how_take, swamp, 0, 29, 15},
      {"a lotus flower by the eastern pools", how_take, swamp, 0, 93, 32},
      {"a lotus flower in the south", how_take, swamp, 0, 68, 82},
      {"Blostok follows", how_follow, swamp, blostok, 0, 0, -1, 0, -1, {0}},
      {"Blostok led out of the swamp", how_lead_to, swamp, blostok, swamp_edge_x, swamp_edge_y},
      {"Blostok's coins", how_collect_coins, swamp},
      {"down into the deep swamp", how_stairs_down, swamp, 0, 0, 0, -1, 0, swamp_deep},
      {"a lotus flower of the deep swamp", how_take, swamp_deep, 0, 73, 11},
      {"another lotus flower", how_take, swamp_deep, 0, 27, 79},
      {"up from the deep swamp", how_stairs_up, swamp_deep, 0, 0, 0, -1, 0, swamp},
      {"out of the swamp", how_leave_level, swamp, 0, 0, 0, -1, 0, world_map},
      {"into Odrewold with the flowers", how_enter_at, world_map, 0, odrewold_x, odrewold_y, -1, 0, odrewold},
      {"Loran's reward", how_talk, odrewold, loran, 0, 0, quest_lotus_flowers, lotus_rewarded, -1, {0}},
      {"food after the swamp", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried},
      {"the dead raised after the swamp", how_raise, odrewold, healer, 0, 0, -1, 0},
      {"out of Odrewold", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
    };
  }();
  return road;
}

// Vosker's catacombs under Castle Galatako: the cult's soulless warlock and
// his zombies.
const std::vector<Step> &catacombs() {
  static const std::vector<Step> road = [] {
    return std::vector<Step>{
      {"into Galatako for Vosker", how_enter_at, world_map, 0, galatako_x, galatako_y, -1, 0, galatako},
      {"Vosker's errand", how_talk, galatako, vosker, 0, 0, quest_catacombs, 1, -1, {0, 3}},
      {"the quest log, the catacombs", how_quest_log, galatako},
      {"down to the catacombs", how_stairs_down, galatako, 0, 0, 0, -1, 0, sewers},
      {"the cult of the catacombs fought", how_fight, sewers, cult_of_the_catacombs, 0, 0, quest_catacombs, catacombs_seen},
      {"up from the catacombs", how_stairs_up, sewers, 0, 0, 0, -1, 0, galatako},
      {"Vosker's reward", how_talk, galatako, vosker, 0, 0, quest_catacombs, catacombs_rewarded, -1, {0}},
      {"out of Galatako", how_leave_at, galatako, 0, galatako_gate_x, galatako_gate_y, -1, 0, world_map},
    };
  }();
  return road;
}

// The catacombs' warlocks and the icemen's beasts beat the party that wins
// the tomb and the phantom: the open land's last round of training goes on,
// the boats' fares to Ralos and back kept.
Step hardest_training() {
  Step s = open_land_training().back();
  s.name = "training for the catacombs and the icemen";
  s.value = trained_for_hardest;
  s.keeps_fare = true;
  return s;
}

// The tomb and the phantom, whose foe's death the game counts only when the
// battle is fought out (a battle the cheat key wins kills no one): the
// party trained for the orcish chief wins them.
const std::vector<Step> &fought_out() {
  static const std::vector<Step> road = {
      // Their way is long: from Odrewold to Cadar and Krolh's castle, and
      // back.
      {"food for the far quests", how_buy_food, odrewold, tavern_owner, 0, 0, -1, far_food},
      {"out of Odrewold to the tomb", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
      // Old Yannick's tomb, south-east of Cadar: Silpoja the lich below.
      {"the ancient tomb", how_enter_at, world_map, 0, tomb_x, tomb_y, -1, 0, tomb},
      {"down to the tomb's lower floor", how_stairs_down, tomb, 0, 0, 0, -1, 0, tomb_below},
      {"Silpoja the lich destroyed", how_fight, tomb_below, silpoja, 0, 0, quest_ancient_tomb, tomb_searched},
      {"up from the lower floor", how_stairs_up, tomb_below, 0, 0, 0, -1, 0, tomb},
      {"out of the tomb", how_leave_level, tomb, 0, 0, 0, -1, 0, world_map},
      {"back into Cadar", how_enter_at, world_map, 0, cadar_x, cadar_y, -1, 0, cadar},
      {"Old Yannick's reward", how_talk, cadar, yannick, 0, 0, quest_ancient_tomb, tomb_rewarded, -1, {1}},
      {"out of Cadar to Galatako", how_leave_level, cadar, 0, 0, 0, -1, 0, world_map},
      // King Krolh's castle, east of Galatako: the royal counsellor Hidebor
      // wants a day spent in the royal wine cellar; its phantom, Kal-Rah,
      // comes in the twentieth hour.
      {"into Galatako for Krolh's castle", how_enter_at, world_map, 0, galatako_x, galatako_y, -1, 0, galatako},
      {"east to Krolh's castle", how_leave_at, galatako, 0, galatako_east_x, galatako_east_y, -1, 0, krolh},
      // The captain of the gate stops the party: "just lost travellers" keeps
      // the watch off it (those who come to help the Queen have the watch
      // at their heels, and at last on them).
      {"the captain of the gate answered", how_talk, krolh, krolh_guard, 0, 0, quest_krolh_guards, krolh_guards_kept_off, -1, {1}},
      {"Hidebor's errand", how_talk, krolh, hidebor, 0, 0, quest_phantom, phantom_asked, -1, {0}},
      {"the quest log, the phantom", how_quest_log, krolh},
      {"the cellar door unlocked", how_use_key, krolh, 0, cellar_door_x, cellar_door_y},
      {"down to the royal wine cellar", how_enter_at, krolh, 0, cellar_stairs_x, cellar_stairs_y, -1, 0, wine_cellar},
      {"a day in the cellar, Kal-Rah fought", how_wait, wine_cellar, 0, 0, 0, quest_phantom, phantom_seen},
      {"up from the cellar", how_stairs_up, wine_cellar, 0, 0, 0, -1, 0, krolh},
      {"Hidebor's reward", how_talk, krolh, hidebor, 0, 0, quest_phantom, phantom_rewarded, -1, {0}},
      {"back to Galatako", how_leave_level, krolh, 0, 0, 0, -1, 0, galatako},
      {"out of Galatako to Odrewold", how_leave_at, galatako, 0, galatako_gate_x, galatako_gate_y, -1, 0, world_map},
      {"into Odrewold after the phantom", how_enter_at, world_map, 0, odrewold_x, odrewold_y, -1, 0, odrewold},
      {"food after the phantom", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried},
      {"the dead raised after the phantom", how_raise, odrewold, healer, 0, 0, -1, 0},
  };
  return road;
}

// Galori's icemen, before the catacombs: their king's death counts only in
// a battle fought out, so a run with the cheat key leaves them out.
const std::vector<Step> &icemen() {
  static const std::vector<Step> road = [] {
    std::vector<Step> r = {
      // The training's gold buys the gear first: a party in the arms of the
      // east road's shops, its crossbows without bolts, loses to the
      // icemen's smallest groups.
      {"into Galatako for the icemen's gear", how_enter_at, world_map, 0, galatako_x, galatako_y, -1, 0, galatako},
      {"Malporo's gear for the icemen", how_buy_gear, galatako, malporo, 0, 0, -1, icemen_money},
      {"Limako's gear for the icemen", how_buy_gear, galatako, limako, 0, 0, -1, icemen_money},
      {"out of Galatako for the icemen", how_leave_at, galatako, 0, galatako_gate_x, galatako_gate_y, -1, 0, world_map},
      {"into Odrewold for the icemen's gear", how_enter_at, world_map, 0, odrewold_x, odrewold_y, -1, 0, odrewold},
      {"weapons for the icemen", how_buy_gear, odrewold, rolf, 0, 0, -1, icemen_money},
      {"armour for the icemen", how_buy_gear, odrewold, shukari, 0, 0, -1, icemen_money},
      {"bows and bolts for the icemen", how_buy_gear, odrewold, shiraki, 0, 0, -1, icemen_money},
      {"the quivers filled for the icemen", how_fill_quivers, odrewold},
      {"out of Odrewold to the icemen", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
      // Galori's icemen, in the ice caves of Ralos: their king below.
      {"into Fort Glomwon for Ralos", how_enter_at, world_map, 0, glomwon_x, glomwon_y, -1, 0, glomwon},
      {"Razva sails to Dukhada again", how_sail, glomwon, razva, 0, 0, -1, 0, dukhada},
      {"out of Dukhada", how_leave_level, dukhada, 0, 0, 0, -1, 0, ralos},
      {"the icemen's caves", how_enter_at, ralos, 0, ice_caves_x, ice_caves_y, -1, 0, ice_caves},
      // Their groups stand in the caves' narrow ways: fought, they open them.
      {"the icemen's caves cleared", how_clear, ice_caves},
    };
    // Ralos has no temple: the dead of the caves and of the halls are
    // carried to Odrewold's and raised before the party goes deeper.
    const auto to_the_temple_and_back = [&r](const char *after) {
      static std::deque<std::string> names;  // the steps keep pointers to them
      const auto name = [&](const char *what) {
        names.push_back(std::string(what) + after);
        return names.back().c_str();
      };
      r.insert(r.end(), {
        {name("out of the icemen's caves after "), how_leave_level, ice_caves, 0, 0, 0, -1, 0, ralos, {}, true},
        {name("into Dukhada after "), how_enter_at, ralos, 0, dukhada_x, dukhada_y, -1, 0, dukhada, {}, true},
        {name("Tornes sails back after "), how_sail, dukhada, tornes, 0, 0, -1, 0, glomwon, {}, true},
        {name("out of Fort Glomwon after "), how_leave_level, glomwon, 0, 0, 0, -1, 0, world_map, {}, true},
        {name("into Odrewold after "), how_enter_at, world_map, 0, odrewold_x, odrewold_y, -1, 0, odrewold, {},
         true},
        {name("the dead raised after "), how_raise, odrewold, healer, 0, 0, -1, 0, -1, {}, true},
        {name("food after "), how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried},
        {name("out of Odrewold after "), how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
        {name("into Fort Glomwon after "), how_enter_at, world_map, 0, glomwon_x, glomwon_y, -1, 0, glomwon},
        {name("Razva sails to Dukhada after "), how_sail, glomwon, razva, 0, 0, -1, 0, dukhada},
        {name("out of Dukhada after "), how_leave_level, dukhada, 0, 0, 0, -1, 0, ralos},
        {name("into the icemen's caves after "), how_enter_at, ralos, 0, ice_caves_x, ice_caves_y, -1, 0,
         ice_caves},
      });
    };
    to_the_temple_and_back("the caves");
    r.insert(r.end(), {
      {"down to the icemen's halls", how_stairs_down, ice_caves, 0, 0, 0, -1, 0, ice_halls},
      {"the icemen's halls cleared", how_clear, ice_halls},
      {"up from the halls to the caves", how_stairs_up, ice_halls, 0, 0, 0, -1, 0, ice_caves, {}, true},
    });
    to_the_temple_and_back("the halls");
    r.insert(r.end(), {
      {"down to the halls for the king", how_stairs_down, ice_caves, 0, 0, 0, -1, 0, ice_halls},
      {"down to the iceman king", how_stairs_down, ice_halls, 0, 0, 0, -1, 0, iceman_king_hall},
      {"the iceman king slain", how_fight, iceman_king_hall, iceman_king, 0, 0, quest_icemen, iceman_king_slain},
      {"up from the king's hall", how_stairs_up, iceman_king_hall, 0, 0, 0, -1, 0, ice_halls, {}, true},
      {"up from the icemen's halls", how_stairs_up, ice_halls, 0, 0, 0, -1, 0, ice_caves, {}, true},
      {"out of the icemen's caves", how_leave_level, ice_caves, 0, 0, 0, -1, 0, ralos, {}, true},
      {"into Dukhada for Galori", how_enter_at, ralos, 0, dukhada_x, dukhada_y, -1, 0, dukhada, {}, true},
      {"Galori's reward", how_talk, dukhada, galori, 0, 0, quest_icemen, icemen_rewarded, -1, {0}, true},
      {"Tornes sails back after the icemen", how_sail, dukhada, tornes, 0, 0, -1, 0, glomwon, {}, true},
      {"out of Fort Glomwon after the icemen", how_leave_level, glomwon, 0, 0, 0, -1, 0, world_map, {}, true},
      {"into Odrewold after the icemen", how_enter_at, world_map, 0, odrewold_x, odrewold_y, -1, 0, odrewold, {},
       true},
      {"the dead raised after the icemen", how_raise, odrewold, healer, 0, 0, -1, 0, -1, {}, true},
      {"food after the icemen", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried},
      {"out of Odrewold after the icemen", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
    });
    return r;
  }();
  return road;
}

const std::vector<Step> *chosen = nullptr;

// The first errand, to the mayor's reward, the temple and the tavern after
// it, then the quests to the orcish chief.
std::vector<Step> first_quests() {
  std::vector<Step> r = first_road();
  // The first errand's gold raises only some of its dead: the others are
  // carried along till a reward pays the temple for them (more than the
  // first road's bound of dead loads the last save all the same). From
  // then on a member lost loads it, as on the first road's way down, but
  // where a step carries its dead to a temple itself.
  bool raised = false;
  for (Step s : quests()) {
    s.dead_carried = s.dead_carried || !raised;
    raised = raised || s.how == how_raise;
    r.push_back(s);
  }
  return r;
}

// The steps of the quests' road from Odrewold to Buglurji that the main
// road leaves out: Vanril's and Ckarbol's errands (their fights are no new
// party's) and the baron's thanks upstairs (he takes his time going home).
const char *const left_out_of_errands[] = {
    "Vanril's errand",
    "the quest log, Ba'Dong",
    "the baron walks off",
    "up to the baron's rooms",
    "the baron's thanks",
    "down from the baron's rooms",
    "up to Ckarbol's rooms",
    "Ckarbol's errand",
    "the quest log, the dagger",
    "down from Ckarbol's rooms",
};

bool left_out_of_errands_step(const Step &s) {
  return std::any_of(std::begin(left_out_of_errands), std::end(left_out_of_errands),
                     [&](const char *name) { return std::strcmp(name, s.name) == 0; });
}

}  // namespace

const std::vector<Step> &optional_road() {
  static const std::vector<Step> road = [] {
    std::vector<Step> r = first_quests();
    r.insert(r.end(), fought_out().begin(), fought_out().end());
    r.insert(r.end(), last_quests().begin(), last_quests().end());
    // The hardest last: the icemen's beasts, then the catacombs' warlocks
    // (the icemen need nothing of the catacombs, so they do not wait on
    // that fight).
    r.push_back(hardest_training());
    r.insert(r.end(), icemen().begin(), icemen().end());
    r.insert(r.end(), catacombs().begin(), catacombs().end());
    return r;
  }();
  return road;
}

namespace {
// The optional road as a run whose battles the cheat key wins plays it.
const std::vector<Step> &optional_road_won_by_cheat() {
  static const std::vector<Step> road = [] {
    std::vector<Step> r = first_quests();
    r.insert(r.end(), last_quests().begin(), last_quests().end());
    r.insert(r.end(), catacombs().begin(), catacombs().end());
    return r;
  }();
  return road;
}
}  // namespace

const std::vector<Step> &buglurji_errands() {
  static const std::vector<Step> road = [] {
    // The quests' road from Odrewold to Buglurji to Thoi brought home, but
    // the steps left out; the dead carried till the temple.
    std::vector<Step> r;
    bool raised = false;
    std::size_t left_out = 0;
    for (Step s : quests()) {
      if (left_out_of_errands_step(s)) {
        ++left_out;
        continue;
      }
      s.dead_carried = !raised;
      raised = raised || s.how == how_raise;
      r.push_back(s);
      if (s.quest_var == quest_lost_brother && s.value == thoi_home) break;
    }
    // A step renamed in the quests' road and not here would be walked.
    if (left_out != std::size(left_out_of_errands)) {
      std::fprintf(stderr, "autoplay: a step left out of Buglurji's errands is not on the quests' road\n");
      std::abort();
    }
    r.push_back({"out of Buglurji after Thoi", how_leave_level, buglurji, 0, 0, 0, -1, 0, world_map});
    return r;
  }();
  return road;
}

bool choose_road(const char *name) {
  if (std::strcmp(name, "main") == 0) chosen = &main_road();
  else if (std::strcmp(name, "first") == 0) chosen = &first_road();
  else if (std::strcmp(name, "optional") == 0) chosen = &optional_road();
  else return false;
  return true;
}

const std::vector<Step> &chosen_road() { return chosen ? *chosen : main_road(); }

std::size_t choose_road_won_by_cheat() {
  if (chosen == &optional_road()) chosen = &optional_road_won_by_cheat();
  return chosen_road().size();
}

}  // namespace autoplay
