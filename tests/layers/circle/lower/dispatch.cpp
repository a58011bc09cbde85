// A key goes through a static function and the table to the higher
// folder's menu, whose command comes back here.
#include "links.h"

namespace {

int pressed = 0;

void dispatch_key(int key) {
  if (pressed++ < 2) links.command(key);
}

}  // namespace

void lower_dispatch(int key) { dispatch_key(key); }
