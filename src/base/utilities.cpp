/*
 * Holds the random generator and small helpers for numbers and text. All draws, including the
 * open-ended roll, go through one routine, which takes fed values first and otherwise advances the
 * state kept in base_process. The text edits work in place on the caller's buffer and build on
 * each other: replacing deletes and inserts one character at a time. They do no bounds checks on
 * growth, so the caller provides the room.
 */
#include "base/utilities.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr auto &generator = base_process.random_generator;

int next_draw() {
  ++generator.draws_made;
  if (generator.fed_left > 0) {
    --generator.fed_left;
    return *generator.fed_draws++ & 0x7fff;
  }
  // A xorshift step; it maps zero to zero, so the state must never be 0, which is why seeding
  // swaps a zero seed for a constant.
  uint32_t x = generator.state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  generator.state = x;
  return static_cast<int>((x >> 9) & 0x7fff);
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void seed_random(uint32_t seed) {
  generator.state = seed ? seed : 0x2545f491u;
  // Stir so that close seeds do not start alike.
  for (int i = 0; i < 8; ++i) next_draw();
  // The stirring draws are not counted. They would also use up fed values, so feed a list after
  // seeding.
  generator.draws_made = 0;
}

void feed_random(const int *draws, int count) {
  generator.fed_draws = draws;
  generator.fed_left = draws ? count : 0;
}

long random_draw_count() { return generator.draws_made; }

// A draw of 20 with n = 6 gives 2; n = -6 gives the same, as only the size of n matters.
int random(int n) {
  if (n == 0) return 0;
  int r = next_draw();
  if (n < 0) n = -n;
  return r % n;
}

double distance(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1, dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

int32_t clamp_to_int(int64_t value) {
  if (value < INT32_MIN) return INT32_MIN;
  if (value > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(value);
}

int32_t truncate_to_int(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(value);
}

namespace {
// Far past the widest sheet the game loads (a few thousand pixels).
constexpr int64_t sheet_pixel_limit = 1 << 20;
}  // namespace

int sheet_pixel(int64_t pixel) {
  if (pixel < -sheet_pixel_limit) return static_cast<int>(-sheet_pixel_limit);
  if (pixel > sheet_pixel_limit) return static_cast<int>(sheet_pixel_limit);
  return static_cast<int>(pixel);
}

// A half of 7 gives pixel 14. A half at the limit doubles past it, and sheet_pixel brings it back.
int sheet_pixel_of_half(int64_t half) {
  // Bounded before the doubling, so any 64-bit half is safe.
  if (half < -sheet_pixel_limit) half = -sheet_pixel_limit;
  if (half > sheet_pixel_limit) half = sheet_pixel_limit;
  return sheet_pixel(2 * half);
}

// A first roll above 95 is kept and added to, again and again while the added roll is above 95:
// 97, 98, 40 gives 235.
int roll_open_d100() {
  int r = random(100);
  if (r <= 95) return r;
  int d;
  do {
    d = random(100);
    r += d;
  } while (d > 95);
  return r;
}

const char *contains_nocase(const char *text, const char *word) {
  if (!text || !word) return nullptr;
  // Case-blind search without copying, so texts of any length are safe.
  if (!*word) return text;
  for (const char *t = text; *t; ++t) {
    const char *a = t, *b = word;
    while (*a && *b && lower(*a) == lower(*b)) {
      ++a;
      ++b;
    }
    // The word ran out first, so it matched; the result is the start of the text, not the place of
    // the match.
    if (!*b) return text;
  }
  return nullptr;
}

int insert_char_at(char *text, char c, int pos) {
  int len = static_cast<int>(std::strlen(text));
  if (pos < 0) pos = 0;
  if (pos > len) pos = len;
  // The extra byte moves the terminator along, so the buffer needs one spare byte beyond the text.
  std::memmove(text + pos + 1, text + pos, static_cast<size_t>(len - pos + 1));
  text[pos] = c;
  return 1;
}

int insert_text_at(char *text, const char *insert, int pos) {
  int n = 0;
  for (; insert[n]; ++n) insert_char_at(text, insert[n], pos + n);
  return n;
}

int delete_char_at(char *text, int pos) {
  int len = static_cast<int>(std::strlen(text));
  if (pos < 0 || pos >= len) return 1;
  // len - pos bytes include the terminator: deleting at 1 in "abc" moves 'c' and the zero.
  std::memmove(text + pos, text + pos + 1, static_cast<size_t>(len - pos));
  return 1;
}

void replace_first(char *text, const char *find, const char *replacement) {
  if (!*text) return;
  const char *at = std::strstr(text, find);
  if (!at) return;
  int pos = static_cast<int>(at - text);
  int n = static_cast<int>(std::strlen(find));
  // The position stays put because the text closes up after each deletion.
  for (int i = 0; i < n; ++i) delete_char_at(text, pos);
  insert_text_at(text, replacement, pos);
}

void copy_substring(const char *text, int from, int to) {
  text_line_buffer[0] = 0;
  if (from >= to || from < 0) return;
  int len = static_cast<int>(std::strlen(text));
  if (to > len) to = len;
  // Leaves the 400th byte for the terminator.
  if (to - from > 399) to = from + 399;
  if (from >= to) return;
  std::memcpy(text_line_buffer, text + from, static_cast<size_t>(to - from));
  text_line_buffer[to - from] = 0;
}

void copy_text(char *target, int size, const char *source) {
  if (size <= 0) return;
  if (!source) source = "";
  // Reads at most size - 1 bytes of source, so size 4 turns "hello" into "hel".
  int n = static_cast<int>(strnlen(source, static_cast<size_t>(size - 1)));
  std::memcpy(target, source, static_cast<size_t>(n));
  target[n] = 0;
}
