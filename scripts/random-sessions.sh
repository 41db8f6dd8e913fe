#!/usr/bin/env bash
# Runs the random sessions of seeds FIRST to LAST, STEPS steps each, in JOBS processes side by
# side, each over a run of consecutive seeds. Prints every process's lines once it ends (a line
# per seed held, and the report of every seed that failed), then the total; exits 1 when any seed
# failed. Every process it starts is ended by its pid, also when the script is interrupted.
set -u

if [ $# -ne 5 ]; then
    echo "usage: $0 PROGRAM FIRST LAST STEPS JOBS" >&2
    exit 64
fi
program=$1 first=$2 last=$3 steps=$4 jobs=$5
count=$((last - first + 1))
if [ "$count" -lt 1 ] || [ "$jobs" -lt 1 ]; then
    echo "$0: no seeds between $first and $last, or no jobs" >&2
    exit 64
fi
[ "$jobs" -gt "$count" ] && jobs=$count

out=$(mktemp -d)
pids=()
finish() {
    # The sessions run the system in their own process, where a SIGTERM asks it to quit through
    # a run loop that a session stuck in a step never turns: they are killed outright.
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
    rm -rf "$out"
}
trap finish EXIT
trap 'exit 130' INT TERM

share=$(((count + jobs - 1) / jobs))
for ((from = first; from <= last; from += share)); do
    to=$((from + share - 1))
    [ "$to" -gt "$last" ] && to=$last
    "$program" "$from" "$to" "$steps" >"$out/$from.txt" 2>&1 &
    pids+=($!)
done

for pid in "${pids[@]}"; do wait "$pid"; done
pids=()
for ((from = first; from <= last; from += share)); do
    grep -v '^[0-9]* of [0-9]* seeds failed$' "$out/$from.txt"
done
failed=$(cat "$out"/*.txt | grep -c '^FAILED seed ')
echo "$failed of $count seeds failed"
[ "$failed" -eq 0 ]
