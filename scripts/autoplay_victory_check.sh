#!/bin/bash
# The story played by the autoplayer's main road from New game to the
# victory ending for a seed, every battle fought, then its replay (the same
# message log and saves).
#   autoplay_victory_check.sh AUTOPLAY SEED DIR
set -euo pipefail
autoplay=$1 seed=$2 dir=$3
here=$(dirname "$0")
bash "$here/autoplay_replay_check.sh" "$autoplay" "$seed" "$dir" | tee "$dir.log"
grep -q "autoplay: the victory ending: the lord of Hell has fallen" "$dir.log" ||
  { echo "autoplay: the victory ending was not reached"; exit 1; }
grep -q "autoplay: done after" "$dir.log"
