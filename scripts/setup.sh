#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Typeloom needs.
# Idempotent: packages already present are left alone, and the package index is
# refreshed at most once, only when something is missing. Works as root or via sudo.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config git ccache
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins
  libqt6svg6 qt6-l10n-tools
  libgl-dev libxkbcommon-dev
  nlohmann-json3-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-noto-cjk fonts-arphic-ukai fonts-sil-andika fonts-material-design-icons-iconfont
  fonts-dejavu-core
  xvfb xauth x11-utils xdotool imagemagick python3 python3-fonttools
  libx11-dev libxdamage-dev libxfixes-dev libxtst-dev
  gstreamer1.0-plugins-base
  desktop-file-utils appstream dpkg-dev file poppler-utils lintian man-db
  dbus-daemon dbus-session-bus-common
  g++-mingw-w64-x86-64 wine64
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "setup.sh: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

echo "setup.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
