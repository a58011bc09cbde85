#!/bin/bash
# The story's main road for a seed with every battle won by the cheat key,
# then its replay (the same message log and saves): the road's walks from
# New game to the last fight. No play-through: the cheat kills no one, so
# the lord of Hell never comes and the victory ending is not shown.
#   autoplay_story_check.sh AUTOPLAY SEED DIR
set -euo pipefail
autoplay=$1 seed=$2 dir=$3
here=$(dirname "$0")
bash "$here/autoplay_replay_check.sh" "$autoplay" "$seed" "$dir" --won-by-cheat 1 | tee "$dir.log"
for step in "the Idol of Ra" "the idol brought to Calma" "the Key of the sun in its hole" \
            "the Key of the moon in its hole" "the Key of the stars in its hole" \
            "through the portal into Hell" "the lord of Hell fallen"; do
  grep -q "autoplay: step [0-9]* $step " "$dir.log" || { echo "autoplay: the step \"$step\" was not reached"; exit 1; }
done
grep -q "autoplay: done after" "$dir.log"
# Back from the training at home, each bow and crossbow has its arrows or
# bolts again (bought at Theb's and put in the quivers).
awk '
  /^autoplay: gear Theb.s arrows after the training / { on = 8; seen = 1; next }
  on > 0 {
    --on
    sub(/^autoplay: +[^ ]+ +/, "")
    weapon = $0; sub(/;.*/, "", weapon)
    match($0, /arrows [0-9]+/); arrows = substr($0, RSTART + 7, RLENGTH - 7) + 0
    match($0, /bolts [0-9]+/); bolts = substr($0, RSTART + 6, RLENGTH - 6) + 0
    if (tolower(weapon) ~ /crossbow$/ && bolts == 0) { print "autoplay: a crossbow without bolts: " $0; bad = 1 }
    else if (tolower(weapon) ~ /[^s]bow$/ && arrows == 0) { print "autoplay: a bow without arrows: " $0; bad = 1 }
  }
  END {
    if (!seen) print "autoplay: no arrows bought after the training"
    exit (!seen || bad)
  }' "$dir.log"
