# shellcheck shell=bash disable=SC2034 # the variables are for the tests that source this
# Shared by the script tests: a scratch folder removed at exit, and failing with a message.
# Sourced with the checkout as the first argument of the test.
set -euo pipefail
checkout="$(cd "$1" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Fails unless the text contains the expected piece.
expect_contains() {
  case "$1" in
    *"$2"*) ;;
    *) fail "$3: expected \"$2\" in: $1" ;;
  esac
}

# Writes an executable stub script from standard input.
stub() {
  cat >"$1"
  chmod +x "$1"
}
