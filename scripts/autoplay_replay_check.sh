#!/bin/bash
# The autoplayer's road for a seed, then its replay: both must end in the
# same message log and the same saves, file by file.
#   autoplay_replay_check.sh AUTOPLAY SEED DIR [autoplay's options]
set -euo pipefail
autoplay=$1 seed=$2 dir=$3
shift 3
rm -rf "$dir"
"$autoplay" --seed "$seed" --out "$dir/play" "$@"
"$autoplay" --replay "$dir/play/replay.txt" --out "$dir/replay"
cmp "$dir/play/messages.log" "$dir/replay/messages.log"
diff -r "$dir/play/Saved" "$dir/replay/Saved"
test -n "$(ls -A "$dir/play/Saved")"
echo "autoplay: the replay gave the same message log and the same saves"
