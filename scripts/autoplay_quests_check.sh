#!/bin/bash
# The autoplayer's road for a seed and its replay (autoplay_replay_check.sh),
# then the quest variables of the run's last save, each at least its value.
#   autoplay_quests_check.sh AUTOPLAY SAVED_QUESTS SEED DIR "N=V ..." [autoplay's options]
set -euo pipefail
autoplay=$1 saved_quests=$2 seed=$3 dir=$4 wanted=$5
shift 5
bash "$(dirname "$0")/autoplay_replay_check.sh" "$autoplay" "$seed" "$dir" "$@"
status=0
for pair in $wanted; do
  var=${pair%%=*} value=${pair#*=}
  got=$("$saved_quests" "$dir/play" "$var")
  got=${got#*=}
  if [ "$got" -lt "$value" ]; then
    echo "autoplay: quest variable $var is $got in the last save, not $value"
    status=1
  fi
done
[ "$status" = 0 ] && echo "autoplay: the last save holds every reward's quest variable"
exit "$status"
