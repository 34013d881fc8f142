#!/usr/bin/env bash
# The suites that drive the journal's writer thread, as `make tsan` built them with
# ThreadSanitizer: the journal, runs, automatic runs (full buffers saved mid-flight) and
# shutdown from the scenario suite in three shards, the slow disk, and the crashes (their child
# is built alike), all side by side. A race TSan reports fails the run.
#   scripts/tsan-test.sh [build/tsan]
set -uo pipefail
build=${1:-build/tsan}
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
scenarios='SafetyNet*:QuitWithUnsavedSamples*:*XPlaneQuits*:PluginAdmin*:RecordingRun*:WaitingSamples*:AutoRecord*'
shards=3
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

declare -A pids
for ((shard = 0; shard < shards; ++shard)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
        "$build/tests/scenario_tests" --gtest_filter="$scenarios" >"$logs/scenario-$shard" 2>&1 &
    pids[scenario-$shard]=$!
done
"$build/tests/slow_journal_tests" >"$logs/slow-disk" 2>&1 &
pids[slow-disk]=$!
"$build/tests/crash/crash_tests" >"$logs/crash" 2>&1 &
pids[crash]=$!

failed=0
for suite in $(printf '%s\n' "${!pids[@]}" | sort); do
    if wait "${pids[$suite]}"; then
        echo "tsan: $suite: $(grep -E '^\[==========\] .* ran' "$logs/$suite" | sed 's/^\[=*\] //')"
    else
        echo "tsan: $suite FAILED:"
        cat "$logs/$suite"
        failed=1
    fi
done
exit $failed
