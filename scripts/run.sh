#!/usr/bin/env bash
# Installs what is missing, builds Qelmor and its batch tool, and starts Qelmor.
#   QELMOR_BUILD: the build directory (default: build)
#   QELMOR_JOBS: parallel build jobs (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build="${QELMOR_BUILD:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQELMOR_WARNINGS_AS_ERRORS=OFF
cmake --build "$build" -j"${QELMOR_JOBS:-$(nproc)}" --target qelmor qelmor-batch
exec "$build/qelmor" "$@"
