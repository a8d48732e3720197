#!/usr/bin/env bash
# Times zuviver-tex on a 70,000-element figure against fig2dev -L latex on a comparable xfig
# figure, and against copying the figure file with cat, in one run: median wall time and median
# CPU time (user + system) of RUNS runs each, in ROUNDS rounds that take the three in turn, so that
# a machine that speeds up or slows down meanwhile weighs on all three alike. The ratios are the
# medians of each round's ratios.
# Usage: bench/compare-fig2dev.sh [BUILD_DIR]   (default: build; RUNS=9, ROUNDS=5 by default)
set -euo pipefail
build=${1:-build}
runs=${RUNS:-9}
rounds=${ROUNDS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/make_bench_figures" "$work"

# Prints "WALL CPU", the medians in milliseconds of running the command $runs times.
timed() { "$build/bench/run_timed" "$runs" "$@"; }

: >"$work/rounds"
for _ in $(seq "$rounds"); do
  # zuviver-tex and cat one after the other, as their ratio is the finer one.
  read -r zw zc < <(timed "$build/src/app/zuviver-tex" -o "$work/out.tex" "$work/bench70k.fig")
  read -r cw cc < <(timed --stdout "$work/copy.fig" cat "$work/bench70k.fig")
  read -r fw fc < <(timed fig2dev -L latex "$work/bench70k-xfig.fig" "$work/out-fig2dev.tex")
  echo "$zw $zc $fw $fc $cw $cc" >>"$work/rounds"
done

# The median of column $1 of the rounds, or of the expression given.
median() {
  awk "{ print $1 }" "$work/rounds" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
echo "zuviver-tex, 30,000 lines + 30,000 circles + 10,000 boxes: $(median '$1') ms wall, $(median '$2') ms CPU"
echo "fig2dev -L latex, 30,000 lines + 30,000 circles + 10,000 texts: $(median '$3') ms wall, $(median '$4') ms CPU"
echo "cat of the figure file to another file: $(median '$5') ms wall, $(median '$6') ms CPU"
printf "zuviver-tex is %.1f times as fast as fig2dev (median wall)\n" "$(median '$3 / $1')"
printf "zuviver-tex takes %.1f times the CPU time of copying its input with cat\n" "$(median '$2 / $6')"
