#!/usr/bin/env bash
# The installed game's size as `make install` lays it out (stripped executable, data, desktop
# entry, icon), installed into a scratch folder.
#   bench/install_size.sh BUILD_DIR RESULTS_DIR
# Writes RESULTS_DIR/install_size.json: size_mb, and files.
set -euo pipefail
build=$1 out=$2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR="$work" cmake --install "$build" --prefix /usr --strip >/dev/null
bytes=$(find "$work" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
files=$(find "$work" -type f | wc -l)
jq -n --argjson bytes "$bytes" --argjson files "$files" \
  '{benchmarks: [{name: "install", size_mb: (($bytes / 1048576 * 100 | round) / 100), files: $files}]}' >"$out/install_size.json"
jq -r '.benchmarks[0] | "installed size: \(.size_mb) MB in \(.files) files"' "$out/install_size.json"
