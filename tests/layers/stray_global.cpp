// Stand-ins for values a layer might hold outside its records: each of the
// three writable ones must be named by the state check; the constant table
// and the reference into a record must not.
#include "items/item_state.h"

int stray_counter;

namespace {
int stray_hidden = 7;
}  // namespace

int stray_calls() {
  static int stray_local = 0;
  stray_hidden += ++stray_local;
  return stray_hidden;
}

const char *const stray_check_words[] = {"sword", "shield"};
const char *stray_word(int i) { return stray_check_words[i]; }

constexpr auto &stray_alias = items_state.artefact_found;
int stray_found(int i) { return stray_alias[i]; }
