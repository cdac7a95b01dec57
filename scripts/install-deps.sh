#!/usr/bin/env bash
# Installs what building, playing and testing need, on Debian 12 or Ubuntu.
# Only missing packages are installed; through sudo when not root.
set -eu
# xfonts-base: the core fonts that SDL's message box needs on an X server.
packages=(g++ cmake make pkg-config libsdl2-dev libgtest-dev libbenchmark-dev libstb-dev clang libclang-rt-dev
          xvfb xauth xfonts-base xdotool imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
