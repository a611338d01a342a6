#!/usr/bin/env bash
# Installs what is missing, builds, lays out the program folder and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  # Without a display Qt would abort with advice that does not apply here.
  echo "墨衡票印通 needs a graphical display, and none is set (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
  echo "Start ./run.sh from a desktop session (or under Xvfb); ./test.sh builds and runs every test headless." >&2
  exit 1
fi
./scripts/build.sh
exec "${BUILD_DIR:-build}/program/墨衡票印通" "$@"
