// WAITING: weak form until the magic subsystem defines the shape change.
#include "magic/nallemorph.h"

__attribute__((weak)) void restore_morphed_party_member(int, int) {}
