// What a conversation shows: the node's texts in the talk font, the
// speaker's portrait and name, and the answer rows over the picture kept of
// the empty backdrop.
#pragma once

// The backdrop drawn and a picture of it kept for the answer rows.
void begin_conversation_screen();
// The kept picture let go.
void end_conversation_screen();
// Answer row `row` (highlighted or not), first restored from the kept
// picture when from_kept is 1; an answer never holds more than 79.
void draw_answer(int row, int highlighted, int from_kept);
// The answer rows copied to the screen.
void show_answer_area();
void draw_portrait_and_name(int portrait_x, int portrait_y, const char *speaker);
// The node's texts are drawn in the talk font between these two.
void use_conversation_font();
void restore_font_after_conversation_text();
// One text value of the node (underscores as blanks when asked); the row
// where the next one starts.
int draw_conversation_text(const char *text, int y, int underscores_as_blanks);
// A line centred on the page at row y (the account, the arena's gladiator).
void draw_centred_conversation_line(const char *line, int y);
