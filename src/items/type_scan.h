// The shared name-matching helpers of the item property rules.
#pragma once

#include <cstring>
#include <initializer_list>

#include "base/utilities.h"
#include "items/item_types.h"

// Word test: the text occurs in the name, ignoring letter case.
inline bool has_word(const char *name, const char *word) { return contains_nocase(name, word) != nullptr; }
// Exact test: byte for byte, capitals included.
inline bool is_exactly(const char *name, const char *text) { return std::strcmp(name, text) == 0; }

// Word test of any of the texts; exact test of any of the texts.
inline bool any_word(const char *name, std::initializer_list<const char *> words) {
  for (const char *w : words)
    if (has_word(name, w)) return true;
  return false;
}
inline bool any_exact(const char *name, std::initializer_list<const char *> texts) {
  for (const char *t : texts)
    if (is_exactly(name, t)) return true;
  return false;
}

// The last used type whose name occurs in the name; null when none.
const ItemType *last_matching_type(const char *name);
// The first such type (the weight rule); null when none.
const ItemType *first_matching_type(const char *name);
// The first template whose true name equals the name exactly; null when none.
const ArtefactTemplate *artefact_named(const char *name);

// A value by exact name from a small fixed table.
struct NamedValue {
  const char *name;
  int value;
};
template <int N>
inline const NamedValue *find_named(const NamedValue (&table)[N], const char *name) {
  for (const NamedValue &row : table)
    if (is_exactly(name, row.name)) return &row;
  return nullptr;
}
