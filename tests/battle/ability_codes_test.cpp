// The ability codes as data: no code is read where a kind never wrote it,
// as two codes written side by side could otherwise form a third.
#include "battle/ability_codes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "battle/support/battle_fixture.h"
#include "bestiary/creature_codes.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"

namespace {

// The codes tested ignoring case.
const std::set<std::string> case_blind = {"REG", "INV", "MAR", "MSI", "HOS", "DIA", "UI1", "UI2", "FLY"};

// Where the text writes a code: each three characters of a word of letters
// and digits, from its start.
std::set<size_t> written_at(const char *text) {
  std::set<size_t> starts;
  size_t n = std::strlen(text);
  for (size_t i = 0; i < n;) {
    if (!std::isalnum(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < n && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
    for (size_t at = i; at + 3 <= end; at += 3) starts.insert(at);
    i = end;
  }
  return starts;
}

// The codes the text would answer for at a place where none is written.
std::string misread_codes(const char *text) {
  std::string misread;
  std::set<size_t> written = written_at(text);
  size_t n = std::strlen(text);
  for (int k = 0; k < ability_code_count; ++k) {
    const char *code = all_ability_codes[k];
    bool blind = case_blind.count(code) > 0;
    for (size_t at = 0; at + 3 <= n; ++at) {
      bool match = blind ? strncasecmp(text + at, code, 3) == 0 : std::strncmp(text + at, code, 3) == 0;
      if (match && !written.count(at)) misread += std::string(code) + " ";
    }
  }
  return misread;
}

TEST(AbilityCodes, CodesFormedAcrossNeighboursAreFound) {
  EXPECT_EQ(misread_codes("NLI,DNB"), "");
  EXPECT_EQ(misread_codes("XUMA,HYDNF"), "DNF UMA ");
  EXPECT_EQ(misread_codes("NLI,Fly"), "");
  EXPECT_EQ(misread_codes("AFLY"), "FLY ");
}

TEST(AbilityCodes, NoKindAnswersForACodeItNeverWrote) {
  battle_test::load_game_tables();
  for (int kind = 0; kind < creature_template_count; ++kind) {
    const char *codes = creature_templates[kind].Codes;
    EXPECT_EQ(misread_codes(codes), "") << "kind " << kind << ": " << codes;
  }
}

TEST(AbilityCodes, NorDoesAnyPartyMembersText) {
  const char *helmets[] = {"", "The Crown of Dsudas"};
  const char *weapons[] = {"", "The Deadly Dagger"};
  const char *armours[] = {"", "The Glorious Mail"};
  for (int race = 0; race < race_count; ++race)
    for (const char *h : helmets)
      for (const char *w : weapons)
        for (const char *a : armours) {
          char codes[creature_codes_size];
          party_member_codes(codes, race, h, w, a);
          EXPECT_EQ(misread_codes(codes), "") << "race " << race << ": " << codes;
        }
}

}  // namespace
