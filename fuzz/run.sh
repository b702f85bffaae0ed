#!/bin/sh
# Runs each fuzz target for SECONDS (all targets, or those named), one after the other.
# New inputs go to build/fuzz/corpus/<target> (the kept seeds in fuzz/corpus/<target> and the
# regression cases in fuzz/regressions/<target> are read, never written); an input that
# crashes, leaks, hangs or breaks an expectation is saved in build/fuzz/artifacts/<target>/.
# Fix the fault, then keep that input in fuzz/regressions/<target>/ so `make test` replays it.
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
set -u
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || set -- $(cd "$build" && ls fuzz_* | sed 's/^fuzz_//')
status=0
for t in "$@"; do
  exe="$build/fuzz_$t"
  [ -x "$exe" ] || { echo "no fuzz target $t"; status=1; continue; }
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t" "$here/corpus/$t" "$here/regressions/$t"
  echo "== fuzz_$t for ${seconds} s"
  # -timeout: an input taking longer is a hang; -rss_limit_mb: a parser must not balloon.
  if ! env -u DISPLAY SDL_VIDEODRIVER=offscreen "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" \
      "$build/corpus/$t" "$here/corpus/$t" "$here/regressions/$t" >"$build/fuzz_$t.log" 2>&1; then
    echo "fuzz_$t FAILED (see $build/fuzz_$t.log and $build/artifacts/$t/)"
    tail -40 "$build/fuzz_$t.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units|^Done|cov:' "$build/fuzz_$t.log" | tail -2
  fi
done
exit $status
