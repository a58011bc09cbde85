#!/bin/bash
# Plays the autoplayer's road for a seed (default 1) from the release build
# (the story's first road, or with a second word "optional" the road of the
# quest log's other quests) and prints, for each step, the game day, the
# party's levels, the battles fought and won, the defeats reloaded and the
# keys sent. The run's replay, message log and saves are kept in
# build/autoplay_<seed>/ (the optional road's in
# build/autoplay_optional_<seed>/).
#   scripts/autoplay.sh [seed] [first|optional]
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${1:-1}
road=${2:-first}
out="build/autoplay_$seed"
if [ "$road" != first ]; then out="build/autoplay_${road}_$seed"; fi
cmake --build build -j8 --target tamv_autoplay >/dev/null
exec build/tamv_autoplay --seed "$seed" --road "$road" --out "$out"
