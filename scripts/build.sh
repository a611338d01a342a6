#!/usr/bin/env bash
# Installs what is missing and builds everything, laying out the program
# folder in $BUILD_DIR/program (BUILD_DIR defaults to build).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
