// What the quest log's page keeps for the whole process, not reset with the
// game: the font it gives back when the page closes.
#pragma once

struct FONT;  // the library's, named without including it

struct quests_process_record {
  FONT *remembered_font = nullptr;
};
extern quests_process_record quests_process;
