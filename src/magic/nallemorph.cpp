// The end of the shape-change spell. No member is ever changed into a
// creature, so there is no saved record to give back and nothing happens.
#include "magic/nallemorph.h"

void restore_morphed_party_member(int, int) {}
