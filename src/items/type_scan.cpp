/*
 * Resolves an item name to its rule record by scanning the type table or the artefact templates in
 * order.
 */
#include "items/type_scan.h"

// Bounds the count to the array before any scan: -5 gives 0 and 900 gives 300.
static int used_type_count() {
  if (item_type_count < 0) return 0;
  return item_type_count > item_type_capacity ? item_type_capacity : item_type_count;
}

const ItemType *last_matching_type(const char *name) {
  const ItemType *found = nullptr;
  int n = used_type_count();
  // Runs to the end on purpose, since a later match replaces an earlier one.
  for (int i = 0; i < n; i++)
    if (item_types[i].name[0] && has_word(name, item_types[i].name)) found = &item_types[i];
  return found;
}

const ItemType *first_matching_type(const char *name) {
  int n = used_type_count();
  for (int i = 0; i < n; i++)
    if (item_types[i].name[0] && has_word(name, item_types[i].name)) return &item_types[i];
  return nullptr;
}

const ArtefactTemplate *artefact_named(const char *name) {
  for (const ArtefactTemplate &t : artefact_templates)
    if (is_exactly(name, t.name)) return &t;
  return nullptr;
}
