// The trainers: a member of the party buys skill upgrades for gold on the
// upgrade screen, in the trainer's own mode.
#include "characters/character.h"
#include "characters/experience.h"
#include "levels/map_view.h"
#include "map_turn/small_commands.h"
#include "towns/service_people.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"

namespace {

constexpr int trainer_screen = 700;  // skill_upgrade_screen's argument for a trainer
constexpr int choose_living = 1;

struct Trainer {
  int16_t kind;
  const char *talk;
  int16_t mode;
  bool rescales;  // Toughness changes the hit and magic point maxima
};
const Trainer trainers[] = {
    {338, "Lanco", UPGRADE_COMBAT_TRAINER, false},     // Lanco the trainer
    {339, "Spanky", UPGRADE_SPELL_TRAINER, false},     // Spanky the trainer
    {452, "Henric", UPGRADE_TOUGHNESS_TRAINER, true},  // Henric the trainer
};

void train(const Trainer &t) {
  redraw_screen(1);
  draw_text_wrapped("Train whom?", colour_text, 0, 14, 373, text_mode_message_window);
  const int kept = current_character;
  const int m = choose_party_member(choose_living);
  if (m < 0) {
    current_character = kept;
    redraw_screen(0);
    return;
  }
  current_character = m;
  upgrade_points = 1;
  upgrade_mode = t.mode;
  upgrade_selection = 0;
  skill_upgrade_screen(trainer_screen);
  upgrade_mode = UPGRADE_BROWSE;
  upgrade_points = 0;
  if (t.rescales) characters[m].rescale_hp_mp();
  current_character = kept;
  redraw_screen(0);
}

}  // namespace

int serve_at_trainer(int slot, int kind) {
  for (const Trainer &t : trainers) {
    if (t.kind != kind) continue;
    if (run_service_talk(slot, t.talk) == first_service)
      train(t);
    else
      redraw_screen(0);
    return 1;
  }
  return 0;
}
