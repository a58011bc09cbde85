// One member is filled with what a function outside the layers returns,
// one with what upper/picks.cpp returns.
#include "../lower/orphan.h"

using Pick = void (*)();
Pick look_up(const char *name);
Pick pick(int which);

void choose() { orphan_links.chosen = look_up("chosen"); }

void pick_one(int which) { orphan_links.picked = pick(which); }
