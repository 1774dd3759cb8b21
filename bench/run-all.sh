#!/usr/bin/env bash
# Runs every benchmark program and every peer-comparison script, one after the other, then
# prints one Markdown table of every comparison they made (their RATIO lines, see
# bench/PeerRatio.h): our time, the peer's, and ours divided by theirs (below 1.0 we are
# faster). GLIM_BENCH_TABLE=<file> also writes the table to that file.
set -euo pipefail
build="${1:?build folder}"
here="$(cd "$(dirname "$0")" && pwd)"
log="$(mktemp "${TMPDIR:-/tmp}/glim-bench.XXXXXX")"
trap 'rm -f "$log"' EXIT
for program in "$build"/bench/*; do
  [ -x "$program" ] && [ -f "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" | tee -a "$log" || echo "!! $(basename "$program") failed"
done
for script in "$here"/*/compare.sh; do
  [ -x "$script" ] || continue
  echo "== $(basename "$(dirname "$script")") against peer tools"
  "$script" "$build" | tee -a "$log" || echo "!! $(basename "$(dirname "$script")") comparison failed"
done

table() {
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores ($(uname -m)); each row timed as bench/README.md's method section says for it."
  echo
  echo "| work | ours ms | peer | peer ms | ours/peer | note |"
  echo "|---|---:|---|---:|---:|---|"
  grep -ao 'RATIO|.*' "$log" | awk -F'|' '{ printf "| %s | %s | %s | %s | %sx | %s |\n", $2, $3, $4, $5, $6, $7 }'
}
echo
table | tee "${GLIM_BENCH_TABLE:-/dev/null}"
