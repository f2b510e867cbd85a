#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs the Debian packages that are missing, then configures and
# builds into build/. Safe to run again; it only does what is left to do.
#   tools/setup.sh --packages-only [EXTRA-PACKAGE...]  installs the packages (and any extra ones)
#                                                      and builds nothing; for tools that build
#                                                      into folders of their own
set -euo pipefail

packagesOnly=0
extra=()
if [ "${1:-}" = --packages-only ]; then
  packagesOnly=1
  shift
  extra=("$@")
fi

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libepoxy-dev libbullet-dev librecast-dev libopenal-dev libsndfile1-dev libsqlite3-dev
  libimgui-dev libtweeny-dev libglm-dev nlohmann-json3-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  ${extra[@]+"${extra[@]}"}
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

((packagesOnly)) && exit 0

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}"
cmake --build build -j "$(nproc)"
