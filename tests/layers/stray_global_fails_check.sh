#!/usr/bin/env bash
# Run by ctest: the state check passes on the build's own libraries, and
# fails on the items library with the fixture object added, naming its three
# writable globals and nothing else of it.
set -euo pipefail
build_dir=$1 fixture_object=$2 check=$3

"$check" "$build_dir" || { echo "the state check fails on the build's own libraries" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for library in "$build_dir"/libtamv_*.a; do ln -s "$(cd "$(dirname "$library")" && pwd)/$(basename "$library")" "$work/"; done
rm "$work/libtamv_items.a"
cp "$build_dir/libtamv_items.a" "$work/libtamv_items.a"
cp "$fixture_object" "$work/stray_global.cpp.o"
ar q "$work/libtamv_items.a" "$work/stray_global.cpp.o"

if "$check" "$work" >"$work/out" 2>&1; then
  echo "the state check passed a library holding stray globals" >&2
  exit 1
fi
cat "$work/out"
expected="(anonymous namespace)::stray_hidden stray_calls()::stray_local stray_counter "
# The demangled names of the anonymous and the local one hold blanks.
reported=$(grep -o 'libtamv_items.a(stray_global.cpp.o) holds the global .* outside' "$work/out" | sed 's/.* holds the global //; s/ outside$//' | LC_ALL=C sort | tr '\n' ' ')
if [ "$reported" != "$expected" ]; then
  echo "the state check named [$reported], expected [$expected]" >&2
  exit 1
fi
if grep -v 'stray_global.cpp.o' "$work/out" | grep -q 'holds the global'; then
  echo "the state check named globals of the build's own objects" >&2
  exit 1
fi
echo "The state check named the fixture's three stray globals and nothing else."
