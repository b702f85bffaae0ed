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
# One line of figures from a finished run's log: executions, coverage (edges, then features) at
# the start and at the end, the corpus it kept and its peak resident memory.
summary() {
  awk -v t="$1" '
    /INITED/ { for (i = 1; i < NF; i++) { if ($i == "cov:") c0 = $(i + 1); if ($i == "ft:") f0 = $(i + 1) } }
    /^#[0-9]+/ { for (i = 1; i < NF; i++) { if ($i == "cov:") c1 = $(i + 1); if ($i == "ft:") f1 = $(i + 1); if ($i == "corp:") corp = $(i + 1) } }
    /^stat::number_of_executed_units:/ { runs = $2 }
    /^stat::peak_rss_mb:/ { rss = $2 }
    END { split(corp, k, "/"); printf "fuzz_%s: %s executions, cov %s -> %s, ft %s -> %s, corpus %s inputs (%s), peak rss %s MB\n", t, runs, c0, c1, f0, f1, k[1], k[2], rss }
  ' "$2"
}
for t in "$@"; do
  exe="$build/fuzz_$t"
  [ -x "$exe" ] || { echo "no fuzz target $t"; status=1; continue; }
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t" "$here/corpus/$t" "$here/regressions/$t"
  dict=""
  [ -f "$here/$t.dict" ] && dict="-dict=$here/$t.dict"
  echo "== fuzz_$t for ${seconds} s"
  # -timeout: an input taking longer is a hang; -rss_limit_mb: a parser must not balloon;
  # -malloc_limit_mb: nor ask for much at once (inputs are capped at 1 MB, a picture's pixels at
  # 4 MB, so 64 MB in one allocation means a size read from the input went unchecked).
  if ! env -u DISPLAY SDL_VIDEODRIVER=offscreen "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -malloc_limit_mb=64 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" $dict \
      "$build/corpus/$t" "$here/corpus/$t" "$here/regressions/$t" >"$build/fuzz_$t.log" 2>&1; then
    echo "fuzz_$t FAILED (see $build/fuzz_$t.log and $build/artifacts/$t/)"
    tail -40 "$build/fuzz_$t.log"
    status=1
  else
    summary "$t" "$build/fuzz_$t.log"
  fi
done
exit $status
