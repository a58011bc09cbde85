// The items' part of the game's state (see base/base_state.h).
#pragma once

// The ground tables, their pictures, the identified kinds and the found
// artefacts as a fresh process has them.
void reset_item_state();
