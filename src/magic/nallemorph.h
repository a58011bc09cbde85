// What the clock calls of the shape-change spell when its time runs out.
#pragma once

// Gives the member back the record Nallemorph saved when it changed him.
void restore_morphed_party_member(int party_index, int spell_id);
