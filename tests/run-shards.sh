#!/usr/bin/env bash
# Runs a Google Test binary as N shards at once (usage: run-shards.sh N BINARY [ARGS...]); prints
# each shard's output after it ends and fails when any shard fails.
set -uo pipefail
shards=$1
shift
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for ((i = 0; i < shards; i++)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i "$@" > "$logs/$i.log" 2>&1 &
    pids+=($!)
done
status=0
for ((i = 0; i < shards; i++)); do
    if ! wait "${pids[$i]}"; then
        status=1
    fi
    echo "== shard $((i + 1)) of $shards"
    cat "$logs/$i.log"
done
exit $status
