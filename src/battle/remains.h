// What a death or a hard push leaves: the view paints the marks, these add
// what belongs to the rules (the belongings that fall).
#pragma once

// The remains of a creature that has just died; then its belongings fall.
void leave_remains(int creature);
// Dark drops around a creature; a party body then drops its inventory.
void spray_blood_around(int creature);
void splatter_blood_at(int creature, int x, int y);
