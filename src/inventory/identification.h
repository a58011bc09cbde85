// Identifying an item kind for the whole game: the kind is recorded and every
// item of it lying on the level or carried by the party shows its true name.
#pragma once

// Adds the kind and shows it on the level's ground and the party's backpacks.
void mark_item_identified(const char *true_name);
