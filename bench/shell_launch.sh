#!/usr/bin/env bash
# Launch and scene-switch times of the real game, as a player sees them:
#   first_frame_ms  exec of the binary -> the first frame of the loading scene on screen
#   ride_ms         the map screen's ride button released -> the first frame of "CenaCITY" on screen
#   load_frame_ms   the longest frame while the menu loads behind the loading screen (from the
#                   load's start to the menu's third frame)
#   menu_p95_ms     for comparison, the settled menu's own 95th-percentile frame
#   first_frame_cold_ms        exec -> the loading scene's first frame with an empty Mesa shader
#                              cache (a first launch: every shader is compiled)
#   pista_first_frame_cold_ms  the same for `--scene PistaTeste`, whose first frame is the ride
#   floor_first_frame_ms       exec -> the first frame of a bare SDL2 program that only makes a
#                              window and a GL context, clears and swaps (empina_launch_floor,
#                              beside the game): what this machine costs any such game
#   first_frame_over_floor_ms  the game's first_frame_ms less the floor of the same round
#   pista_first_frame_ms       exec -> the first frame of `--scene PistaTeste` (a warm cache),
#   pista_first_frame_over_floor_ms  and that less the same round's floor
# It walks the menus with scripted fingers in a 1280x720 window under Xvfb, on two cores
# (taskset -c 0,1, or BENCH_CPUS), RUNS times, and writes the medians to RESULTS_DIR/shell_launch.json.
#   bench/shell_launch.sh EXE RESULTS_DIR [RUNS]
set -euo pipefail
exe=$1 out=$2 runs=${3:-5}
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb 141 190 shell_launch

# Taps of the walk, at unscaled game time (frames of 0.02 s), as fractions of the window.
cat >"$work/walk.jsonl" <<'WALK'
{"t": 1.3, "finger": 1, "phase": "down", "x": 0.656, "y": 0.639}
{"t": 1.35, "finger": 1, "phase": "up", "x": 0.656, "y": 0.639}
{"t": 3.0, "finger": 1, "phase": "down", "x": 0.5, "y": 0.694}
{"t": 3.05, "finger": 1, "phase": "up", "x": 0.5, "y": 0.694}
{"t": 3.5, "finger": 1, "phase": "down", "x": 0.5, "y": 0.389}
{"t": 3.55, "finger": 1, "phase": "up", "x": 0.5, "y": 0.389}
{"t": 5.2, "finger": 1, "phase": "down", "x": 0.5, "y": 0.741}
{"t": 5.25, "finger": 1, "phase": "up", "x": 0.5, "y": 0.741}
WALK

: >"$work/results.txt" && : >"$work/floor.txt"
floor_exe=$(dirname "$exe")/empina_launch_floor
# Exec -> the first frame of SCENE on screen, one frame and out (the shader cache as it is).
first_frame_of() {
  rm -rf "$work/data"
  local launch
  launch=$(date +%s.%N)
  DISPLAY=$display ALSOFT_DRIVERS=null LP_NUM_THREADS=2 taskset -c "${BENCH_CPUS:-0,1}" "$exe" --width 1280 --height 720 \
    --scene "$1" --frames 1 --data-dir "$work/data" --frame-times "$work/frames.csv" --log-level warn >"$work/log.txt" 2>&1 ||
    { echo "shell_launch: the game failed ($1)" >&2; cat "$work/log.txt" >&2; exit 1; }
  awk -F, -v launch="$launch" 'NR == 2 { printf "%.1f", ($2 - launch) * 1000 }' "$work/frames.csv"
}
# The test track's shaders into the cache, so its timed launches are warm ones.
[ -x "$floor_exe" ] && first_frame_of PistaTeste >/dev/null
for i in $(seq 1 "$runs"); do
  rm -rf "$work/data"
  launch=$(date +%s.%N)
  DISPLAY=$display ALSOFT_DRIVERS=null LP_NUM_THREADS=2 taskset -c "${BENCH_CPUS:-0,1}" "$exe" --width 1280 --height 720 \
    --seconds 6.5 --input "$work/walk.jsonl" --data-dir "$work/data" --frame-times "$work/frames.csv" \
    --log-level warn >"$work/log.txt" 2>&1 || { echo "shell_launch: the game failed" >&2; cat "$work/log.txt" >&2; exit 1; }
  # Frame n starts at unscaled time (n - 1) x 0.02 s; the release at 5.25 s acts in the first
  # frame starting at or after it, so the press reaches the player at the swap before that one.
  awk -F, -v launch="$launch" '
    NR == 1 { next }
    NR == 2 { first = ($2 - launch) * 1000 }
    $5 == "mapas" && ($1 - 1) * 0.02 < 5.25 - 1e-6 { pressed = $2 }
    $5 == "CenaCITY" && !ride { ride = ($2 - pressed) * 1000 }
    ($5 == "Loading" && ($1 - 1) * 0.02 > 2.3) || ($5 == "Menu" && menuFrames++ < 3) { if ($4 > load) load = $4 }
    $5 == "Menu" && ++menuSeen > 10 { settled[++n] = $4 }
    END {
      for (i = 2; i <= n; i++) { v = settled[i]; for (j = i - 1; j >= 1 && settled[j] > v; j--) settled[j + 1] = settled[j]; settled[j + 1] = v }
      printf "%.1f %.1f %.1f %.1f\n", first, ride, load, n ? settled[int(n * 0.95)] : 0
    }' "$work/frames.csv" >>"$work/results.txt"
  if [ -x "$floor_exe" ]; then
    pista=$(first_frame_of PistaTeste)
    launch=$(date +%s.%N)
    shown=$(DISPLAY=$display LP_NUM_THREADS=2 taskset -c "${BENCH_CPUS:-0,1}" "$floor_exe") ||
      { echo "shell_launch: the floor program failed" >&2; exit 1; }
    game=$(tail -1 "$work/results.txt" | cut -d' ' -f1)
    awk -v shown="$shown" -v launch="$launch" -v game="$game" -v pista="$pista" \
      'BEGIN { floor = (shown - launch) * 1000; printf "%.1f %.1f %.1f %.1f\n", floor, game - floor, pista, pista - floor }' \
      >>"$work/floor.txt"
  fi
