// The member is filled with a function another file returns.
#include "../lower/orphan.h"

using Pick = void (*)();
Pick pick(int which);

void choose(int which) { orphan_links.chosen = pick(which); }
