#!/usr/bin/env bash
# Builds the Debian package from a built tree with cpack, then checks what it holds: the two
# programs, the desktop entry, the icons, the AppStream metainfo and both manual pages (valid for
# their validators), and dependencies that came from the linked shared libraries.
# Usage: package_test.sh BUILD_DIR VERSION. Exits 77 (skipped) when a tool it needs is missing.
set -uo pipefail
build=$1
version=$2

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli groff; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The package and cpack's staging go to a folder of this run, not into the build dir.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
debs=("$work"/qelmor_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { ls "$work"; echo "FAIL: not one qelmor_*.deb"; exit 1; }
deb=${debs[0]}
case $(basename "$deb") in
  "qelmor_${version}_$(dpkg --print-architecture).deb") ;;
  *) fail "package file name $(basename "$deb")" ;;
esac

# The files, as dpkg-deb lists them: "MODE OWNER SIZE DATE TIME ./PATH".
dpkg-deb -c "$deb" >"$work/list" || { echo "FAIL: dpkg-deb -c"; exit 1; }
files=$(awk '$1 !~ /^d/ {print $6}' "$work/list")
expected=(
  ./usr/bin/qelmor
  ./usr/bin/qelmor-batch
  ./usr/share/applications/qelmor.desktop
  ./usr/share/metainfo/io.github.qelmor.qelmor.metainfo.xml
  ./usr/share/icons/hicolor/scalable/apps/qelmor.svg
  ./usr/share/man/man1/qelmor.1.gz
  ./usr/share/man/man1/qelmor-batch.1.gz
)
for size in 16 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/qelmor.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$files" || fail "the package lacks $path"
done
# Nothing else: no test programs, no files outside /usr, nothing owned by the builder.
while read -r path; do
  printf '%s\n' "${expected[@]}" | grep -qxF "$path" || fail "unexpected file $path"
done <<<"$files"
owners=$(awk '$2 != "root/root" {print $6 " is owned by " $2}' "$work/list")
[ -z "$owners" ] || fail "$owners"
for program in qelmor qelmor-batch; do
  grep -E "^-rwxr-xr-x .* \./usr/bin/$program\$" "$work/list" >/dev/null ||
    fail "/usr/bin/$program is not an executable file"
done

root=$work/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
out=$("$root/usr/bin/qelmor-batch" --version | tr -d '\r')
[ "$out" = "qelmor-batch $version" ] || fail "installed qelmor-batch --version says \"$out\""

desktop=$root/usr/share/applications/qelmor.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate qelmor.desktop"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_name" ] || fail "the desktop entry starts \"$exec_name\", not in /usr/bin"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon_name" = qelmor ] || fail "the desktop entry's icon is \"$icon_name\""
metainfo=$root/usr/share/metainfo/io.github.qelmor.qelmor.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q '<launchable type="desktop-id">qelmor.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch qelmor.desktop"
for size in 16 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/qelmor.png
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done

# The manual pages: troff without warnings, and the batch tool's lists every option of --help.
for page in qelmor qelmor-batch; do
  file=$root/usr/share/man/man1/$page.1.gz
  warnings=$(zcat "$file" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
done
# Wide lines, so that no option breaks across lines; overstruck bold and underline removed.
man_text=$(zcat "$root/usr/share/man/man1/qelmor-batch.1.gz" |
  groff -man -Tascii -rLL=400n 2>/dev/null | sed 's/.\x08//g')
help_options=$("$root/usr/bin/qelmor-batch" --help | tr -d '\r' |
  sed -n 's/^  \(-h, \)\?\(--[a-z0-9-]*\).*/\2/p')
[ "$(wc -l <<<"$help_options")" -gt 40 ] || fail "--help lists few options: $help_options"
while read -r option; do
  grep -qE "^ +(-h, )?$option( |\$)" <<<"$man_text" || fail "qelmor-batch.1 has no entry for $option"
done <<<"$help_options"
for heading in "EXIT STATUS" EXAMPLES OPTIONS; do
  grep -qx "$heading" <<<"$man_text" || fail "qelmor-batch.1 has no $heading section"
done

# The dependencies come from dpkg-shlibdeps: the libraries the programs link, with versions.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libnlopt0 libc6; do
  grep -qE "(^|, )$library \(>= [^)]+\)" <<<"$depends" || fail "Depends lacks $library (>= ...)"
done

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "The package $(basename "$deb") holds every file, valid."
