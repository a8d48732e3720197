#!/usr/bin/env bash
# Times zuviver-tex on a 70,000-element figure against fig2dev -L latex on a comparable xfig
# figure, in one run. Usage: bench/compare-fig2dev.sh [BUILD_DIR]   (default: build)
set -euo pipefail
build=${1:-build}
runs=${RUNS:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/make_bench_figures" "$work"

# Prints the median wall time in milliseconds of running "$@" $runs times.
median_ms() {
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

zuviver=$(median_ms "$build/src/app/zuviver-tex" -o "$work/out.tex" "$work/bench70k.fig")
fig2dev=$(median_ms fig2dev -L latex "$work/bench70k-xfig.fig" "$work/out-fig2dev.tex")
echo "zuviver-tex, 30,000 lines + 30,000 circles + 10,000 boxes: ${zuviver} ms"
echo "fig2dev -L latex, 30,000 lines + 30,000 circles + 10,000 texts: ${fig2dev} ms"
awk -v a="$fig2dev" -v b="$zuviver" 'BEGIN { if (b > 0) printf "zuviver-tex is %.1f times as fast\n", a / b }'