done
# First launches: an empty shader cache each time, so the driver compiles every shader the first
# frame draws.
: >"$work/cold.txt"
for i in $(seq 1 "$runs"); do
  row=""
  for scene in Loading PistaTeste; do
    rm -rf "$work/data" "$work/cache" && mkdir -p "$work/cache"
    launch=$(date +%s.%N)
    MESA_SHADER_CACHE_DIR=$work/cache DISPLAY=$display ALSOFT_DRIVERS=null LP_NUM_THREADS=2 \
      taskset -c "${BENCH_CPUS:-0,1}" "$exe" --width 1280 --height 720 --scene "$scene" --frames 1 \
      --data-dir "$work/data" --frame-times "$work/frames.csv" --log-level warn >"$work/log.txt" 2>&1 ||
      { echo "shell_launch: the game failed (cold $scene)" >&2; cat "$work/log.txt" >&2; exit 1; }
    row="$row $(awk -F, -v launch="$launch" 'NR == 2 { printf "%.1f", ($2 - launch) * 1000 }' "$work/frames.csv")"
  done
  echo "${row# }" >>"$work/cold.txt"
done
median() { cut -d' ' -f"$1" "${2:-$work/results.txt}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
worst() { cut -d' ' -f"$1" "$work/results.txt" | sort -g | tail -1; }
floorField=null overField=null
pistaField=null pistaOverField=null
if [ -s "$work/floor.txt" ]; then
  floorField=$(median 1 "$work/floor.txt") overField=$(median 2 "$work/floor.txt")
  pistaField=$(median 3 "$work/floor.txt") pistaOverField=$(median 4 "$work/floor.txt")
fi
jq -n --argjson first "$(median 1)" --argjson ride "$(median 2)" --argjson load "$(median 3)" \
  --argjson menu "$(median 4)" --argjson cold "$(median 1 "$work/cold.txt")" \
  --argjson pistaCold "$(median 2 "$work/cold.txt")" --argjson floor "$floorField" --argjson over "$overField" \
  --argjson pista "$pistaField" --argjson pistaOver "$pistaOverField" --argjson runs "$runs" --arg loadavg "$(cut -d' ' -f1-3 /proc/loadavg)" \
  '{benchmarks: [{name: "shell_launch", first_frame_ms: $first, ride_ms: $ride, load_frame_ms: $load,
                  menu_p95_ms: $menu, first_frame_cold_ms: $cold, pista_first_frame_cold_ms: $pistaCold,
                  floor_first_frame_ms: $floor, first_frame_over_floor_ms: $over,
                  pista_first_frame_ms: $pista, pista_first_frame_over_floor_ms: $pistaOver, runs: $runs, load_average: $loadavg}]}' >"$out/shell_launch.json"
echo "shell_launch: launch to first frame $(median 1) ms (worst $(worst 1)), ride button to riding $(median 2) ms" \
     "(worst $(worst 2)), longest frame while the menu loads $(median 3) ms (worst $(worst 3));" \
     "settled menu p95 $(median 4) ms; with an empty shader cache: launch to first frame $(median 1 "$work/cold.txt") ms," \
     "the test track's $(median 2 "$work/cold.txt") ms; a bare SDL window's first frame $floorField ms" \
     "(the game $overField ms above it);" \
     "the test track's first frame $pistaField ms ($pistaOverField ms above the floor); $runs runs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
