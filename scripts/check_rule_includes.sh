#!/usr/bin/env bash
# The rules never reach the library or the device seam: no file of a rule
# folder below but the views (*_view.cpp) and the device wrappers
# (*_device.cpp) includes <allegro.h> or a platform/ header, directly or
# through any header of ours it includes. src/ui is no rule folder: it is
# the toolkit of widgets over the seam (text, windows, keys, choosers, help,
# options), all of it drawing or reading keys, and the rules call it as the
# views do; src/platform is the seam itself.
set -euo pipefail
cd "$(dirname "$0")/../src"

rule_folders=(base spells world_data items bestiary bodies characters inventory levels talk map_turn battle magic actions
              inventory_screen arena travel towns quests saves exploration front)

failed=0
for file in $(for folder in "${rule_folders[@]}"; do echo "$folder"/*.h "$folder"/*.cpp; done); do
  case "$file" in *_view.cpp | *_device.cpp) continue ;; esac
  declare -A seen=()
  queue=("$file")
  while [ ${#queue[@]} -gt 0 ]; do
    current=${queue[0]}
    queue=("${queue[@]:1}")
    [ -n "${seen[$current]:-}" ] && continue
    seen[$current]=1
    if grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*(<allegro|"platform/)' "$current"; then
      if [ "$current" = "$file" ]; then
        echo "check: $file includes the library or the device seam" >&2
      else
        echo "check: $file reaches the library or the device seam through $current" >&2
      fi
      failed=1
      break
    fi
    while read -r included; do
      [ -f "$included" ] && queue+=("$included")
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$current")
  done
  unset seen
done
exit $failed
