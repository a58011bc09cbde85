#!/bin/bash
# Plays the autoplayer's main road for seeds FIRST to LAST (default 1 to 12)
# side by side, as many at once as the machine has processors, and prints
# one row a seed and the medians: where the run ended, the battles, the
# share lost (over the whole run and on each stretch of the road: the home
# isle, Anhsirk up to the keys, the dark castle, Hell), the defeats and lost
# members reloaded, the game days and the party's levels.
#   scripts/autoplay_seeds.sh [FIRST LAST] [--keys N] [--out DIR]
#   scripts/autoplay_seeds.sh [FIRST LAST] --logs DIR   only the table, from the
#                                                        logs DIR/s<seed>.log of an earlier run
# The runs play build/tamv_autoplay (built first); each seed's log is
# DIR/s<seed>.log and its replay, message log and saves DIR/s<seed>/
# (DIR defaults to build/autoplay_seeds).
set -euo pipefail
cd "$(dirname "$0")/.."
first=1
last=12
keys=""
out="build/autoplay_seeds"
logs=""
if [[ $# -ge 2 && $1 =~ ^[0-9]+$ && $2 =~ ^[0-9]+$ ]]; then
  first=$1
  last=$2
  shift 2
fi
while [[ $# -gt 0 ]]; do
  case $1 in
    --keys) keys=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --logs) logs=$2; shift 2 ;;
    *) echo "usage: $0 [FIRST LAST] [--keys N] [--out DIR] | [FIRST LAST] --logs DIR" >&2; exit 2 ;;
  esac
done
if [[ $first -gt $last ]]; then
  echo "$0: the first seed $first is past the last $last" >&2
  exit 2
fi

if [[ -z $logs ]]; then
  cmake --build build -j6 --target tamv_autoplay >/dev/null
  mkdir -p "$out"
  export out keys
  # A run that stops (too many defeats) exits 1: its row says where.
  seq "$first" "$last" | xargs -P "$(nproc)" -I{} bash -c \
    'build/tamv_autoplay --seed {} --out "$out/s{}" ${keys:+--keys "$keys"} >"$out/s{}.log" 2>&1 || true'
  logs=$out
fi

for ((seed = first; seed <= last; ++seed)); do
  log="$logs/s$seed.log"
  if [[ ! -f $log ]]; then
    echo "$0: no log $log" >&2
    exit 1
  fi
done

# One row a seed. The steps' lines carry the run's battles so far; each
# step's share goes to the stretch of the road the step lies on, and what
# follows the last step's line to the step the run was on.
row() {
  awk -v seed="$1" '
    function stretch(n) {
      if (home_end == 0 || n <= home_end) return 1
      if (castle_from == 0 || n <= castle_from) return 2
      if (hell_from == 0 || n <= hell_from) return 3
      return 4
    }
    function add(n, b, w) {
      s = stretch(n)
      fought[s] += b - seen_b
      lost[s] += (b - w) - (seen_b - seen_w)
      seen_b = b
      seen_w = w
    }
    function pct(l, b) { return b ? sprintf("%.1f%%", 100 * l / b) : "-" }
    /^autoplay: step [0-9]+ .* day [0-9]+, levels .*, battles [0-9]+ won [0-9]+, defeats reloaded [0-9]+/ {
      line = $0
      sub(/^autoplay: step /, "", line)
      n = line + 0
      sub(/^[0-9]+ /, "", line)
      name = line
      sub(/ +day [0-9]+, levels .*$/, "", name)
      match($0, /day [0-9]+/); day = substr($0, RSTART + 4, RLENGTH - 4)
      match($0, /levels [0-9 ]+/); levels = substr($0, RSTART + 7, RLENGTH - 7)
      match($0, /battles [0-9]+ won [0-9]+/); split(substr($0, RSTART, RLENGTH), bw, " ")
      match($0, /defeats reloaded [0-9]+/); reloaded = substr($0, RSTART + 17, RLENGTH - 17)
      add(n, bw[2], bw[4])
      live_b = 0
      last_n = n
      last_name = name
      if (name == "Ghumak sails to Anhsirk Town" && home_end == 0) home_end = n
      if (name == "into the dark castle" && castle_from == 0) castle_from = n
      if (name == "through the portal into Hell" && hell_from == 0) hell_from = n
      next
    }
    /^autoplay: training, average level [0-9]+, battles [0-9]+ won [0-9]+, defeats reloaded [0-9]+/ {
      match($0, /battles [0-9]+ won [0-9]+/); split(substr($0, RSTART, RLENGTH), bw, " ")
      live_b = bw[2]; live_w = bw[4]
      match($0, /defeats reloaded [0-9]+/); reloaded = substr($0, RSTART + 17, RLENGTH - 17)
      next
    }
    /^autoplay: the victory ending/ { won = 1; next }
    /^autoplay: the run ends (on|at the road.s end,) step / {
      match($0, /step [0-9]+/); end_n = substr($0, RSTART + 5, RLENGTH - 5) + 0
      end_name = $0
      if (sub(/^autoplay: the run ends on step [0-9]+ of [0-9]+, /, "", end_name) == 0) {
        end_name = "the road\047s end"
        ++end_n
      }
      sub(/; day [0-9]+, levels .*$/, "", end_name)
      match($0, /; day [0-9]+/); day = substr($0, RSTART + 6, RLENGTH - 6)
      match($0, /levels [0-9 ]+/); levels = substr($0, RSTART + 7, RLENGTH - 7)
      next
    }
    /^autoplay: (done|stopped) after [0-9]+ keys/ {
      ended = $2
      match($0, /: [0-9]+ of [0-9]+ steps/); split(substr($0, RSTART + 2, RLENGTH - 2), st, " ")
      done_steps = st[1] + 0
      match($0, /[0-9]+ battles \([0-9]+ won\)/); split(substr($0, RSTART, RLENGTH), bw, " ")
      total_b = bw[1]; total_w = substr(bw[3], 2) + 0
      match($0, /[0-9]+ defeats reloaded/); reloaded = substr($0, RSTART, RLENGTH) + 0
      reason = $0
      if (sub(/^.* defeats reloaded: /, "", reason) == 0) reason = ""
      next
    }
    END {
      if (ended == "") {
        where = "no end yet, past step " last_n " " last_name
        if (live_b > seen_b) add(last_n + 1, live_b, live_w)
        total_b = seen_b; total_w = seen_w
      } else {
        if (end_n == 0) end_n = done_steps + 1
        add(end_n, total_b, total_w)
        if (won) where = "the victory ending"
        else if (end_name == "the road\047s end") where = end_name
        else if (end_name != "") where = "on step " end_n " " end_name
        else where = "after step " last_n " " last_name
        if (!won && reason != "") where = where " (" reason ")"
        else if (!won && ended == "done") where = where " (the steps asked for)"
        else if (!won) where = where " (the keys given ran out)"
      }
      nl = split(levels, lv, " "); mean = 0
      for (i = 1; i <= nl; ++i) mean += lv[i]
      mean = nl ? mean / nl : 0
      # seed, where, battles, lost %, reloaded, days, mean level, levels, stretches
      share = total_b ? 100 * (total_b - total_w) / total_b : 0
      printf "%s\t%s\t%d\t%.1f\t%d\t%d\t%.1f\t%s\t%s\t%s\t%s\t%s\n", seed, where, total_b,
             share, reloaded, day, mean, levels,
             pct(lost[1], fought[1]), pct(lost[2], fought[2]), pct(lost[3], fought[3]), pct(lost[4], fought[4])
    }' "$2"
}

rows=$(for ((seed = first; seed <= last; ++seed)); do row "$seed" "$logs/s$seed.log"; done)
printf '%s\n' "$rows" | awk -F'\t' '
  function median(v, n,   i, j, t) {
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  BEGIN {
    print "| seed | where it ended | battles | lost | reloaded | game days | party levels (mean) | home isle | Anhsirk to the keys | dark castle | Hell |"
    print "|---|---|---|---|---|---|---|---|---|---|---|"
  }
  {
    ++n
    printf "| %s | %s | %d | %.1f%% | %d | %d | %s (%.1f) | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6, $8, $7, $9, $10, $11, $12
    b[n] = $3; l[n] = $4; r[n] = $5; d[n] = $6; m[n] = $7
    if ($2 == "the victory ending") ++won
  }
  END {
    printf "| median | %d of %d at the victory ending | %g | %.1f%% | %g | %g | (%.1f) | | | | |\n", won, n, median(b, n),
           median(l, n), median(r, n), median(d, n), median(m, n)
  }'
