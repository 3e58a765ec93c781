#!/usr/bin/env bash
# Installs, with apt-get, the Debian 12 packages that building, running and testing need, and
# the decimal-comma locale the number-text tests use. While another apt or dpkg holds the
# package locks, it says so and waits for them (up to ten minutes) instead of failing at once.
#   QELMOR_DPKG_LOCK, QELMOR_APT_LISTS_LOCK: the lock files of dpkg and of apt's package lists
#                 (defaults: /var/lib/dpkg/lock-frontend, /var/lib/apt/lists/lock); the tests
#                 point them at lock files of their own
#   QELMOR_LOCK_TIMEOUT: seconds to wait for each lock (default: 600)
set -euo pipefail
packages=(cmake g++ make qt6-base-dev libgl1-mesa-dev libgtest-dev libbenchmark-dev ngspice
          xvfb openbox x11-utils imagemagick xdotool poppler-utils clang-format locales
          libxml2-utils libboost-dev python3-scipy python3-ezdxf libxcb1-dev libnlopt-cxx-dev
          desktop-file-utils appstream dpkg-dev groff-base)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Run this as root or install sudo." >&2; exit 1; }
  sudo="sudo"
fi

dpkg_lock="${QELMOR_DPKG_LOCK:-/var/lib/dpkg/lock-frontend}"
lists_lock="${QELMOR_APT_LISTS_LOCK:-/var/lib/apt/lists/lock}"
lock_timeout="${QELMOR_LOCK_TIMEOUT:-600}"

# Whether some process holds a lock on the given file. /proc/locks lists every process's locks,
# readable without root, both flock ones and the fcntl ones apt and dpkg take (flock -n does
# not see those); a lock there is named by device major:minor in hex and inode.
lock_held() {
  [ -e "$1" ] && [ -r /proc/locks ] || return 1
  local dev ino id
  read -r dev ino < <(stat -L -c '%d %i' "$1") || return 1
  printf -v id '%02x:%02x:%d' $(((dev >> 8) & 0xfff | (dev >> 32) & ~0xfff)) \
    $(((dev & 0xff) | (dev >> 12) & ~0xff)) "$ino"
  grep -q " $id " /proc/locks
}

# Waits, with a note, while another package manager holds the lock file; fails after the
# timeout. apt-get's own lock timeout covers the race after this and dpkg's inner lock, but
# not the package lists' lock that apt-get update takes.
wait_for_lock() {
  local waited=0
  lock_held "$1" || return 0
  echo "Waiting for another package manager to finish..."
  while lock_held "$1"; do
    if [ "$waited" -ge "$lock_timeout" ]; then
      echo "Another package manager still holds $1 after $lock_timeout s; try again when it" \
        "has finished." >&2
      exit 1
    fi
    sleep 1
    waited=$((waited + 1))
  done
}

apt_get() {
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_timeout" "$@"
}

if [ ${#missing[@]} -gt 0 ]; then
  wait_for_lock "$lists_lock"
  apt_get update -qq
  wait_for_lock "$dpkg_lock"
  apt_get install -y -qq "${missing[@]}"
fi
# A decimal-comma locale, so the tests can show that number texts do not follow the locale.
# localedef exits with 1 on mere warnings; whether the locale exists is checked afterwards.
has_locale() { locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; }
if ! has_locale; then
  $sudo localedef -i de_DE -c -f UTF-8 de_DE.UTF-8 || true
  has_locale || { echo "Could not generate the de_DE.UTF-8 locale." >&2; exit 1; }
fi
