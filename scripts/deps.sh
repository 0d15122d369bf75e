#!/usr/bin/env bash
# Installs the Debian packages that are missing: what building and running
# the program needs, and unless ZR417A_DEPS=run (./run.sh) also what the
# tests and the benchmark need.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  libhidapi-dev libudev-dev zlib1g-dev
  fonts-dseg
  fonts-wqy-microhei # Chinese and Japanese glyphs, for those translations
  libgl-dev
  qt6-svg-dev
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n # translations
)
if [ "${ZR417A_DEPS:-all}" != run ]; then
  PACKAGES+=(libbenchmark-dev desktop-file-utils appstream poppler-utils dpkg-dev lintian)
  PACKAGES+=(xvfb openbox x11-utils) # the X server of the window-system suites
  PACKAGES+=(libxcb1-dev) # their tests read and move windows through the X server
  PACKAGES+=(dbus-daemon) # the notification test runs on a session bus of its own
fi
if [ "${ZR417A_WITH_FUZZ:-0}" = 1 ]; then PACKAGES+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
