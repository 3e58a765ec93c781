#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a Release build,
# once more under AddressSanitizer and UBSan, then checks the formatting. Both builds treat
# warnings as errors. A failing test, a test that skipped itself and a formatting fault all end it with
# a non-zero status and a FAILED line.
#   QELMOR_BUILD: the build directory of scripts/run.sh (default: build). This script builds
#                 beside it, in that name followed by -test and by -test-sanitize, since its
#                 settings differ from run.sh's and a shared folder would rebuild everything.
#   QELMOR_JOBS: parallel jobs (default: the number of processors)
set -Eeuo pipefail
cd "$(dirname "$0")/.."
trap 'echo "scripts/test.sh: FAILED (status $?): $BASH_COMMAND" >&2' ERR
scripts/install-deps.sh
build="${QELMOR_BUILD:-build}"
build="${build%/}-test"
jobs="${QELMOR_JOBS:-$(nproc)}"

# Runs the tests of one build directory with the given environment. The install step has
# provided every package and the locale, so a test that skipped itself for want of one counts
# as a failure here: ctest marks a GoogleTest case (GTEST_SKIP) and a Qt test function (QSKIP)
# that skipped as not run.
run_tests() {
  local dir="$1"
  shift
  local results
  results="$(cd "$dir" && pwd)/test-results.xml"
  env "$@" ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$jobs" \
    --output-junit "$results"
  local skipped
  skipped="$(grep -o '<testcase name="[^"]*"[^>]*status="notrun"' "$results" |
    sed 's/<testcase name="\([^"]*\)".*/  \1/' || true)"
  if [ -n "$skipped" ]; then
    printf 'Tests that did not run although the install step has run:\n%s\n' "$skipped" >&2
    return 1
  fi
}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQELMOR_WARNINGS_AS_ERRORS=ON
cmake --build "$build" -j"$jobs"
run_tests "$build" QT_QPA_PLATFORM=offscreen

sanitize="$build-sanitize"
cmake -S . -B "$sanitize" -DCMAKE_BUILD_TYPE=Debug -DQELMOR_SANITIZE=ON -DQELMOR_BUILD_UI=ON \
  -DQELMOR_WARNINGS_AS_ERRORS=ON
cmake --build "$sanitize" -j"$jobs"
run_tests "$sanitize" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run -Werror
echo "All tests passed."
