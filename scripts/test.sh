#!/usr/bin/env bash
# The whole test suite: installs what is missing, checks the formatting, builds with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test through CTest, then
# runs the code that works on several threads again under ThreadSanitizer, then the
# browser build and its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run -Werror
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Fuzz the settings loader and the progress record parsing for a bounded time.
tests/fuzz/run.sh

# The window tests need a display: without one, a virtual X server serves the runs.
display=()
if [ -z "${DISPLAY:-}" ]; then
    display=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi
"${display[@]}" ctest --preset asan -j "$(nproc)"

# A small sweep through GNU parallel: the designed game and a tuning, two profiles, each
# report in four shares and merged, the same files as the report played in one run.
sweep=$(mktemp -d)
build/asan/crystalroad --tuning-defaults "$sweep/defaults.json"
scripts/sweep.sh --exe build/asan/crystalroad --designed --tunings "$sweep/defaults.json" \
    --profiles "casual novice" --runs 6 --races 1 --shards 4 --jobs 4 --check "$sweep/out"
rm -rf "$sweep"

# The audio thread, the URL opener's reaper, the main-thread queue and the pictures
# painted on demand, under ThreadSanitizer.
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$(nproc)"
export TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/tests/tsan.supp"
"${display[@]}" ctest --preset tsan
tests/web/run.sh
