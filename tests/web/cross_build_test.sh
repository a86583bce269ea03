#!/usr/bin/env bash
# Plays the same runs with the native simulator and with the one built for Node, and fails
# unless every summary agrees byte for byte: autopilot runs of several seeds, lengths and frame
# times, daily runs (one that flies on the rocket pack), and a recording checked with --verify.
# Usage: cross_build_test.sh NATIVE_BINARY NODE_SCRIPT
set -euo pipefail
native="$1"
node_js="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf '0 daily 2026-12-25\n' >"$work/daily-2026-12-25.txt"
printf '0 daily 1969-07-20\n' >"$work/daily-1969-07-20.txt"
# Drawn to the left lane every two seconds, the autopilot takes this day's rocket pack and flies.
{
    echo "0 daily 2026-12-24"
    for i in $(seq 1 149); do echo "$((i * 2)) swipe left"; done
} >"$work/daily-flight.txt"
runs=(
    "--scene Game_Scene --autoplay --seed 1 --frames 3600"
    "--scene Game_Scene --autoplay --seed 7 --frames 7200 --dt 0.0333333"
    "--scene Game_Scene --autoplay --seed 12345678901 --frames 5400 --dt 0.0083333"
    "--scene Game_Scene --autoplay --frames 10800 --input $work/daily-2026-12-25.txt"
    "--scene Game_Scene --autoplay --frames 3600 --input $work/daily-1969-07-20.txt"
    "--scene Game_Scene --autoplay --frames 18000 --input $work/daily-flight.txt"
    "--scene TestTrack_Scene --frames 600"
)

play() {  # play WHICH ARGS...: one headless run in a fresh data folder
    local which="$1" dir
    shift
    dir="$(mktemp -d -p "$work")"
    if [ "$which" = native ]; then
        "$native" "$@" --data-dir "$dir" --clock 2026-12-25T09:00:00
    else
        node "$node_js" "$@" --data-dir "$dir" --clock 2026-12-25T09:00:00
    fi
}

failed=0
compare() {  # compare NAME NATIVE_OUTPUT NODE_OUTPUT
    if [ "$2" != "$3" ]; then
        echo "cross-build: $1 differs"
        echo "  native: $2"
        echo "  node:   $3"
        failed=1
    fi
}

for r in "${runs[@]}"; do
    # shellcheck disable=SC2086
    native_summary="$(play native --headless $r)"
    # shellcheck disable=SC2086
    compare "--headless $r" "$native_summary" "$(play node --headless $r)"
    if [[ "$r" == *daily-flight* && "$native_summary" != *'"CheckRockets":1'* ]]; then
        echo "cross-build: the flight run took no rocket pack: $native_summary"
        failed=1
    fi
done

# A recording made natively replays to the same result under Node.
play native --headless --scene Game_Scene --autoplay --frames 7200 --input "$work/daily-2026-12-25.txt" \
    --record "$work/daily.rec" >/dev/null
compare "--verify" "$("$native" --verify "$work/daily.rec")" "$(node "$node_js" --verify "$work/daily.rec")"

[ "$failed" = 0 ] && echo "cross-build: ${#runs[@]} runs and a recording agree natively and under Node"
exit "$failed"
