#!/usr/bin/env bash
# Runs every benchmark of the release build and prints one table: figure, goal,
# measured, met. Google Benchmark results are also written as JSON under
# build/bench-results/ for comparing runs; the plain benchmarks' output goes there too.
# Figures a plain benchmark prints as "name: value unit ... (target <= goal)" are
# picked up as they stand (WindowBench's too, whatever it measures), so a benchmark
# adds a figure by printing such a line.
# Usage: scripts/bench.sh [--no-build]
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
echo "FrameBench ..." >&2
"$bench/FrameBench" --benchmark_out="$results/FrameBench.json" --benchmark_out_format=json \
    >"$results/FrameBench.txt" 2>&1
echo "RaceFrameBench ..." >&2
"$bench/RaceFrameBench" >"$results/RaceFrameBench.txt" 2>&1 || true
echo "CampaignBench ..." >&2
"$bench/CampaignBench" >"$results/CampaignBench.txt" 2>&1 || true
echo "StartBench ..." >&2
"$bench/StartBench" >"$results/StartBench.txt" 2>&1 || true
echo "ReportBench ..." >&2
"$bench/ReportBench" >"$results/ReportBench.txt" 2>&1 || true
echo "SteadyAllocationBench ..." >&2
"$bench/SteadyAllocationBench" >"$results/SteadyAllocationBench.txt" 2>&1 || true
# The window beside a bare loop, on every core and pinned to two (a phone-sized machine).
display=()
if [[ -z "${DISPLAY:-}" ]]; then
    display=(xvfb-run -a -s "-screen 0 1440x1440x24")
fi
echo "WindowBench ..." >&2
"${display[@]}" "$bench/WindowBench" >"$results/WindowBench.txt" 2>&1 || true
echo "WindowBench on two cores ..." >&2
taskset -c 0,1 "${display[@]}" "$bench/WindowBench" >"$results/WindowBench2.txt" 2>&1 || true

python3 - "$results" <<'PY'
import json, pathlib, re, sys

results = pathlib.Path(sys.argv[1])
rows = []  # (figure, goal, measured, met)

def judge(value, goal):
    m = re.match(r"\s*(<=|>=|<|>|=)?\s*([-+0-9.eE]+)", goal)
    if not m:
        return "?"
    op, limit = m.group(1) or "=", float(m.group(2))
    ok = {"<=": value <= limit, ">=": value >= limit, "<": value < limit,
          ">": value > limit, "=": value == limit}[op]
    return "yes" if ok else "NO"

# Google Benchmark: time per iteration, with goals for the figures that have one.
gb_goals = {"BM_ActiveTriggers/1600": ("<= 50 us", 50.0)}
gb = json.loads((results / "FrameBench.json").read_text())
for b in gb["benchmarks"]:
    name = b["name"]
    if b.get("run_type") == "aggregate":
        continue
    unit = b.get("time_unit", "ns")
    time = b["real_time"]
    extra = ""
    if "allocs_per_frame" in b:
        extra = f", {b['allocs_per_frame']:.3g} allocs/frame"
    goal = gb_goals.get(name)
    rows.append((f"FrameBench {name}", goal[0] if goal else "-",
                 f"{time:.3g} {unit}{extra}", judge(time, goal[0]) if goal else ""))

# Plain benchmarks: every "name: value ... (target goal)" line.
# A word may stand before the value ("draws: median 12 ... (target <= 15)").
line_re = re.compile(r"^(?P<name>[^:]+):\s*(?:[a-z]+\s+)?"
                     r"(?P<value>[-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)"
                     r"\s*(?P<unit>[a-zA-Zµ%]*)(?P<rest>.*)\(target (?P<goal>[^)]*)\)\s*$")
for bench in ["RaceFrameBench", "CampaignBench", "StartBench", "ReportBench",
              "SteadyAllocationBench", "WindowBench", "WindowBench2"]:
    path = results / f"{bench}.txt"
    if not path.exists():
        rows.append((bench, "-", "not run", "NO"))
        continue
    found = False
    for line in path.read_text(errors="replace").splitlines():
        m = line_re.match(line.strip())
        if not m:
            continue
        found = True
        value = float(m.group("value"))
        unit = m.group("unit")
        rows.append((f"{bench} {m.group('name').strip()}", m.group("goal").strip(),
                     f"{m.group('value')} {unit}".strip(), judge(value, m.group("goal"))))
    if not found:
        rows.append((bench, "-", "no figures (see build/bench-results/%s.txt)" % bench, "NO"))

widths = [max(len(r[i]) for r in rows + [("figure", "goal", "measured", "met")])
          for i in range(4)]
def show(r):
    print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
show(("figure", "goal", "measured", "met"))
show(tuple("-" * w for w in widths))
for r in rows:
    show(r)
PY
