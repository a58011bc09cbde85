#!/usr/bin/env bash
# Writes the seeds of the fuzz targets into fuzz/seeds/: valid files of the
# current formats, made by the content builder (build/game) and by a real
# save of a new game (build/tamv_save_entry). Run after a release build
# when a format changes, and commit what it writes.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/game
seeds=fuzz/seeds
[ -x build/tamv_save_entry ] || { echo "make_fuzz_seeds: build the release build first (./check)" >&2; exit 1; }

work=$(mktemp -d /tmp/tamv-seeds-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -rs "$(realpath "$game")"/. "$work"/
rm -f "$work"/*.cfg && cp "$game"/*.cfg "$work"/
# A real save: a new party on the world map with Odrewold's saved copy.
(cd "$work" && ASAN_OPTIONS=detect_leaks=0 "$OLDPWD"/build/tamv_save_entry new >/dev/null)
# A save killed just after its commit record is whole leaves the record.
commit=""
for step in 1 2 3 4 5 6 7 8 9 10 11 12; do
  copy=$(mktemp -d /tmp/tamv-seeds-XXXXXX)
  cp -a "$work"/. "$copy"/
  (cd "$copy" && "$OLDPWD"/build/tamv_save_entry resave "$step" >/dev/null 2>&1) || true
  if [ -f "$copy/Saved/Commit.sav" ]; then commit="$copy/Saved/Commit.sav"; cp "$commit" "$work/Commit.sav"; fi
  rm -rf "$copy"
  [ -n "$commit" ] && break
done
[ -n "$commit" ] || { echo "make_fuzz_seeds: no save step left a commit record" >&2; exit 1; }

# The seeds of the *_fields targets are changes to these files, kept as they are.
kinds=(saved_game saved_games level_map level_state light_map tile_table item_types race_data talk help options save_commit thumbnail)
for k in "${kinds[@]}"; do rm -rf "${seeds:?}/$k"; mkdir -p "$seeds/$k"; done
cp "$work"/Saved/Savegame.g0 "$seeds"/saved_game/
cp "$work"/sgames.cfg "$seeds"/saved_games/
cp "$game"/Levels/{anhtown,odrewold,goblins1,tamvmap}.al2 "$seeds"/level_map/
cp "$work"/Saved/Saved1.g0 "$seeds"/level_state/
cp "$game"/Levels/{goblins1,arachno}.li "$seeds"/light_map/
# blocks.dos followed by the plain texts of blocks.pak, as the target splits them.
python3 - "$game" "$seeds"/tile_table/blocks <<'PY'
import sys
game, out = sys.argv[1], sys.argv[2]
records = open(game + "/blocks.dos", "rb").read()
texts = bytes(b ^ 0xA5 for b in open(game + "/blocks.pak", "rb").read())
open(out, "wb").write(records + texts)
PY
cp "$game"/items.dos "$seeds"/item_types/
cp "$game"/tamv.dat "$seeds"/race_data/
# A shopkeeper, a service, a group met on the road and a plain citizen.
cp "$game"/Talk/{Abal,Bombay,Bandits,AnhsirkTownCitizen}.tlk "$seeds"/talk/
cp "$game"/help.tam "$seeds"/help/
cp "$work"/tamv.cfg "$seeds"/options/
cp "$game"/tamv.cfg "$seeds"/options/tamv-default.cfg
cp "$work"/Commit.sav "$seeds"/save_commit/
cp "$work"/Saved/Saved0.pcx "$seeds"/thumbnail/
# The save's thumbnail is of one colour: a second one of literals and runs
# of every length, some across the end of a line, and bytes before the colours.
python3 - "$seeds"/thumbnail/varied.pcx <<'PY'
import sys
side = 64
header = bytearray(128)
header[0:4] = bytes([10, 5, 1, 8])
header[8:12] = bytes([side - 1, 0, side - 1, 0])
header[65] = 1
header[66:68] = bytes([side, 0])
pixels, x, y, i = bytearray(), 0, 0, 0
while y < side:
    if i % 2:
        run = i * 37 % 64
        pixels += bytes([0xC0 + run, i % 256])
    else:
        run = 1
        pixels.append(i % 0xC0)
    x, i = x + run, i + 1
    if x >= side:
        x, y = 0, y + 1
palette = bytes([12]) + bytes((k * 7) % 256 for k in range(768))
open(sys.argv[1], "wb").write(bytes(header) + pixels + bytes([99, 13]) + palette)
PY
du -sh "$seeds"
