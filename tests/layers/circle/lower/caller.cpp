// Calls through the table, and holds what the higher folder calls back: the
// two files close a circle.
#include "links.h"

void lower_helper() {}

void lower_run() { links.hook(); }
