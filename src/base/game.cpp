// The one Game object; each layer defines the operations it owns.
#include "base/game.h"

Game game;
