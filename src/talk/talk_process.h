// What the conversation window keeps for the whole process, not reset with
// the game: the backdrop it draws over and the font it gives back.
#pragma once

struct BITMAP;  // the library's, named without including them
struct FONT;

struct talk_process_record {
  BITMAP *kept_backdrop = nullptr;
  FONT *font_before_text = nullptr;
};
extern talk_process_record talk_process;
