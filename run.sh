#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Any arguments go to the game, e.g.
#   ./run.sh --headless --scene Gameplay --level 3 --seconds 60
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
exec ./build/hollowhouse "$@"
