// The shape change of Nallemorph, and giving a member its own skills and
// portrait back when it runs out (the clock calls that).
#pragma once

constexpr int nalle_portrait_x = 640, nalle_portrait_y = 448;

void morph_party_member(int creature, int spell_id);
// Copies back the skills the morph changed and the portrait cell; the rest
// of what the member gained meanwhile stays.
void restore_morphed_party_member(int party_index, int spell_id);
