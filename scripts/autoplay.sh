#!/bin/bash
# Plays the autoplayer's main road for a seed (default 1) from the release build
# and prints, for each step, the game day, the party's levels, the battles
# fought and won, the defeats reloaded and the keys sent. The run's replay,
# message log and saves are kept in build/autoplay_<seed>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${1:-1}
cmake --build build -j8 --target tamv_autoplay >/dev/null
exec build/tamv_autoplay --seed "$seed" --out "build/autoplay_$seed"
