// The word-wrapping text routine every screen draws with, and the fitting of
// a text into a width with "...".
#pragma once

// Modes of draw_text_wrapped: each fixes the target, the wrapping width, the
// line height and the alignment.
constexpr int text_mode_message_window = 0;
constexpr int text_mode_back_buffer = 1;
constexpr int text_mode_help_page = 2;
constexpr int text_mode_item_info = 3;
constexpr int text_mode_back_buffer_alt = 4;
constexpr int text_mode_box = 6;
constexpr int text_mode_box_measure = 7;
constexpr int text_mode_victory = 8;
constexpr int text_mode_chooser_panel = 25;
constexpr int text_mode_spell_screen = 26;
constexpr int text_mode_conversation = 27;

// The longest text draw_text_wrapped takes, and the most lines it makes.
constexpr int wrapped_text_capacity = 800;
constexpr int wrapped_line_limit = 49;

// Draws the text wrapped by the mode's rules ('|' forces a break) and
// returns the y of the last line drawn (y itself for the empty text).
int draw_text_wrapped(const char *text, int colour, int keep_background, int x, int y, int mode);

// The line starts draw_text_wrapped finds for a text in a mode, without
// drawing: starts[0..count-1] and the end in starts[count]. Returns count.
// The text is laid out as given ('|' breaks included).
int layout_wrapped_text(const char *text, int mode, int starts[wrapped_line_limit + 1]);

// The width of the text in the library's current font, in pixels.
int text_width(const char *text);

// text_line_buffer := the text, shortened with "..." when it is too wide for
// max_width in the library's current font.
void fit_text(const char *text, int max_width);
