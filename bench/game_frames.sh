#!/usr/bin/env bash
# Times the real game the way a player sees it: a window on an X server (Xvfb), two cores
# (taskset -c 0,1), 1280x720, from the launcher's clock before exec to each buffer swap.
#   bench/game_frames.sh NAME EXE RESULTS_DIR -- GAME_ARGS...
# Writes RESULTS_DIR/NAME.json: first_frame_ms (exec to the first swap), p50_ms and p95_ms
# (swap to swap, after the first second of frames), max_ms (the worst of those), peak_rss_mb,
# frames; and prints them.
set -euo pipefail
name=$1 exe=$2 out=$3
shift 3
[ "${1:-}" = "--" ] && shift
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb 90 140 "$name"

launch=$(date +%s.%N)
DISPLAY=$display ALSOFT_DRIVERS=null LP_NUM_THREADS=2 taskset -c "${BENCH_CPUS:-0,1}" /usr/bin/time -v -o "$work/time.txt" \
  "$exe" --width 1280 --height 720 --uncapped --data-dir "$work/data" --frame-times "$work/frames.csv" "$@" \
  >"$work/log.txt" 2>&1 || { echo "$name: the game failed" >&2; cat "$work/log.txt" >&2; exit 1; }

rss_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
first=$(awk -F, -v launch="$launch" 'NR == 2 { printf "%.1f", ($2 - launch) * 1000 }' "$work/frames.csv")
awk -F, 'NR == 2 { t0 = $2 } NR > 1 && $2 - t0 >= 1.0 { print $3 }' "$work/frames.csv" | sort -n >"$work/sorted.txt"
frames=$(wc -l <"$work/sorted.txt")
pick() { awk -v q="$1" -v n="$frames" 'NR == int((n - 1) * q) + 1 { print; exit }' "$work/sorted.txt"; }
p50=$(pick 0.50)
p95=$(pick 0.95)
max=$(tail -n 1 "$work/sorted.txt")
jq -n --arg name "$name" --argjson first "${first:-0}" --argjson p50 "${p50:-0}" --argjson p95 "${p95:-0}" \
  --argjson rss "$rss_kb" --argjson frames "$frames" --argjson max "${max:-0}" \
  '{benchmarks: [{name: $name, first_frame_ms: $first, p50_ms: $p50, p95_ms: $p95, max_ms: $max,
                  peak_rss_mb: (($rss / 1024 * 10 | round) / 10), frames: $frames}]}' >"$out/$name.json"
jq -r '.benchmarks[0] | "\(.name): first frame \(.first_frame_ms) ms, frames p50 \(.p50_ms) ms, p95 \(.p95_ms) ms, worst \(.max_ms) ms, peak \(.peak_rss_mb) MB (\(.frames) frames)"' "$out/$name.json"
