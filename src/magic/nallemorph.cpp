// The shape-change spell. Not built yet: no member is ever changed, so
// there is no saved record to give back.
#include "magic/nallemorph.h"

void restore_morphed_party_member(int, int) {}
