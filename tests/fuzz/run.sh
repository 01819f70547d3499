#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own folder and runs each one for a bounded
# time on a fresh copy of its seed corpus. Fails when any target finds a crash.
#   CR_FUZZ_SECONDS   time per target (default 20)
#   CR_FUZZ_BUILD_DIR build folder (default build/fuzz)
#   CR_FUZZ_JOBS      parallel compile jobs (default 4)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${CR_FUZZ_BUILD_DIR:-$root/build/fuzz}"
seconds="${CR_FUZZ_SECONDS:-20}"
targets=(SettingsLoaderFuzz ProgressRecordFuzz)

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${CR_FUZZ_JOBS:-4}" --target "${targets[@]}"

failed=0
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    artifacts="$build/artifacts/$target"
    rm -rf "$corpus"
    mkdir -p "$corpus" "$artifacts"
    cp "$here/corpus/$target/"* "$corpus/"
    dict=()
    if [[ -f "$here/$target.dict" ]]; then
        dict=("-dict=$here/$target.dict")
    fi
    log="$build/$target.log"
    status=0
    "$build/$target" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1 || status=$?
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    if [[ $status -eq 0 ]]; then
        echo "$target: ${runs:-?} executions in ${seconds}s, no crash"
    else
        echo "$target: FAILED (exit $status) after ${runs:-?} executions; log $log" >&2
        grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)|artifact" "$log" >&2 || true
        failed=1
    fi
done
exit "$failed"
