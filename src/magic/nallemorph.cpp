// The shape change of Nallemorph. No member is ever changed into a
// creature, so there is no saved record to give back and nothing happens.
#include "magic/nallemorph.h"

void morph_party_member(int, int) {}
void restore_morphed_party_member(int, int) {}
