#!/usr/bin/env bash
# Launch and scene-switch times of the real game, as a player sees them:
#   launch      exec of the binary -> the first frame of the loading scene on screen (target 0.2 s)
#   ride        the map screen's ride button pressed -> the first frame of "CenaCITY" on screen (0.7 s)
#   async load  the longest frame while the menu loads behind the loading screen (50 ms)
# It walks the menus with scripted fingers in a 1280 x 720 window under Xvfb (the offscreen
# driver when Xvfb is missing), on two cores as the weak-phone budget asks, RUNS times, and
# prints the median and the worst run. Usage: bench/launch/launch.sh [path/to/empina] [runs]
set -euo pipefail
EXE=${1:-build/release/empina}
RUNS=${2:-5}
[ -x "$EXE" ] || { echo "no game binary at $EXE (make build first)"; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Taps of the walk (unscaled game time, fractions of the window from its top left).
cat > "$WORK/walk.jsonl" <<'WALK'
{"t": 1.3, "finger": 1, "phase": "down", "x": 0.656, "y": 0.639}
{"t": 1.35, "finger": 1, "phase": "up", "x": 0.656, "y": 0.639}
{"t": 3.0, "finger": 1, "phase": "down", "x": 0.5, "y": 0.694}
{"t": 3.05, "finger": 1, "phase": "up", "x": 0.5, "y": 0.694}
{"t": 3.5, "finger": 1, "phase": "down", "x": 0.5, "y": 0.389}
{"t": 3.55, "finger": 1, "phase": "up", "x": 0.5, "y": 0.389}
{"t": 5.2, "finger": 1, "phase": "down", "x": 0.5, "y": 0.741}
{"t": 5.25, "finger": 1, "phase": "up", "x": 0.5, "y": 0.741}
WALK
RIDE_TAP=5.25  # the ride button acts on the finger's release

run() {
  local i=$1 csv="$WORK/frames$1.csv"
  rm -rf "$WORK/data"
  local start
  start=$(date +%s.%N)
  if command -v xvfb-run >/dev/null; then
    env ALSOFT_DRIVERS=null taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" \
      "$EXE" --seconds 7 --input "$WORK/walk.jsonl" --frame-times "$csv" --data-dir "$WORK/data" --log-level warn
  else
    env -u DISPLAY SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null taskset -c 0,1 \
      "$EXE" --seconds 7 --input "$WORK/walk.jsonl" --frame-times "$csv" --data-dir "$WORK/data" --log-level warn
  fi
  # xvfb-run starts an X server before the game: its start-up is not the game's, so the launch
  # figure is taken from a second, offscreen exec of the binary alone.
  local launchCsv="$WORK/launch$1.csv"
  start=$(date +%s.%N)
  env -u DISPLAY SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null taskset -c 0,1 \
    "$EXE" --frames 2 --frame-times "$launchCsv" --data-dir "$WORK/data2" --log-level warn
  awk -F, -v start="$start" -v tap="$RIDE_TAP" -v lcsv="$launchCsv" '
    BEGIN { while ((getline line < lcsv) > 0) { split(line, f, ","); if (f[1] == 1) launch = f[4] - start } }
    NR == 1 { next }
    $2 == "mapas" { lastMapas = $4; if ($3 - 0.02 < tap - 1e-6) pressed = $4 }
    $2 == "CenaCITY" && !ride { ride = $4 - pressed }
    # The menu loads in the background from 1 s after the consent answer to its first frames.
    ($2 == "Loading" && $3 > 2.3) || ($2 == "Menu" && menuFrames++ < 3) { if ($5 > asyncMax) asyncMax = $5 }
    # The menu settled (from its 10th frame on): what its frames cost with no load running.
    $2 == "Menu" && ++menuSeen > 10 { settled[++n] = $5 }
    END {
      # p95 of the settled menu frames, by insertion sort (mawk has no asort).
      for (i = 2; i <= n; i++) { v = settled[i]; for (j = i - 1; j >= 1 && settled[j] > v; j--) settled[j + 1] = settled[j]; settled[j + 1] = v }
      printf "%.4f %.4f %.2f %.2f\n", launch, ride, asyncMax, n ? settled[int(n * 0.95)] : 0
    }' "$csv"
}

results=()
for i in $(seq 1 "$RUNS"); do results+=("$(run "$i")"); done
# The median and the worst run of one column of the results.
column() { printf '%s\n' "${results[@]}" | cut -d' ' -f"$1" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[NR] }'; }
read -r lm lw <<< "$(column 1)"
read -r rm rw <<< "$(column 2)"
read -r am aw <<< "$(column 3)"
read -r sm sw <<< "$(column 4)"
printf 'launch to the first frame of the loading screen: median %.3f s, worst %.3f s (target 0.2 s)\n' "$lm" "$lw"
printf 'ride button to the first frame of the riding scene: median %.3f s, worst %.3f s (target 0.7 s)\n' "$rm" "$rw"
printf 'longest frame while the menu loads: median %.1f ms, worst %.1f ms (target 50 ms)\n' "$am" "$aw"
printf '  beside the settled menu'"'"'s own 95th-percentile frame: median %.1f ms, worst %.1f ms\n' "$sm" "$sw"
printf '%d runs on cores 0-1, load average %s\n' "$RUNS" "$(cut -d' ' -f1-3 /proc/loadavg)"
