#!/bin/sh
# Which lines of each parser the fuzz inputs reach: builds the targets with clang's source
# coverage (no sanitizers) in build/fuzz-cov, runs each once over its kept seeds and regression
# cases and over what the last `make fuzz` found (build/fuzz/corpus/<target>), and prints the
# line and branch coverage of the game's own source files it links (not stb, SQLite, the
# standard library or the target itself).
#   fuzz/coverage.sh [TARGET...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$root/build/fuzz-cov
cmake -S "$here" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DEMPINA_FUZZ_COVERAGE=ON >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" >/dev/null
[ $# -gt 0 ] || set -- $(cd "$build" && ls fuzz_* | sed 's/^fuzz_//')
for t in "$@"; do
  exe=$build/fuzz_$t
  rm -f "$build/$t".profraw
  dirs=""
  for d in "$here/corpus/$t" "$here/regressions/$t" "$root/build/fuzz/corpus/$t"; do
    [ -d "$d" ] && dirs="$dirs $d"
  done
  # -runs=0: every input once, nothing new tried.
  # shellcheck disable=SC2086
  LLVM_PROFILE_FILE="$build/$t.profraw" env -u DISPLAY SDL_VIDEODRIVER=offscreen "$exe" -runs=0 $dirs >"$build/$t.log" 2>&1
  llvm-profdata merge -sparse "$build/$t.profraw" -o "$build/$t.profdata"
  inputs=$(grep -m1 -o 'INITED.*corp: [0-9]*' "$build/$t.log" | sed 's/.*corp: //')
  echo "== fuzz_$t over $inputs inputs"
  llvm-cov report "$exe" -instr-profile="$build/$t.profdata" -ignore-filename-regex='^/usr/' |
    awk '$1 ~ /(^|\/)src\/.*\.cpp$/ && NF >= 13 { printf "  %-48s lines %6s of %5s  branches %6s of %5s\n", $1, $10, $8, $13, $11 }'
done
