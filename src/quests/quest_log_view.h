// The quest log's page: the heading, each quest shown in its layout, and
// the line that asks for a key.
#pragma once

// How an entry is laid out.
enum QuestLayout {
  WITH_TEXT,       // wrapped title, wrapped text, then 36 below the text
  PLAIN_TITLE,     // plain title, wrapped text (the orcish chief)
  TITLE_ONLY,      // plain title, 18 below
  FIXED_HEIGHT,    // wrapped title and text, then 54 below the title
  LAST_ENTRY,      // wrapped title and text; y stays
  ESCORT,          // the plain title at (2, 42)
};

// 0 before the working bitmaps exist: the log cannot be shown.
int quest_log_can_show();
// The backdrop and the heading; the entries are written in the log's font.
void begin_quest_log_page();
// One entry at row y; the row of the next.
int draw_quest_entry(QuestLayout layout, const char *title, const char *text, int y);
// The last line, the page shown, the font as before.
void end_quest_log_page();
