#!/bin/bash
# The autoplayer's road for a seed as far as a bound of keys: every load
# after a defeat must give back the game of the last save the run counts
# (the run stops otherwise, and says so).
#   autoplay_loads_check.sh AUTOPLAY SEED DIR KEYS [autoplay's options]
set -uo pipefail
autoplay=$1 seed=$2 dir=$3 keys=$4
shift 4
rm -rf "$dir"
mkdir -p "$dir"
"$autoplay" --seed "$seed" --out "$dir/play" --keys "$keys" "$@" | tee "$dir/play.log"
grep -q "defeats reloaded [1-9]" "$dir/play.log" || { echo "autoplay: no load was made"; exit 1; }
if grep -q "a load gave back another game than the last save" "$dir/play.log"; then exit 1; fi
grep -Eq "autoplay: (stopped|done) after .* defeats reloaded$" "$dir/play.log"
