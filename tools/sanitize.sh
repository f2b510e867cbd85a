#!/usr/bin/env bash
# Builds the game and the test suite with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# the suite; ends with ctest's summary. Any sanitizer report fails the test that made it.
#
#   tools/sanitize.sh              gcc into build-asan, then clang into build-asan-clang when
#                                  clang is installed (clang's set also checks float-to-integer
#                                  casts, which gcc is asked for by name)
#   tools/sanitize.sh gcc|clang    that compiler only
#   tools/sanitize.sh ... -- ARGS  ARGS go to ctest, e.g. -- -R Settings
#   HH_JOBS=N                      build and test with N jobs (default: every core)
#   HH_SANITIZE_DIR=DIR            build into DIR and DIR-clang instead of build-asan(-clang)
#
# The GL driver stays loaded until exit under AddressSanitizer (platform/render/Window.cpp), so its
# process-wide state is no leak; the one leak at exit that is not ours, libdbus's, is named in
# tools/lsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

compilers=()
while (($#)); do
  case "$1" in
    gcc | clang) compilers+=("$1") ;;
    --) shift; break ;;
    *) echo "usage: tools/sanitize.sh [gcc|clang] [-- CTEST-ARGS...]" >&2; exit 2 ;;
  esac
  shift
done
if ((${#compilers[@]} == 0)); then
  compilers=(gcc)
  command -v clang++ >/dev/null 2>&1 && compilers+=(clang)
fi

tools/setup.sh --packages-only

# Stop at the first report (UBSan included), and show where it came from.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Mesa writes compiled shaders to its disk cache from a thread of its own; one still writing as a
# process exits makes LeakSanitizer's stop-the-world fault ("Tracer caught signal 11"), so a run
# would depend on the cache's state (empty on a fresh machine). The runs compile every shader anew.
export MESA_SHADER_CACHE_DISABLE=true
jobs=${HH_JOBS:-$(nproc)}

status=0
for compiler in "${compilers[@]}"; do
  if [ "$compiler" = gcc ]; then
    dir=${HH_SANITIZE_DIR:-build-asan} cc=gcc cxx=g++
    flags="-fsanitize=address,undefined,float-cast-overflow"
  else
    dir=${HH_SANITIZE_DIR:-build-asan}-clang cc=clang cxx=clang++
    flags="-fsanitize=address,undefined"
  fi
  flags="$flags -fno-sanitize-recover=all -fno-omit-frame-pointer"
  # A folder configured with the other compiler cannot be switched in place.
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q "^CMAKE_CXX_COMPILER:.*/$cxx\$" "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  echo "== $compiler: building into $dir"
  CC=$cc CXX=$cxx cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHH_BUILD_BENCH=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $compiler: running the suite"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@" || status=1
done
exit $status
