#!/usr/bin/env bash
# Every layer in the list below holds what it changes at namespace or static
# scope in at most two records: L_state (the game state, reset with the game)
# and L_process (what lives for the whole process). Anything else writable
# in the layer's library is a stray global and fails the check, named with
# its object file. The pointer tables that install_layer_links() fills are
# allowed by name. Usage: scripts/check_state_records.sh BUILD_DIR
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build_dir=$1

# One line per layer, so that layers added on two branches merge cleanly.
checked_layers=(
  base
  platform
  ui
  spells
  world_data
  items
  bestiary
  bodies
  characters
  inventory
  levels
  talk
  map_turn
  battle
  magic
  actions
  inventory_screen
  arena
  travel
  towns
  quests
  saves
  exploration
  front
)

# The links the higher layers install, each in its own header.
allowed_links=(
  battle_message_line
  party_frame
  program_end
  party_registry
  game_over_page
  party_view
  inventory_entry
  battle_entry
  magic_entry
  spell_effect_links
  monster_magic_links
  battle_view
)

failed=0
for layer in "${checked_layers[@]}"; do
  library="$build_dir/libtamv_$layer.a"
  if [ ! -f "$library" ]; then
    echo "check: $library is missing (build first)" >&2
    failed=1
    continue
  fi
  allowed=" ${layer}_state ${layer}_process ${allowed_links[*]} "
  # The System V listing names each symbol's section: data that is only
  # written while the program is loaded (.data.rel.ro, the const tables
  # holding pointers) and .rodata are not writable, whatever the letter.
  strays=$(nm -C --defined-only -f sysv "$library" | awk -F'|' '
    /^Symbols from / { object = $0; sub(/.*\[/, "", object); sub(/\].*/, "", object); next }
    NF >= 7 {
      class = $3; gsub(/ /, "", class)
      section = $7; gsub(/ /, "", section)
      name = $1; sub(/ +$/, "", name)
      if (class !~ /^[BbDdGSVu]$/) next
      if (section ~ /^\.(data\.rel\.ro|rodata)/) next
      # What the compiler and the standard library make, not our globals.
      if (name ~ /^(guard variable|vtable|typeinfo|VTT|construction vtable)/) next
      if (name ~ /^__|^\.|^DW\.ref\.|^std::|^_ZGV|^_ZTV|^_ZTI|^_ZTS/) next
      print object "\t" name
    }' | while IFS=$'\t' read -r object name; do
      case "$allowed" in *" $name "*) continue ;; esac
      printf '%s\t%s\n' "$object" "$name"
    done)
  if [ -n "$strays" ]; then
    while IFS=$'\t' read -r object name; do
      echo "check: libtamv_$layer.a($object) holds the global $name outside ${layer}_state and ${layer}_process" >&2
    done <<<"$strays"
    failed=1
  fi
done
if [ $failed -ne 0 ]; then
  echo "check: put each value above in its layer's record, make it const, or make it a local." >&2
fi
exit $failed
