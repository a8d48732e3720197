#!/usr/bin/env bash
# Times zuviver-tex on a 70,000-element figure against fig2dev -L latex on a comparable xfig
# figure, and against copying the figure file with cat, in one run: median wall time and median
# CPU time (user + system) of RUNS runs each.
# Usage: bench/compare-fig2dev.sh [BUILD_DIR]   (default: build; RUNS=15 by default)
set -euo pipefail
build=${1:-build}
runs=${RUNS:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/make_bench_figures" "$work"

# Prints "WALL CPU", the medians in milliseconds of running the command $runs times.
timed() { "$build/bench/run_timed" "$runs" "$@"; }

read -r zuviver_wall zuviver_cpu < <(timed "$build/src/app/zuviver-tex" -o "$work/out.tex" \
  "$work/bench70k.fig")
read -r fig2dev_wall fig2dev_cpu < <(timed fig2dev -L latex "$work/bench70k-xfig.fig" \
  "$work/out-fig2dev.tex")
read -r cat_wall cat_cpu < <(timed --stdout "$work/copy.fig" cat "$work/bench70k.fig")

echo "zuviver-tex, 30,000 lines + 30,000 circles + 10,000 boxes: ${zuviver_wall} ms wall, ${zuviver_cpu} ms CPU"
echo "fig2dev -L latex, 30,000 lines + 30,000 circles + 10,000 texts: ${fig2dev_wall} ms wall, ${fig2dev_cpu} ms CPU"
echo "cat of the figure file to another file: ${cat_wall} ms wall, ${cat_cpu} ms CPU"
awk -v f="$fig2dev_wall" -v z="$zuviver_wall" -v zc="$zuviver_cpu" -v cc="$cat_cpu" 'BEGIN {
  if (z > 0) printf "zuviver-tex is %.1f times as fast as fig2dev (median wall)\n", f / z
  if (cc > 0) printf "zuviver-tex takes %.1f times the CPU time of copying its input with cat\n", zc / cc
}'
