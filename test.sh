#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite; ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
# A test that hangs fails after five minutes instead of holding up the whole run.
ctest --test-dir build --output-on-failure --timeout 300 -j "$(nproc)"
