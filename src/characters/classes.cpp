// The class names; the configuration reader fills them at start-up. They are
// rules, which the reset of the game's state leaves.
#include "characters/classes.h"

#include "base/utilities.h"

void fill_class_names() {
  static const char *const names[9] = {"Fighter", "Mage",      "Priest", "Thief",   "Bard",
                                       "Ranger",  "Barbarian", "Monk",   "Merchant"};
  for (int i = 0; i < 9; i++) copy_text(class_names[i], names[i]);
}

const char *class_name(int class_index) {
  if (class_index < 0 || class_index >= 9) return "";
  return class_names[class_index];
}
