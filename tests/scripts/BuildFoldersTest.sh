#!/usr/bin/env bash
# scripts/test.sh and scripts/run.sh build in different folders, with and without QELMOR_BUILD,
# so running one after the other does not rebuild everything. Evaluates the scripts' own folder
# lines (test.sh itself is far too long to run here) and checks that each of their build
# commands uses one of those folders.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/support.sh"

run="$checkout/scripts/run.sh"
tests="$checkout/scripts/test.sh"
folder_lines() { grep -E '^(build|sanitize)=' "$1"; }
[ "$(folder_lines "$run" | wc -l)" -ge 1 ] || fail "run.sh names no build folder"
[ "$(folder_lines "$tests" | wc -l)" -ge 2 ] || fail "test.sh names no sanitizer build folder"

# Every configure and build command of a script names a folder from its folder lines.
for script in "$run" "$tests"; do
  while read -r folder; do
    # shellcheck disable=SC2016 # the scripts' own text, not expanded here
    case "$folder" in
      '"$build"' | '"$sanitize"') ;;
      *) fail "$(basename "$script") builds in $folder, not in one of its folder variables" ;;
    esac
  done < <(grep -oE 'cmake (-S [^ ]+ -B|--build) [^ ]+' "$script" | awk '{print $NF}')
done

for given in "" "$scratch/mine" "mine" "mine/"; do
  # An empty QELMOR_BUILD stands for an unset one: the scripts read it with ${...:-}.
  run_folder="$(QELMOR_BUILD="$given" bash -uc "$(folder_lines "$run"); echo \"\$build\"")"
  test_folders="$(QELMOR_BUILD="$given" bash -uc \
    "$(folder_lines "$tests"); echo \"\$build\"; echo \"\$sanitize\"")"
  [ -n "$run_folder" ] || fail "QELMOR_BUILD='$given': run.sh has no build folder"
  while read -r folder; do
    [ -n "$folder" ] || fail "QELMOR_BUILD='$given': test.sh has an empty build folder"
    case "$folder/" in
      "${run_folder%/}/"*) fail "QELMOR_BUILD='$given': test.sh builds in $folder, in run.sh's" ;;
    esac
  done <<<"$test_folders"
  [ "$(sort -u <<<"$test_folders" | wc -l)" -eq 2 ] ||
    fail "QELMOR_BUILD='$given': test.sh's two builds share a folder: $test_folders"
done
echo "run.sh and test.sh build in separate folders"
