#!/usr/bin/env bash
# Builds the game and its test suite for arm64 (the phones' CPU) with Debian's aarch64 cross
# compiler, then runs the headless part of the suite under qemu's user-mode emulation, ending with
# ctest's summary. Slow (the whole build, then every test emulated); not part of ./test.sh.
#
#   tools/cross-arm64.sh            # set up what is missing, build into build-arm64/build, test
#   tools/cross-arm64.sh --no-test  # build only
#
# The arm64 libraries come from Debian's arm64 packages, unpacked into build-arm64/sysroot rather
# than installed beside the amd64 ones: multi-arch -dev packages must match the amd64 versions
# exactly, which on a machine that is not fully up to date means upgrading amd64 packages (libc6
# among them) under whoever builds against them. The folder needs nothing of dpkg's: a private apt
# state (build-arm64/apt) resolves the packages' dependencies for arm64 and downloads them, and
# dpkg-deb unpacks each one. The C and C++ runtimes are the cross compiler's own.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/build-arm64"
sysroot="$out/sysroot"
aptdir="$out/apt"
build="$out/build"
jobs="${JOBS:-$(nproc)}"
run_tests=1
[ "${1:-}" = "--no-test" ] && run_tests=0

# What the build needs for arm64: the libraries of tools/setup.sh.
arm64_packages=(
  libsdl2-dev libepoxy-dev libbullet-dev librecast-dev libopenal-dev libsndfile1-dev libsqlite3-dev
  libimgui-dev libtweeny-dev libglm-dev nlohmann-json3-dev libstb-dev
  libgtest-dev libgmock-dev
)
# Headers and start-up files of the C and C++ runtimes come with the cross compiler, in versions
# made for it; the arm64 ones would only shadow them. Their shared libraries are kept, for qemu.
skip_packages='^(libc6-dev|libc-dev-bin|linux-libc-dev|libstdc\+\+-[0-9]+-dev|libgcc-[0-9]+-dev|libcrypt-dev|libnsl-dev|libtirpc-dev|rpcsvc-proto)_'

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

host_packages=(g++-aarch64-linux-gnu qemu-user qemu-user-binfmt cmake ninja-build pkg-config file)
missing=()
for p in "${host_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# apt as if on an empty arm64 machine: its own lists, cache and (empty) package status.
private_apt=(
  apt-get -q
  -o "APT::Architecture=arm64" -o "APT::Architectures::=arm64"
  -o "Dir::State=$aptdir/state" -o "Dir::State::status=$aptdir/state/status"
  -o "Dir::Cache=$aptdir/cache" -o "APT::Install-Recommends=false"
  -o "Debug::NoLocking=true"
)

stamp="$sysroot/.packages"
wanted="${arm64_packages[*]}"
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$wanted" ]; then
  echo "Making the arm64 sysroot in $sysroot"
  mkdir -p "$aptdir/state/lists/partial" "$aptdir/cache/archives/partial"
  : > "$aptdir/state/status"
  "${private_apt[@]}" update
  # apt downloads as its own _apt user, who may not write into a folder of ours.
  "${private_apt[@]}" -o "APT::Sandbox::User=root" -y --download-only install "${arm64_packages[@]}"
  rm -rf "$sysroot"
  mkdir -p "$sysroot"
  count=0
  for deb in "$aptdir"/cache/archives/*.deb; do
    [[ "$(basename "$deb")" =~ $skip_packages ]] && continue
    dpkg-deb -x "$deb" "$sysroot"
    count=$((count + 1))
  done
  # Links that point at an absolute path (/lib/aarch64-linux-gnu/libz.so.1) would lead out of the
  # folder to the host's files: point them inside it.
  find "$sysroot" -type l -lname '/*' | while read -r link; do
    ln -sfn "$sysroot$(readlink "$link")" "$link"
  done
  echo "$wanted" > "$stamp"
  echo "Unpacked $count arm64 packages"
fi

# The game and the suite. Benchmarks are left out: timings under an emulator say nothing.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$here/tools/aarch64-linux-gnu.cmake" -DHH_ARM64_SYSROOT="$sysroot" -DHH_BUILD_BENCH=OFF
cmake --build "$build" -j "$jobs"
file "$build/hollowhouse"
[ "$run_tests" -eq 1 ] || exit 0

# The headless part: no display, so what needs one (the GL pictures, the smoke run of the windowed
# game) is left out rather than skipped; everything else runs under qemu as the tests are.
excluded='UnderXvfb|HollowhouseRunsFromTheCommandLine'
# A test that starts an arm64 program of its own (the link opener's fake browser) needs the kernel
# to hand that program to qemu too (binfmt_misc, which qemu-user-binfmt registers where the machine
# allows it; a container often does not). The children find the arm64 libraries through
# QEMU_LD_PREFIX.
export QEMU_LD_PREFIX="$sysroot"
if ! "$build/hollowhouse" --version >/dev/null 2>&1; then
  echo "No binfmt_misc handler runs arm64 programs here: leaving out the tests that start one"
  excluded="$excluded|UrlOpenerTest\.(ALinkReachesTheOpenerAsOneArgument|TheGamesSchemesOpenInAnyCase|AMissingOpenerIsReported|TheFacadeOpensWithTheInstalledOpener)"
fi
cd "$build"
env -u DISPLAY -u WAYLAND_DISPLAY ctest -j "$jobs" --timeout 600 --output-on-failure -LE display -E "$excluded"
