// Spells cast in the battle scene for the screenshots: the scene's mage
// casts a spell at a square picked with the target cursor, and the screen
// is drawn after it. The entry for the real window and the headless run it
// is compared with both cast here, so they draw the same picture.
#pragma once

namespace battle_spell_scene {

// The party member of the scene who casts.
constexpr int mage = 2;

// After battle_scene::show_scene: the mage casts the spell with the keys
// the player types for its cursor, then the battle screen is drawn.
void cast(int spell);

}  // namespace battle_spell_scene
