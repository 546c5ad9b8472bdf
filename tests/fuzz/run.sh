#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time on its seed corpus.
# Usage: tests/fuzz/run.sh [seconds per target, default 10]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-10}"
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work="$root/build/fuzz/work"
mkdir -p "$work"
for binary in "$root"/build/fuzz/bin/fuzz_*; do
  name="$(basename "$binary")"
  name="${name#fuzz_}"
  seeds="$root/tests/fuzz/corpus/$name"
  corpus="$work/$name"
  mkdir -p "$corpus"
  echo "fuzzing $name for ${seconds}s"
  args=("$corpus")
  [ -d "$seeds" ] && args+=("$seeds")
  "$binary" -max_total_time="$seconds" -rss_limit_mb=1024 -artifact_prefix="$work/$name-" "${args[@]}" 2>"$work/$name.log" || {
    tail -n 40 "$work/$name.log"
    echo "fuzz target $name failed; the input is in $work"
    exit 1
  }
done
