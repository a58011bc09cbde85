#!/bin/bash
# The story played by the autoplayer's main road from New game to the
# victory ending for a seed, every battle fought, then its replay (the same
# message log and saves). The seed is the whole-game test's unless given.
#   autoplay_victory_check.sh AUTOPLAY DIR [SEED]
set -euo pipefail
whole_game_seed=7  # one the main road takes to the victory ending
autoplay=$1 dir=$2 seed=${3:-$whole_game_seed}
here=$(dirname "$0")
bash "$here/autoplay_replay_check.sh" "$autoplay" "$seed" "$dir" | tee "$dir.log"
grep -q "autoplay: the victory ending: the lord of Hell has fallen" "$dir.log" ||
  { echo "autoplay: the victory ending was not reached"; exit 1; }
grep -q "autoplay: done after" "$dir.log"
