#!/usr/bin/env bash
# Runs every benchmark of the release build (and the browser build's, when it is there) and
# prints one table, figure, goal, measured, met, with the machine's load beside it. Each
# run's output is kept under build/bench-results/ for comparing runs (Google Benchmark's
# as JSON too). A benchmark adds a row by printing "name: value unit ... (target <= goal)";
# scripts/bench_table.py reads them. A run is added to the list of runs below.
# Usage: [taskset -c CORES] scripts/bench.sh [--no-build]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="$root/build/release"
results="$root/build/bench-results"
mkdir -p "$results"

if [[ "${1:-}" != "--no-build" ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j 6 --target FrameBench RaceFrameBench CampaignBench \
        WindowBench StartBench ReportBench SteadyAllocationBench >/dev/null
fi

bench="$build/bench"
# The window needs a display two windows wide.
display=()
if [[ -z "${DISPLAY:-}" ]]; then
    display=(xvfb-run -a -s "-screen 0 1440x1440x24")
fi
# The two-core run takes the first two cores this script may use, so an outer taskset
# still holds (one core when only one is left).
pair=$(python3 -c 'import os; print(",".join(map(str, sorted(os.sched_getaffinity(0))[:2])))')

# The runs, one function each, named in `runs` in the order they run: a function prints
# the benchmark's output (build/bench-results/<run>.txt) or "not run: why". `labels`
# names a run in the table when its name alone would not say enough.
run_FrameBench() {
    "$bench/FrameBench" --benchmark_out="$results/FrameBench.json" --benchmark_out_format=json
}
run_RaceFrameBench() { "$bench/RaceFrameBench"; }
run_CampaignBench() { "$bench/CampaignBench"; }
run_StartBench() { "$bench/StartBench"; }
run_ReportBench() { "$bench/ReportBench"; }
run_SteadyAllocationBench() { "$bench/SteadyAllocationBench"; }
run_WindowBench() { "${display[@]}" "$bench/WindowBench"; }
# A phone-sized machine.
run_WindowBench2() { taskset -c "$pair" "${display[@]}" "$bench/WindowBench"; }
run_web() {
    if [[ ! -f build/web/index.html ]]; then
        echo "not run: no browser build (scripts/web.sh makes build/web)"
    elif [[ ! -d tests/web/node_modules ]]; then
        echo "not run: no tests/web/node_modules (npm ci in tests/web)"
    else
        node bench/web.js
    fi
}
runs=(FrameBench RaceFrameBench CampaignBench StartBench ReportBench SteadyAllocationBench
    WindowBench WindowBench2 web)
declare -A labels=([WindowBench2]="WindowBench on cores $pair" [web]="browser")

rm -f "$results"/*.txt "$results"/*.json "$results"/load.* "$results"/stat.*
cat /proc/loadavg >"$results/load.before"
cat /proc/stat >"$results/stat.idle0"
sleep 1
cat /proc/stat >"$results/stat.before"
for run in "${runs[@]}"; do
    echo "${labels[$run]:-$run} ..." >&2
    "run_$run" >"$results/$run.txt" 2>&1 || true
done
cat /proc/stat >"$results/stat.after"
cat /proc/loadavg >"$results/load.after"

echo "uptime: $(uptime)"
named=()
for run in "${runs[@]}"; do
    named+=("$run=${labels[$run]:-$run}")
done
python3 scripts/bench_table.py "$results" "${named[@]}"
