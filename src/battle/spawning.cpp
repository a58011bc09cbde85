// Filling battle records from creature kinds and the deployment of the
// enemies. Not built yet: nobody is fielded.
#include "battle/spawning.h"

void spawn_creature(int, int, int, int, int, int) {}
void apply_template_codes(int) {}
void compose_creature_flags(int) {}
void give_item_to_creature(int, Item) {}
void deploy_enemies(int, int) {}
void toughen_party_member(int) {}
void change_creature_side(int, int) {}
