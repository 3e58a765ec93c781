#!/usr/bin/env bash
# Installs, with apt-get, the Debian 12 packages that building, running and testing need, and
# the decimal-comma locale the number-text tests use.
set -euo pipefail
packages=(cmake g++ make qt6-base-dev libgl1-mesa-dev libgtest-dev libbenchmark-dev ngspice
          xvfb openbox x11-utils imagemagick xdotool poppler-utils clang-format locales
          libxml2-utils libboost-dev python3-scipy python3-ezdxf libxcb1-dev libnlopt-cxx-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Run this as root or install sudo." >&2; exit 1; }
  sudo="sudo"
fi
if [ ${#missing[@]} -gt 0 ]; then
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
# A decimal-comma locale, so the tests can show that number texts do not follow the locale.
# localedef exits with 1 on mere warnings; whether the locale exists is checked afterwards.
has_locale() { locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; }
if ! has_locale; then
  $sudo localedef -i de_DE -c -f UTF-8 de_DE.UTF-8 || true
  has_locale || { echo "Could not generate the de_DE.UTF-8 locale." >&2; exit 1; }
fi
