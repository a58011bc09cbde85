// The record's own operations: the wage, the checked access by kind number,
// the mercenary slot and the raw file images. The creature table is a rule
// table built once at start-up; only the arena's row is game state
// (bestiary_state.cpp).
#include "bestiary/creature_template.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/utilities.h"


int32_t CreatureTemplate::mercenary_wage() const {
  int32_t h = HitPoints / 5;
  int32_t a = int32_t(ArmourClass) + int32_t(DefenceBonus);
  // A hired record comes from the save: the sum is made wide and a wage past
  // the 32 bits stays at their end.
  return clamp_to_int((int64_t{h} + 2 * int64_t{a} + Damage) * 3);
}

int mercenary_wage(const CreatureTemplate &record) { return record.mercenary_wage(); }

int creature_kind_or_zero(int kind) {
  return (kind < 0 || kind >= creature_template_count) ? kind_no_person : kind;
}

CreatureTemplate &creature_template(int kind) { return creature_templates[creature_kind_or_zero(kind)]; }

int field_mercenary_record(const CreatureTemplate &hired) {
  // memmove: the caller may hand us the slot itself.
  std::memmove(&creature_templates[kind_mercenary_special], &hired, sizeof(CreatureTemplate));
  return kind_mercenary_special;
}

int write_creature_records(FILE *file, const CreatureTemplate *records, int count) {
  if (!file || count < 0) return 0;
  size_t n = std::fwrite(records, sizeof(CreatureTemplate), size_t(count), file);
  return n == size_t(count) ? 1 : 0;
}

int read_creature_records(FILE *file, CreatureTemplate *records, int count) {
  if (!file || count < 0) return 0;
  size_t n = std::fread(records, sizeof(CreatureTemplate), size_t(count), file);
  if (n != size_t(count)) return 0;
  for (int i = 0; i < count; i++) terminate_creature_texts(records[i]);
  return 1;
}

template <int N>
static void terminate(char (&text)[N]) {
  text[N - 1] = 0;
}

void terminate_creature_texts(CreatureTemplate &r) {
  terminate(r.Name);
  terminate(r.TheName);
  terminate(r.AName);
  terminate(r.Codes);
  for (Item &item : r.Equipment) {
    terminate(item.name);
    terminate(item.shown_name);
    terminate(item.flags);
  }
}

int write_creature_file(const char *path) {
  if (!path) return 0;
  FILE *file = std::fopen(path, "wb");
  if (!file) return 0;
  int ok = write_creature_records(file, creature_templates, creature_template_count);
  int error = ok ? 0 : errno;
  // The last bytes reach the disk only as the file is closed.
  if (std::fclose(file) != 0 && ok) {
    ok = 0;
    error = errno;
  }
  if (!ok) {
    std::remove(path);  // a table cut short is no copy of it
    errno = error;
  }
  return ok;
}
