#!/usr/bin/env bash
# Installs every Debian package the build, the program and its tests need.
# Idempotent: quiet and quick when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6svg6 libxcb1-dev
  libsqlite3-dev sqlite3
  libxlsxwriter-dev libzip-dev libexpat1-dev
  libvips-dev libvips-tools
  libsodium-dev libssl-dev
  libgtest-dev libgmock-dev
  libpoppler-cpp-dev poppler-utils
  fonts-wqy-zenhei
  xvfb xauth
  cups printer-driver-cups-pdf
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
