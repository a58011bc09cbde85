// The story of the introduction, one page a box, shown when a new game
// begins. The content builder counts its words with the rest of the writing.
#pragma once

// Sizes the array below: a sixth page without raising it fails to compile, while a page too few
// leaves a null pointer at the end.
inline constexpr int introduction_page_count = 5;

// Neighbouring literals join into one string and only a comma ends a page, so a lost comma would
// merge two pages and leave the last entry null. Each piece carries its own trailing space, or
// words would run together at the joins. The closing (space) is part of the text itself.
inline constexpr const char *introduction_pages[introduction_page_count] = {
    "Tamvorisk has fallen into chaos. King Krolh has been kidnapped from his "
    "castle, and the villagers whisper that dark forces carried him away in "
    "the night, through barred doors and past guards who never woke. Nobody "
    "has seen him since. (space)",
    "A curse seems to lie upon the isles. It hangs heavy in the air like the "
    "hush before a storm, the harvests fail, and at night the horizon glows "
    "blood-red over the sea, brightest in the south-east, where few ships "
    "dare to sail. (space)",
    "Since the king was taken, villages have been raided by cross-breeds of "
    "man and beast, and things that slept under the hills have woken. The "
    "people blame the same curse that lies over Tamvorisk and its sister "
    "isles, Ralos and Anhsirk. (space)",
    "Worst of all, in the same night the king was carried off, the Divine "
    "Sceptre was stolen from the altar of his castle's chapel, east of "
    "Castle Galatako, where it had lain since the isles were young. Without "
    "it, the old priests say, the door to Hell stands open. (space)",
    "The only hope left for Tamvorisk is a party of heroes who can find the "
    "Divine Sceptre, so that order and peace may return to the isles. Your "
    "road begins in Odrewold, in the north-west of the isle, where the mayor "
    "is said to need brave hands. (space)",
};
