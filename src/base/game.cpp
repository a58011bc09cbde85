// The one Game object; each layer defines the operations it owns.
#include "base/game.h"

// The object itself is base_process.game (base/base_process.h).
