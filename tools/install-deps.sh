#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, only when some are missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-sqlite
  qt6-translations-l10n
  libsqlite3-dev sqlite3
  libxlsxwriter-dev libzint-dev mdbtools-dev libssl-dev libjpeg-dev zlib1g-dev
  poppler-utils zbar-tools unzip openssl fonts-dejavu-core
  # trying the windows as a user does, and the start benches (bench/start): a screen, a window
  # manager, keys and clicks, screenshots, peak memory
  xvfb openbox xdotool x11-apps time libx11-dev
  # the CI checks: layout, static checks, a locale with a decimal comma
  clang-format clang-tidy locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
