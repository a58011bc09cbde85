#!/usr/bin/env bash
# The soak: the whole game played headless by a seeded stream of random
# keys, from the sanitizer build (built here when needed).
#   scripts/soak.sh [keys] [seed] [more options of the soak]
# Default 1,000,000 keys and a seed from the clock; the seed of a failing
# run, given again with the same number of keys, repeats it key for key.
set -euo pipefail
cd "$(dirname "$0")/.."
keys=${1:-1000000}
seed=${2:-$(date +%s)}
shift 2 || shift $# || true
jobs=${TAMV_JOBS:-$(nproc)}
scripts/setup.sh --tests
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTAMV_SANITIZE=ON -DTAMV_TESTS=ON -DTAMV_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$jobs" --target tamv_soak >/dev/null
build-sanitize/tamv_soak --keys "$keys" --seed "$seed" "$@"
