// Shooting and throwing: nothing is shot or thrown.
#include "battle/missiles_throwing.h"

void fire_missile(int) {}
void refill_quiver(int) {}
void throw_weapon() {}
void throw_item(int) {}
