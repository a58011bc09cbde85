// Small routines every subsystem leans on: the game's dice, distances, the
// case-blind word test, in-place text edits and the two shared text buffers.
#pragma once

#include <cstdint>

#include "base/base_process.h"

// The shared buffers. A text placed in them lives until the next writer.
// text_line_buffer, format_buffer (base/base_process.h).
// The empty text "" is Allegro's own empty_string (allegro/unicode.h).

// 0..n-1 (0..-n-1 for a negative n); 0 without a draw when n is 0.
int random(int n);
// Seeds the generator; start-up does it once from the clock.
void seed_random(uint32_t seed);
// Tests: the next draws of the generator come from this list (values
// 0..32767) before it goes back to its own sequence. A null list ends it.
void feed_random(const int *draws, int count);
// The number of draws made so far, for tests that check nothing was drawn.
long random_draw_count();

double distance(double x1, double y1, double x2, double y2);

// Rules on numbers read from files work wide and keep their result inside
// 32 bits: a value past either end stays at that end, so a number typed into
// a save or a data file can never wrap a sum.
int32_t clamp_to_int(int64_t value);
// A real number truncated toward zero and kept inside 32 bits; NaN gives 0.
int32_t truncate_to_int(double value);
// The sheet pixel of a picture cell stored in half pixels, and a sheet
// pixel as drawing takes it: a position far off every sheet is kept far off
// but near enough that the drawing's clipping sums stay in 32 bits. Either
// way nothing of the sheet is drawn from it.
int sheet_pixel(int64_t pixel);
int sheet_pixel_of_half(int64_t half);
int roll_open_d100();

// The text itself when word occurs in it ignoring letter case, else null.
const char *contains_nocase(const char *text, const char *word);

int insert_char_at(char *text, char c, int pos);
int insert_text_at(char *text, const char *insert, int pos);
int delete_char_at(char *text, int pos);
void replace_first(char *text, const char *find, const char *replacement);
// text_line_buffer := text[from .. to-1]; cut at the text's end and at 399.
void copy_substring(const char *text, int from, int to);

// Bounded copy that always terminates the target (size is the array size).
void copy_text(char *target, int size, const char *source);
template <int N>
inline void copy_text(char (&target)[N], const char *source) {
  copy_text(target, N, source);
}
