// The items' part of the game's state: the items lying on the level and on
// the battlefield with their pictures, the identified kinds and the
// artefacts found. The item types and the artefact templates are rule
// tables built at start-up (items/items_process.h); the reset leaves them.
#include "items/item_state.h"

#include "base/base_state.h"

constinit items_state_record items_state;

// Built in place: the record holds some 250 kilobytes.
void reset_item_state() { renew_record(items_state); }
