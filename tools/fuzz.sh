#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer (AddressSanitizer and UBSan on)
# into build-fuzz and runs each for SECONDS, starting from its seeds in tests/fuzz/corpus.
#
#   tools/fuzz.sh SECONDS [TARGET...]   TARGET: level_data house_data input_script command_line
#                                       settings_store (default: all of them, one after another)
#   HH_JOBS=N                           build with N jobs (default: every core)
#
# Installs clang from Debian when it is missing; the normal build never needs it. What a run
# learns stays in build-fuzz/corpus/<target>; a crash is kept as build-fuzz/crash-<target>-*,
# to be replayed with build-fuzz/tests/fuzz/hh_fuzz_<target> FILE and, once mended, copied into
# tests/fuzz/corpus/<target> so every build checks it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

all=(level_data house_data input_script command_line settings_store)
seconds=${1:-}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: tools/fuzz.sh SECONDS [${all[*]}]" >&2
  exit 2
fi
shift
targets=("$@")
((${#targets[@]})) || targets=("${all[@]}")
for target in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $target "* ]] || { echo "tools/fuzz.sh: unknown target '$target' (${all[*]})" >&2; exit 2; }
done

# libclang-rt-dev holds libFuzzer itself.
tools/setup.sh --packages-only clang libclang-rt-dev
jobs=${HH_JOBS:-$(nproc)}

dir=build-fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fsanitize-coverage-ignorelist=$(pwd)/tools/fuzz-coverage.ignore"
flags="$flags -fno-sanitize-recover=all -fno-omit-frame-pointer -g"
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHH_BUILD_BENCH=OFF \
  -DHH_BUILD_FUZZ=ON -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$dir" -j "$jobs" --target "${targets[@]/#/hh_fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
failed=()
for target in "${targets[@]}"; do
  corpus="$dir/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target: ${seconds}s"
  # New inputs go into the first folder; the seeds in the repository are only read.
  if "$dir/tests/fuzz/hh_fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$dir/crash-$target-" \
      "$corpus" "tests/fuzz/corpus/$target" 2>"$dir/fuzz-$target.log"; then
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)|Done [0-9]+ runs" "$dir/fuzz-$target.log" || true
  else
    failed+=("$target")
    tail -n 40 "$dir/fuzz-$target.log"
  fi
done

if ((${#failed[@]})); then
  echo "fuzzing found problems in: ${failed[*]} (see $dir/fuzz-<target>.log and $dir/crash-*)"
  exit 1
fi
echo "fuzzing found nothing: ${targets[*]}, ${seconds}s each"
