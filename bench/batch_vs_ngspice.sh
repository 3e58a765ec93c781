#!/usr/bin/env bash
# The whole qelmor-batch process sweeping a design into a 301-point .s2p file, against ngspice -b
# running the same design's deck with a 301-point AC analysis and its .print: mean wall times
# of a number of runs each, and their ratio.
#   usage: bench/batch_vs_ngspice.sh [BUILD_DIR] [RUNS]   (defaults: build, 50)
set -euo pipefail
build="${1:-build}"
runs="${2:-50}"
batch="$build/qelmor-batch"
[ -x "$batch" ] || { echo "No program at $batch; build it first." >&2; exit 1; }
command -v ngspice >/dev/null || { echo "ngspice is missing; run scripts/install-deps.sh" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Mean wall time in milliseconds of running "$@" $runs times in a row (one clock reading before
# and after, so the clock's own processes do not count).
mean_ms() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$@" >/dev/null 2>&1; done
  end=$(date +%s%N)
  awk -v ns="$((end - start))" -v n="$runs" 'BEGIN { printf "%.2f", ns / n / 1e6 }'
}

compare() {
  local name="$1"
  shift
  "$batch" "$@" --format ngspice --netlist "$work/deck.cir"
  sed -i 's/^\.AC LIN [0-9]* /.AC LIN 301 /' "$work/deck.cir"
  local tool spice
  tool=$(mean_ms "$batch" "$@" --netlist "$work/net.ckt" --s2p "$work/s.s2p" --points 301)
  spice=$(mean_ms ngspice -b "$work/deck.cir")
  awk -v n="$name" -v a="$tool" -v b="$spice" \
    'BEGIN { printf "%-34s qelmor-batch %7.2f ms   ngspice %7.2f ms   ratio %.2f\n", n, a, b, a / b }'
}

compare "band pass, Butterworth N = 30" --transform bpf --order 30
compare "low pass, Chebyshev N = 5" --response chebyshev --ripple 0.5 --order 5 --cutoff 1GHz
