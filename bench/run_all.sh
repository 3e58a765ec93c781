#!/usr/bin/env bash
# Every bench three times (builds nothing) and the medians of the three runs, side by side:
# the Sweep click and the tune window's slider step offscreen and under Xvfb (alone and with both
# views open), start-up against a bare window from launch, qelmor-batch against ngspice -b, and
# RunSweep against a tight C++ loop computing the same S-parameters (with and without the
# per-point S-parameter conversion).
#   usage: bench/run_all.sh [BUILD_DIR]   (default: build; the benchmarks are in BUILD_DIR/bench)
set -euo pipefail
build="${1:-build}"
here="$(cd "$(dirname "$0")" && pwd)"
for program in qelmor_bench qelmor_ui_bench qelmor_startup_bench qelmor_bare_window; do
  [ -x "$build/bench/$program" ] || { echo "No $build/bench/$program; build the benchmarks first." >&2; exit 1; }
done
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"

# The median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) { print "nan"; exit } print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Runs a bench into its log; a bench that fails ends the script with its output.
bench() {
  local log="$1"
  shift
  "$@" >"$log" 2>&1 || {
    echo "A bench failed: $*" >&2
    cat "$log" >&2
    exit 1
  }
}

for run in 1 2 3; do
  bench "$logs/core$run.csv" "$build/bench/qelmor_bench" --benchmark_format=csv
  bench "$logs/click-offscreen$run.txt" "$build/bench/qelmor_ui_bench" SweepClick
  bench "$logs/click-xvfb$run.txt" "$build/bench/qelmor_ui_bench" --xvfb SweepClick
  bench "$logs/slider-offscreen$run.txt" "$build/bench/qelmor_ui_bench" SliderStep
  bench "$logs/slider-xvfb$run.txt" "$build/bench/qelmor_ui_bench" --xvfb SliderStep
  bench "$logs/startup-offscreen$run.txt" "$build/bench/qelmor_startup_bench"
  bench "$logs/startup-xvfb$run.txt" "$build/bench/qelmor_startup_bench" --xvfb
  bench "$logs/batch$run.txt" "$here/batch_vs_ngspice.sh" "$build" 21
done

echo
echo "Sweep click to painted pictures (301 points, four traces), ms: min / median per click,"
echo "medians of 3 runs; stale = clicks where a wait for one paint would have stopped early"
for platform in offscreen xvfb; do
  for row in "low pass N = 5" "band pass N = 30" "low pass N = 5, both views open" \
    "band pass N = 30, both views open"; do
    # QINFO  : WindowBench::SweepClick(xcb: low pass N = 5) clicks: min 0.700 ms, median ...
    lines=$(cat "$logs"/click-$platform?.txt | grep -F ": $row) clicks:")
    min=$(sed -E 's/.*min ([0-9.]+) ms.*/\1/' <<<"$lines" | median)
    med=$(sed -E 's/.*median ([0-9.]+) ms.*/\1/' <<<"$lines" | median)
    stale=$(sed -E 's/.*stale first paints: ([0-9]+) of ([0-9]+).*/\1\/\2/' <<<"$lines" | paste -sd' ')
    printf '  %-10s %-36s %6.3f / %6.3f   stale %s\n' "$platform" "$row" "$min" "$med" "$stale"
  done
done

echo
echo "Tune window slider step (an arrow key) to painted pictures, 60 values, ms: min / median"
echo "per step, medians of 3 runs"
for platform in offscreen xvfb; do
  for row in "band pass N = 30" "band pass N = 30, both views open"; do
    lines=$(cat "$logs"/slider-$platform?.txt | grep -F ": $row) steps:")
    min=$(sed -E 's/.*min ([0-9.]+) ms.*/\1/' <<<"$lines" | median)
    med=$(sed -E 's/.*median ([0-9.]+) ms.*/\1/' <<<"$lines" | median)
    printf '  %-10s %-36s %6.3f / %6.3f\n' "$platform" "$row" "$min" "$med"
  done
done

echo
echo "Start-up, launch to first paint, frame / bare window (each figure a median of 9 fresh"
echo "processes; medians of 3 runs)"
for platform in offscreen xvfb; do
  logs_of() { cat "$logs"/startup-$platform?.txt; }
  # "QelmorMDI frame   63.0 ms   46.0 ms ...": from launch, from main, from the window.
  frame=$(logs_of | grep '^QelmorMDI frame  ' | awk '{ print $3 }' | median)
  bare=$(logs_of | grep '^bare window  ' | awk '{ print $3 }' | median)
  ratio=$(logs_of | grep '^QelmorMDI frame / bare window:' |
    sed -E 's/.*start-up ([0-9.]+)x from launch.*/\1/' | median)
  printf '  %-10s frame %6.1f ms   bare window %6.1f ms   ratio %.2fx\n' "$platform" "$frame" "$bare" "$ratio"
done

echo
echo "qelmor-batch / ngspice -b, whole process, 301-point .s2p on disk (medians of 3 runs of"
echo "21 each)"
for design in "band pass, Butterworth N = 30" "low pass, Chebyshev N = 5"; do
  lines=$(cat "$logs"/batch?.txt | grep -F "$design")
  printf '  %-30s %7.2f ms / %7.2f ms   ratio %.2f\n' "$design" \
    "$(sed -E 's/.*qelmor-batch +([0-9.]+) ms.*/\1/' <<<"$lines" | median)" \
    "$(sed -E 's/.*ngspice +([0-9.]+) ms.*/\1/' <<<"$lines" | median)" \
    "$(sed -E 's/.*ratio ([0-9.]+).*/\1/' <<<"$lines" | median)"
done

echo
echo "RunSweep / tight std::complex loop, 301 points, us (medians of 3 runs); without the"
echo "conversion: RunSweep less its per-point S-parameter conversion, against the loop's cascade"
# name,iterations,real_time,cpu_time,time_unit,...
core_time() {
  grep -h "^\"$1\"," "$logs"/core?.csv | cut -d, -f3 | median
}
for design in lowpass5 lowpass30 bandpass30 coupledlines9; do
  sweep=$(core_time "BM_RunSweep301Points/$design")
  conversion=$(core_time "BM_SParameterConversion301Points/$design")
  tight=$(core_time "BM_TightLoop301Points/$design")
  cascade=$(core_time "BM_TightCascade301Points/$design")
  awk -v d="$design" -v s="$sweep" -v c="$conversion" -v t="$tight" -v k="$cascade" 'BEGIN {
    printf "  %-14s RunSweep %7.1f  tight %7.1f  ratio %.2fx   without conversion %7.1f  tight cascade %7.1f  ratio %.2fx\n",
      d, s, t, s / t, s - c, k, (s - c) / k }'
done
