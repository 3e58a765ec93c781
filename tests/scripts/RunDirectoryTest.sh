#!/usr/bin/env bash
# scripts/run.sh starts the program in the directory it was run from (so the file dialogs open
# there), with a relative QELMOR_BUILD inside the checkout. Runs a copy of the script in a
# scratch checkout with a stub cmake and a fake program that reports where it was started.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/support.sh"

co="$scratch/checkout"
mkdir -p "$co/scripts" "$scratch/bin" "$scratch/my circuits"
cp "$checkout/scripts/run.sh" "$co/scripts/"
stub "$scratch/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "cmake $*" >>"$CMAKE_LOG"
STUB
fake_program() {
  mkdir -p "$1"
  stub "$1/qelmor" <<'STUB'
#!/usr/bin/env bash
echo "started in $(pwd) with $*"
STUB
}

# Each case: QELMOR_BUILD as given, and the build folder it must mean.
cases=(
  "$scratch/absolute build|$scratch/absolute build"
  "relative|$co/relative"
  "|$co/build"
)
for entry in "${cases[@]}"; do
  given="${entry%%|*}"
  folder="${entry#*|}"
  fake_program "$folder"
  log="$scratch/cmake.log"
  : >"$log"
  out="$(cd "$scratch/my circuits" &&
    env ${given:+QELMOR_BUILD="$given"} QELMOR_SKIP_INSTALL=1 CMAKE_LOG="$log" \
      PATH="$scratch/bin:$PATH" "$co/scripts/run.sh" first.qlm --flag)"
  [ "$out" = "started in $scratch/my circuits with first.qlm --flag" ] ||
    fail "QELMOR_BUILD='$given': the program said: $out"
  expect_contains "$(cat "$log")" "-B $folder -D" "QELMOR_BUILD='$given': configure"
  expect_contains "$(cat "$log")" "--build $folder -j" "QELMOR_BUILD='$given': build"
  rm -rf "$folder"
done
echo "run.sh starts the program in the caller's directory"
