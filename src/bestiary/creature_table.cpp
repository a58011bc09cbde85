// Building the creature table: every slot to its defaults, the definition
// steps in order, the listing, then the adjustment of every slot.
#include "bestiary/creature_table.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/config.h"
#include "base/config_device.h"
#include "base/game.h"
#include "base/utilities.h"
#include "bestiary/bestiary_state.h"
#include "bestiary/creature_codes.h"
#include "bestiary/creature_rows.h"
#include "bestiary/creature_template.h"
#include "items/item_operations.h"

void set_creature_defaults() {
  creature_template_cursor = 0;
  for (int i = 0; i < creature_template_count; i++) {
    CreatureTemplate &t = creature_templates[i];
    // Start from the zero-filled state, so a second build matches the first.
    std::memset(&t, 0, sizeof t);
    t.Codes[0] = 0;
    t.Dexterity = 10;
    t.ArmourClass = 0;
    t.LevelKind = i;
    t.ResistFire = 0;
    t.ResistCold = 0;
    t.ResistMagic = 20;
    t.ResistShock = 0;
    t.ResistPoison = 15;
    t.DefenceBonus = 0;
    t.LightRadius = 0;
    t.AttackMode = mode_melee;
    t.HitPoints = 10;
    t.Damage = 10;
    t.AttackSkill = 150;
    t.Weight = 120;
    t.ActionPoints = 4;
    t.Size = 0;
    t.Material = 40;
    t.AttackFrame = 1;
    t.Bites = 0;
    for (Item &item : t.Equipment) clear_item(item);
    t.NotRandom = 0;
    t.FigureHeight = 0;
    t.AttackSound = 0;
  }
}

// "the bear" and "a bear" / "an elk" from "Bear" and "Elk".
static void regular_forms_of(CreatureTemplate &t, const char *name) {
  char lower[40];
  copy_text(lower, name);
  for (char *p = lower; *p; p++) *p = char(std::tolower(static_cast<unsigned char>(*p)));
  bool vowel = lower[0] != 0 && std::strchr("aeiou", lower[0]) != nullptr;
  char form[48];
  std::snprintf(form, sizeof form, "the %s", lower);
  copy_text(t.TheName, form);  // a name form is cut at 39 characters
  std::snprintf(form, sizeof form, "%s %s", vowel ? "an" : "a", lower);
  copy_text(t.AName, form);
}

void define_creature(const CreatureRow &row) {
  creature_template_cursor = row.id;
  CreatureTemplate &t = creature_templates[creature_kind_or_zero(row.id)];
  copy_text(t.Name, row.name);
  if (row.the_name == regular_forms) {
    regular_forms_of(t, row.name);
  } else if (std::strcmp(row.the_name, same_forms) == 0) {
    copy_text(t.TheName, row.name);
    copy_text(t.AName, row.name);
  } else {
    copy_text(t.TheName, row.the_name);
    copy_text(t.AName, row.a_name);
  }
  t.ImageX = row.image_x;
  t.ImageY = row.image_y;
  t.HitPoints = row.hit_points;
  t.Damage = row.damage;
  t.AttackSkill = row.attack_skill;
  t.ArmourClass = row.armour_class;
  t.DefenceBonus = row.defence_bonus;
  t.ActionPoints = row.action_points;
  t.Dexterity = row.dexterity;
  t.AttackMode = row.mode;
  t.Material = row.material;
  t.ResistFire = row.resist[0];
  t.ResistCold = row.resist[1];
  t.ResistMagic = row.resist[2];
  t.ResistShock = row.resist[3];
  t.ResistPoison = row.resist[4];
  t.Weight = row.weight;
  copy_text(t.Codes, row.codes ? row.codes : "");
  for (int i = 0; i < creature_equipment_count; i++) {
    const CreatureGear &g = row.equipment[i];
    if (!g.name) continue;
    t.Equipment[i] = make_item(g.name, g.shown_name ? g.shown_name : g.name, g.charges);
  }
  const CreatureExtras &o = row.other;
  t.Size = o.size;
  t.FigureHeight = o.tall;
  t.LightRadius = o.light;
  t.MissileRange = o.missile;
  t.SparkColour = o.spark;
  t.Bites = o.verb;
  t.AttackFrame = o.no_action_frame ? 0 : 1;
  t.AttackSound = o.sound;
  t.NotRandom = o.not_random;
  if (o.level_kind >= 0) t.LevelKind = o.level_kind;
}

// The listing holds what the library's configuration writer would make of
// one set call per line (sections apart by a blank line, "key = value", no
// line for an empty name, texts as UTF-8), written in one go: one set call
// per line searches every line set before it.
void write_creature_listing() {
  std::string text;
  text.reserve(64 * 1024);
  char line[160];
  auto add_text = [&](const char *key, const char *value) {
    if (!value[0]) return;
    char utf8[sizeof(CreatureTemplate::Name) * 2 + 1];
    // The library hands back the text itself where it needs no change.
    const char *converted = library_text_as_utf8(value, utf8, sizeof utf8);
    text += key;
    text += " = ";
    text += converted;
    text += '\n';
  };
  auto add_int = [&](const char *key, int value) {
    std::snprintf(line, sizeof line, "%s = %d\n", key, value);
    text += line;
  };
  const int n = creature_template_cursor;
  text += "[Main]\n";
  add_int("EnemyCount", n);
  for (int k = 0; k <= n && k < creature_template_count; k++) {
    const CreatureTemplate &t = creature_templates[k];
    std::snprintf(line, sizeof line, "\n[%d]\n", k);
    text += line;
    add_text("Name", t.Name);
    add_int("ImageX", t.ImageX);
    add_int("ImageY", t.ImageY);
  }
  std::remove("enemies.lst");
  if (FILE *f = std::fopen("enemies.lst", "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  // As after the library's writing, tamv.cfg is the current configuration file.
  use_options_file();
}

int32_t adjusted_creature_damage(int32_t damage) { return (6 * damage) / 5 - 4; }

void adjust_creature_templates() {
  for (CreatureTemplate &t : creature_templates) {
    t.Damage = adjusted_creature_damage(t.Damage);
    t.ArmourClass = int16_t(t.ArmourClass + 7);
    if (t.Damage >= 50) append_codes(t.Codes, ",EAT");
    if (has_code(t.Codes, "UND")) append_codes(t.Codes, ",NAI");
  }
}

void Game::init_creature_templates() {
  set_creature_defaults();
  define_first_creature_templates();
  define_creature_templates_2();
  define_creature_templates_3();
  define_creature_templates_4();
  write_creature_listing();
  adjust_creature_templates();
  keep_built_arena_record();
}
