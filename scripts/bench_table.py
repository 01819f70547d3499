#!/usr/bin/env python3
"""The table scripts/bench.sh prints: one row per figure with its goal, what was measured
and whether the goal was met, from the runs' outputs in a results folder, and the
machine's load beside it.

Usage: bench_table.py RESULTS RUN[=LABEL] ...
Each run left RESULTS/<run>.txt (its output); FrameBench also RESULTS/FrameBench.json.
A plain benchmark adds a row by printing a line

    name: [words] value unit ... (target <= goal) ...

(the value is the first number after the colon) and an informational row (no goal) by
printing "(no target ...)" in place of the target. A line that names a target but gives
no value that way is a "NO" row too, so that no figure goes missing.
A run that could not be made prints "not run: why" as its only line.
"""
import json
import os
import pathlib
import re
import sys

NUMBER = r"[-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?"
# Words may stand before the value ("draws: median 12 ... (target <= 15)").
FIGURE = re.compile(r"^(?P<name>[^:]+):\s*(?:[a-z]+\s+)*(?P<value>" + NUMBER + r")"
                    r"\s*(?P<unit>[a-zA-Zµ%/]*)(?P<rest>.*?)"
                    r"\((?:target (?P<goal>[^)]*)|(?P<info>no target)[^)]*)\)")
NOT_RUN = re.compile(r"^not run: (?P<why>.*)$")

# Google Benchmark figures with a goal, by benchmark name.
GOOGLE_GOALS = {"BM_ActiveTriggers/1600/iterations:4780/manual_time": "<= 30 us"}


def judge(value, goal):
    """"yes" when value meets a goal such as "<= 1.1" or "0", "NO" when not, "?" when the
    goal cannot be read."""
    m = re.match(r"\s*(<=|>=|<|>|=)?\s*(" + NUMBER + ")", goal)
    if not m:
        return "?"
    op, limit = m.group(1) or "=", float(m.group(2))
    ok = {"<=": value <= limit, ">=": value >= limit, "<": value < limit,
          ">": value > limit, "=": value == limit}[op]
    return "yes" if ok else "NO"


def figure_rows(label, text):
    """The rows of one plain benchmark's output; one "NO" row when it has none."""
    rows = []
    for line in text.splitlines():
        line = line.strip()
        not_run = NOT_RUN.match(line)
        if not_run:
            return [(label, "-", "not run: " + not_run.group("why"), "NO")]
        m = FIGURE.match(line)
        if not m:
            if "(target " in line:
                rows.append((f"{label} {line.partition(':')[0]}", "-", "no value read", "NO"))
            continue
        measured = f"{m.group('value')} {m.group('unit')}".strip()
        name = f"{label} {m.group('name').strip()}"
        if m.group("info"):
            rows.append((name, "-", measured, ""))
            continue
        goal = m.group("goal").strip()
        rows.append((name, goal, measured, judge(float(m.group("value")), goal)))
    if not rows:
        rows.append((label, "-", "no figures", "NO"))
    return rows


def google_rows(label, text):
    """The rows of a Google Benchmark JSON report: time per iteration, allocations per frame
    where counted, the goal where one is set."""
    rows = []
    for b in json.loads(text)["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        name, unit, time = b["name"], b.get("time_unit", "ns"), b["real_time"]
        extra = f", {b['allocs_per_frame']:.3g} allocs/frame" if "allocs_per_frame" in b else ""
        goal = GOOGLE_GOALS.get(name)
        rows.append((f"{label} {name}", goal or "-", f"{time:.3g} {unit}{extra}",
                     judge(time, goal) if goal else ""))
    return rows


def run_rows(results, run):
    """The rows of one run, given as "name" or "name=label"."""
    name, _, label = run.partition("=")
    label = label or name
    text_file = results / f"{name}.txt"
    json_file = results / f"{name}.json"
    if json_file.exists():
        try:
            return google_rows(label, json_file.read_text())
        except (ValueError, KeyError) as error:
            return [(label, "-", f"unreadable report ({error})", "NO")]
    if not text_file.exists():
        return [(label, "-", "not run", "NO")]
    rows = figure_rows(label, text_file.read_text(errors="replace"))
    if rows[-1][2] == "no figures":
        rows[-1] = (label, "-", f"no figures (see {text_file})", "NO")
    return rows


def table(rows):
    header = ("figure", "goal", "measured", "met")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(4)]
    lines = []
    for r in [header, tuple("-" * w for w in widths)] + rows:
        lines.append("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
    return "\n".join(lines)


def busy_cores(before, after):
    """How many cores' worth of time was busy between two copies of /proc/stat."""
    def totals(text):
        fields = [int(v) for v in text.splitlines()[0].split()[1:]]
        idle = fields[3] + (fields[4] if len(fields) > 4 else 0)  # idle and iowait
        return sum(fields[:8]), idle
    (total0, idle0), (total1, idle1) = totals(before), totals(after)
    cores = len([l for l in before.splitlines() if re.match(r"cpu[0-9]+ ", l)])
    elapsed = total1 - total0
    return cores * (elapsed - (idle1 - idle0)) / elapsed if elapsed > 0 else 0.0, cores


def load_lines(results):
    """The machine's load around the runs, from the copies bench.sh kept; none it lacks."""
    lines = []
    for when in ("before", "after"):
        f = results / f"load.{when}"
        if f.exists():
            lines.append(f"load average {when} the runs: {' '.join(f.read_text().split()[:3])}")
    stat = {w: results / f"stat.{w}" for w in ("idle0", "before", "after")}
    if stat["idle0"].exists() and stat["before"].exists():
        busy, cores = busy_cores(stat["idle0"].read_text(), stat["before"].read_text())
        lines.append(f"cores busy in the second before the runs: {busy:.1f} of {cores}")
    if stat["before"].exists() and stat["after"].exists():
        busy, cores = busy_cores(stat["before"].read_text(), stat["after"].read_text())
        lines.append(f"cores busy during the runs (theirs included): {busy:.1f} of {cores}")
    return lines


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    results = pathlib.Path(argv[1])
    rows = [row for run in argv[2:] for row in run_rows(results, run)]
    for line in load_lines(results):
        print(line)
    print(f"cores this run may use: {len(os.sched_getaffinity(0))} of {os.cpu_count()}")
    print(table(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
