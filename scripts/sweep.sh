#!/usr/bin/env bash
# A sweep of balancing reports: every configuration (the designed game and each tuning
# file) with every player profile, each report played in shares through GNU parallel and
# merged into OUT/<configuration>-<profile>.html (with .csv, -cars.csv and .json beside it);
# the parts stay in OUT/parts/. Shares run --jobs at a time, each on its share of the cores,
# so the machine is used whole and never oversubscribed. With --check each report is also
# played in one run and its four files compared with the merged ones.
#
# Usage: scripts/sweep.sh [--exe PATH] [--tunings "A.json B.json"] [--designed]
#            [--profiles "casual novice"] [--runs N] [--races N] [--seed N] [--shards N]
#            [--jobs N] [--check] OUT
set -euo pipefail
exe=build/release/crystalroad
tunings=()
designed=0
profiles=(casual)
runs=20
races=""
seed=1
shards=4
jobs=2
check=0
while [[ $# -gt 1 ]]; do
    case "$1" in
        --exe) exe=$2; shift 2 ;;
        --tunings) read -r -a tunings <<<"$2"; shift 2 ;;
        --designed) designed=1; shift ;;
        --profiles) read -r -a profiles <<<"$2"; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --races) races="--races $2"; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --shards) shards=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --check) check=1; shift ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
[[ $# -eq 1 ]] || { sed -n '/^# Usage/,/^set/p' "$0" | sed '$d' >&2; exit 2; }
out=$1
command -v parallel >/dev/null || { echo "GNU parallel is missing (Debian: apt-get install parallel)" >&2; exit 1; }
exe=$(realpath "$exe")
# The designed game is "designed"; a tuning file is named after its file.
configs=()
[[ ${#tunings[@]} -eq 0 || $designed -eq 1 ]] && configs+=(designed)
for t in "${tunings[@]}"; do configs+=("$(realpath "$t")"); done
name() { if [[ $1 == designed ]]; then echo designed; else basename "${1%.json}"; fi; }
tuning() { if [[ $1 != designed ]]; then echo "--tuning $1"; fi; }
cores=$(nproc)
workers=$(( cores / jobs > 0 ? cores / jobs : 1 ))
mkdir -p "$out/parts"

# One share: configuration, profile, shard number. ($races and the tuning split into words.)
# shellcheck disable=SC2317
share() {
    # shellcheck disable=SC2046,SC2086
    "$exe" --headless --report "$out/parts/$(name "$1")-$2.html" --autopilot="$2" \
        --runs "$runs" $races --seed "$seed" --shard "$3/$shards" --workers "$workers" \
        $(tuning "$1") >/dev/null
}
export -f share name tuning
export exe out runs races seed shards workers
parallel --halt now,fail=1 -j "$jobs" share '{1}' '{2}' '{3}' \
    ::: "${configs[@]}" ::: "${profiles[@]}" ::: $(seq 1 "$shards")

bad=0
for c in "${configs[@]}"; do
    for p in "${profiles[@]}"; do
        report="$out/$(name "$c")-$p"
        "$exe" --headless --merge "$out/parts/$(name "$c")-$p"-*-of-"$shards".part \
            --report "$report.html"
        [[ $check -eq 1 ]] || continue
        # shellcheck disable=SC2046,SC2086
        "$exe" --headless --report "$report-whole.html" --autopilot="$p" --runs "$runs" \
            $races --seed "$seed" $(tuning "$c") >/dev/null
        for f in .html .csv -cars.csv .json; do
            cmp -s "$report$f" "$report-whole$f" || { echo "DIFF $report$f" >&2; bad=1; }
        done
    done
done
[[ $check -eq 0 ]] || { [[ $bad -eq 0 ]] && echo "sweep: every merged report is the same as its single run"; }
exit $bad
