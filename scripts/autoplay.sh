#!/bin/bash
# Plays the autoplayer's road for a seed (default 1) from the release build
# (the story's main road; with a second word "first" its first errand alone,
# "optional" the road of the quest log's other quests) and prints, for each
# step, the game day, the party's levels, the battles fought and won, the
# defeats reloaded and the keys sent. The run's replay, message log and saves
# are kept in build/autoplay_<seed>/ (another road's in
# build/autoplay_<road>_<seed>/).
#   scripts/autoplay.sh [seed] [main|first|optional]
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${1:-1}
road=${2:-main}
out="build/autoplay_$seed"
if [ "$road" != main ]; then out="build/autoplay_${road}_$seed"; fi
cmake --build build -j8 --target tamv_autoplay >/dev/null
exec build/tamv_autoplay --seed "$seed" --road "$road" --out "$out"
