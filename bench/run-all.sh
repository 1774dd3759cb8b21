#!/usr/bin/env bash
# Runs every benchmark program and every peer-comparison script, one after the other.
set -euo pipefail
build="${1:?build folder}"
here="$(cd "$(dirname "$0")" && pwd)"
for program in "$build"/bench/*; do
  [ -x "$program" ] && [ -f "$program" ] || continue
  echo "== $(basename "$program")"
  "$program"
done
for script in "$here"/*/compare.sh; do
  [ -x "$script" ] || continue
  echo "== $(basename "$(dirname "$script")") against peer tools"
  "$script" "$build"
done
