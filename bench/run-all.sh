#!/usr/bin/env bash
# Every benchmark of the project in one go, each beside its peer: builds the default preset,
# then runs the in-process benchmarks and the whole-process scripts one after the other. Each
# reports medians.
# Needs hyperfine (apt-get install hyperfine), python3, tmux, cc, and perf (linux-perf) for the
# scan's CPU figures.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
bin="$root/build/default/bin"

section() { printf '\n=== %s\n' "$1"; }

section "Shared library: FormatSingle, ParseNumber, ReadLine (in process)"
"$bin/bench_common" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
section "belkun against ls -l, 512 entries"
bench/belkun_vs_ls.sh "$bin"
section "belkun in 100,000 entries"
bench/belkun_large.sh "$bin"
section "Console: 2500 lines through a 10-row window in tmux"
bench/console_scroll.sh build/default
section "Console: bytes of kolvar /N's questions over 2500 files in tmux"
bench/console_questions.sh "$bin"
section "kolvar scan of 104 directories against its floor, 104 belkun runs from a C program"
bench/catalog_scan.sh "$bin"
section "kolvar merge of 2500 scan records against 2500 to 100,000 old lines"
bench/catalog_merge.sh "$bin"
section "The merge alone, in process"
"$bin/bench_catalog" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
section "kolvar over 2500 files with descriptions (FILES.BBS, FILE_ID.DIZ) against none"
bench/descriptions.sh "$bin"
section "vostrane on 2500 records"
bench/publisher.sh "$bin"
