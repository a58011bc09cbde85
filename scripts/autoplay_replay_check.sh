#!/bin/bash
# The autoplayer's road for a seed and, beside it, its replay: the replay
# reads the run's keys as the run writes them, so the two go on side by side
# on two cores. Both must end in the same message log and the same saves,
# file by file.
#   autoplay_replay_check.sh AUTOPLAY SEED DIR [autoplay's options]
set -euo pipefail
autoplay=$1 seed=$2 dir=$3
shift 3
rm -rf "$dir"
mkdir -p "$dir"
# Made once the run has ended, whatever its end: the replay then takes what
# is left of the run's keys and ends too.
ended=$dir/play.ended
"$autoplay" --replay "$dir/play/replay.txt" --follow "$ended" --out "$dir/replay" >"$dir/replay.log" 2>&1 &
replay_pid=$!
trap 'touch "$ended"; wait "$replay_pid" 2>/dev/null || true' EXIT
play_status=0
"$autoplay" --seed "$seed" --out "$dir/play" "$@" || play_status=$?
touch "$ended"
replay_status=0
wait "$replay_pid" || replay_status=$?
trap - EXIT
cat "$dir/replay.log"
[ "$play_status" = 0 ] || exit "$play_status"
[ "$replay_status" = 0 ] || { echo "autoplay: the replay failed"; exit "$replay_status"; }
cmp "$dir/play/messages.log" "$dir/replay/messages.log"
diff -r "$dir/play/Saved" "$dir/replay/Saved"
test -n "$(ls -A "$dir/play/Saved")"
echo "autoplay: the replay gave the same message log and the same saves"
