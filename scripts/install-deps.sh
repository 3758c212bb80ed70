#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need.
# Idempotent: apt is only called when a package is missing, and the
# de_DE.UTF-8 locale is generated only when it is not there yet.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache lld
  qtbase5-dev libqt5svg5-dev qtwebengine5-dev
  libvtk9-dev libvtk9-qt-dev
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev libocct-visualization-dev
  libgmsh-dev libquazip1-qt5-dev libssl-dev zlib1g-dev libbz2-dev libbenchmark-dev
  libgtest-dev libfftw3-dev
  clang clang-format libomp-dev
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core
  locales
  poppler-utils desktop-file-utils
  libxlsxwriter-dev
  python3-ezdxf
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
else
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The number-text tests run under a decimal-comma locale.
if ! locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then
  echo "install-deps: generating the de_DE.UTF-8 locale"
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
