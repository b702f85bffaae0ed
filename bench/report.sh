#!/usr/bin/env bash
# Prints every budget of bench/budgets.tsv beside what the benchmarks measured.
#   bench/report.sh RESULTS_DIR [BUDGETS_FILE]
set -uo pipefail
results=$1
budgets=${2:-$(dirname "$0")/budgets.tsv}
printf '\n%-52s %14s %14s  %s\n' "figure" "measured" "target" "verdict"
printf '%-52s %14s %14s  %s\n' "------" "--------" "------" "-------"
held=0 missed=0 absent=0
while IFS=$'\t' read -r figure file bench field op target unit; do
  [[ -z "$figure" || "$figure" == \#* ]] && continue
  value=""
  if [ -f "$results/$file" ]; then
    value=$(jq -r --arg b "$bench" --arg f "$field" \
      '[.benchmarks[] | select(.name == $b) | .[$f]] | map(select(. != null)) | first // empty' "$results/$file" 2>/dev/null)
  fi
  if [ -z "$value" ]; then
    printf '%-52s %14s %14s  %s\n' "$figure" "-" "$op $target $unit" "not measured"
    absent=$((absent + 1))
    continue
  fi
  if [[ "$op" == info ]]; then
    printf '%-52s %14s %14s  %s\n' "$figure" "$(printf '%.2f %s' "$value" "$unit")" "-" "for reference"
    continue
  fi
  verdict=$(awk -v v="$value" -v t="$target" -v op="$op" 'BEGIN {
    ok = (op == "<=") ? (v <= t) : (v >= t)
    if (ok) { print "holds"; exit }
    by = (op == "<=") ? (v / t - 1) * 100 : (1 - v / t) * 100
    printf "MISSED by %.0f%%", by }')
  [[ "$verdict" == holds ]] && held=$((held + 1)) || missed=$((missed + 1))
  printf '%-52s %14s %14s  %s\n' "$figure" "$(printf '%.2f %s' "$value" "$unit")" "$op $target $unit" "$verdict"
done <"$budgets"
printf '\n%d held, %d missed, %d not measured (load average: %s)\n' "$held" "$missed" "$absent" "$(cut -d' ' -f1-3 /proc/loadavg)"
