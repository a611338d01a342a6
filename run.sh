#!/usr/bin/env bash
# Installs what is missing, builds, lays out the program folder and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh
exec "${BUILD_DIR:-build}/program/墨衡票印通" "$@"
