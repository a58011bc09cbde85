#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when missing.
set -euo pipefail

packages=(build-essential cmake pkg-config liballegro4-dev libgtest-dev)
if [ "${1:-}" = "--tests" ]; then
  # clang-14 with its runtime libraries builds the libFuzzer targets; the
  # benchmark table needs Google Benchmark and libtcod.
  packages+=(xvfb xdotool x11-apps imagemagick libbenchmark-dev libtcod-dev clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
