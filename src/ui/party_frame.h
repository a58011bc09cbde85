// Which exploration frame the message window and the screen copies draw: the
// one-character frame when the party is a single character. The characters,
// which hold the party, install it (install_party_frame).
#pragma once

struct PartyFrame {
  // 1 when party slot 1 is named "#NOTHING".
  int (*is_one_character_game)();
};
extern PartyFrame party_frame;
