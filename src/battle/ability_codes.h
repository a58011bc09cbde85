// The three-letter ability codes the battle and the spells test, by name.
// A code is present wherever its letters occur in a creature's flag_codes;
// the tests are test_creature_flag (case-sensitive) and, for the few rules
// that ignore case, has_code_nocase (bestiary/creature_codes.h), which also
// holds the small rules built on the codes (party codes, poisons, touches,
// blood colours, effects at creation, shops, Injurious Touch).
#pragma once

constexpr const char code_blue_blood[] = "BBC";
constexpr const char code_green_blood[] = "GBC";
constexpr const char code_purple_blood[] = "PBC";
constexpr const char code_violet_blood[] = "VBC";
constexpr const char code_yellow_blood[] = "YBC";
constexpr const char code_charming_hits[] = "CHA";
constexpr const char code_sees_invisible[] = "DEI";
constexpr const char code_demon[] = "DEM";
constexpr const char code_diabolic_afterlife[] = "DIA";
constexpr const char code_diseasing_hits[] = "DIS";
constexpr const char code_divides[] = "DIV";
constexpr const char code_does_not_bleed[] = "DNB";
constexpr const char code_never_confused[] = "DNC";
constexpr const char code_never_stunned[] = "DNF";
constexpr const char code_never_moved[] = "DNM";
constexpr const char code_never_paralysed[] = "DNP";
constexpr const char code_missiles_glance_off[] = "EAA";
constexpr const char code_hurts_only_magic_hurts[] = "EAT";
constexpr const char code_fades_away[] = "FAD";
constexpr const char code_fire_touch[] = "FH1";
constexpr const char code_strong_fire_touch[] = "FH2";
constexpr const char code_flies[] = "FLY";
constexpr const char code_golem[] = "GOL";
constexpr const char code_sparks_when_hit[] = "GPE";
constexpr const char code_good_swimmer[] = "GSW";
constexpr const char code_no_vital_organs[] = "HNB";
constexpr const char code_holy_shield[] = "HOS";
constexpr const char code_two_blows[] = "HYD";
constexpr const char code_ice_touch[] = "IH1";
constexpr const char code_strong_ice_touch[] = "IH2";
constexpr const char code_invisible[] = "INV";
constexpr const char code_clumsy[] = "KOM";
constexpr const char code_little_blood[] = "LIB";
constexpr const char code_rich[] = "LRI";
constexpr const char code_shopkeeper[] = "LSI";
constexpr const char code_magic_armour[] = "MAR";
constexpr const char code_mana_shield[] = "MSI";
constexpr const char code_no_aimed_bonus[] = "NAI";
constexpr const char code_only_magic_hurts[] = "NEW";
constexpr const char code_no_random_item[] = "NLI";
constexpr const char code_no_corpse[] = "NNE";
constexpr const char code_not_turned[] = "NTU";
constexpr const char code_never_webbed[] = "NWE";
constexpr const char code_only_spells[] = "OSP";
constexpr const char code_cloud_hits[] = "PCA";
constexpr const char code_poison_hits[] = "POA";
constexpr const char code_strong_poison_hits[] = "POB";
constexpr const char code_deadly_poison_hits[] = "POK";
constexpr const char code_regenerates[] = "REG";
constexpr const char code_slime_hits[] = "SBR";
constexpr const char code_frightening_hits[] = "SCA";
constexpr const char code_shock_touch[] = "SH1";
constexpr const char code_strong_shock_touch[] = "SH2";
constexpr const char code_spider[] = "SPD";
constexpr const char code_petrifying_hits[] = "STO";
constexpr const char code_stunning_hits[] = "STU";
constexpr const char code_water_bound[] = "SWI";
constexpr const char code_three_blows[] = "TAT";
constexpr const char code_knocks_back_far[] = "TTB";
constexpr const char code_knocks_back[] = "TTL";
constexpr const char code_walks_through_walls[] = "TWA";
constexpr const char code_scroll_of_six[] = "UI1";
constexpr const char code_scroll_of_five[] = "UI2";
constexpr const char code_magical_being[] = "UMA";
constexpr const char code_undead[] = "UND";
// IT1 .. IT6: the Injurious Touch usage of a spellcaster at close quarters
// (injurious_touch_usage, bestiary/creature_codes.h).

// Every code above, for the data check that no two codes written side by
// side in a creature's text form a third.
extern const char *const all_ability_codes[];
extern const int ability_code_count;
