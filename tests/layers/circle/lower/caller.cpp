// Calls through the table, and holds what the higher folder calls back: a
// circle of calls, lower_run -> upper_hook -> lower_helper -> lower_run.
#include "links.h"

static int depth = 0;

void lower_helper() {
  if (depth < 2) lower_run();
}

void lower_run() {
  ++depth;
  links.hook();
  --depth;
}
