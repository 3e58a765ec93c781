#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a normal build,
# once more (core, batch tool and end-to-end) under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQELMOR_SANITIZE=ON -DQELMOR_BUILD_UI=OFF
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run -Werror
echo "All tests passed."
