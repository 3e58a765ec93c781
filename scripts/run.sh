#!/usr/bin/env bash
# Installs what is missing, builds Qelmor and its batch tool, and starts Qelmor in the directory
# the command was run from, so its file dialogs open there and not in the checkout.
#   QELMOR_BUILD: the build directory (default: build); a relative one lies in the checkout.
#                 scripts/test.sh builds in its own folders beside it, so the two never rebuild
#                 each other's build.
#   QELMOR_JOBS: parallel build jobs (default: the number of processors)
#   QELMOR_SKIP_INSTALL=1: leaves out scripts/install-deps.sh (the tests start this script
#                 without touching the system's packages)
set -euo pipefail
checkout="$(cd "$(dirname "$0")/.." && pwd)"
build="${QELMOR_BUILD:-build}"
case "$build" in
  /*) ;;
  *) build="$checkout/$build" ;;
esac
if [ "${QELMOR_SKIP_INSTALL:-}" != 1 ]; then
  "$checkout/scripts/install-deps.sh"
fi
cmake -S "$checkout" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQELMOR_WARNINGS_AS_ERRORS=OFF
cmake --build "$build" -j"${QELMOR_JOBS:-$(nproc)}" --target qelmor qelmor-batch
exec "$build/qelmor" "$@"
