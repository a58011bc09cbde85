// The shape change of Nallemorph. Not built yet: no member is ever changed,
// so there is no saved record to give back.
#include "magic/nallemorph.h"

void morph_party_member(int, int) {}
void restore_morphed_party_member(int, int) {}
