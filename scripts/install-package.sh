#!/usr/bin/env bash
# Builds Qelmor's Debian package (cpack -G DEB) and installs it with apt-get, which also installs
# the libraries it depends on. Remove it again with "apt-get remove qelmor".
#   QELMOR_BUILD: the build directory (default: build-package); a relative one lies in the
#                 checkout. The package is written into its "package" folder.
#   QELMOR_JOBS: parallel build jobs (default: the number of processors)
set -euo pipefail
checkout="$(cd "$(dirname "$0")/.." && pwd)"
build="${QELMOR_BUILD:-build-package}"
case "$build" in
  /*) ;;
  *) build="$checkout/$build" ;;
esac
"$checkout/scripts/install-deps.sh"
cmake -S "$checkout" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQELMOR_BUILD_UI=ON
# Only what the package holds; the tests and benchmarks are not built.
cmake --build "$build" -j"${QELMOR_JOBS:-$(nproc)}" --target qelmor qelmor-batch qelmor_man_pages
rm -f "$build"/package/qelmor_*.deb
(cd "$build" && cpack -G DEB -B "$build/package")
debs=("$build"/package/qelmor_*.deb)
echo "Installing ${debs[0]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
# apt-get takes a local package only by a path with a slash.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "${debs[0]}"
echo "Installed: start Qelmor from the menu (Science, Electronics) or with qelmor;" \
  "man qelmor-batch for the batch tool."
