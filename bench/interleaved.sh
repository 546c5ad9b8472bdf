# Sourced by the whole-process benchmarks. `interleaved ROUNDS RUNS NAME... -- HYPERFINE-ARGUMENTS`
# runs hyperfine ROUNDS times over all its commands, RUNS runs of each command a round, so a
# change in the machine's load meets every command alike; then it prints, for each command, the
# median of all its runs, and for each NAME given (a command's -n name) the median's ratio to
# the first NAME's. The medians are also left in $interleaved_medians, one "name<TAB>ms" a line.
# Needs hyperfine and python3.
interleaved() {
  local rounds=$1 runs=$2
  shift 2
  local names=()
  while [ "$1" != "--" ]; do names+=("$1"); shift; done
  shift
  local results
  results=$(mktemp -d "${TMPDIR:-/tmp}/interleaved-XXXXXX")
  for round in $(seq "$rounds"); do
    # Its warnings (a slow first run, outliers) would repeat every round; a failure shows them.
    hyperfine --style none --warmup 1 --runs "$runs" --export-json "$results/$round.json" "$@" \
      >/dev/null 2>"$results/warnings" || { cat "$results/warnings" >&2; return 1; }
  done
  interleaved_medians=$(python3 - "$results" "${names[@]}" <<'PY'
import glob, json, statistics, sys
rounds = [json.load(open(path))["results"] for path in sorted(glob.glob(sys.argv[1] + "/*.json"))]
for index, first in enumerate(rounds[0]):
    times = [t * 1000 for results in rounds for t in results[index]["times"]]
    print(f"{first['command']}\t{statistics.median(times):.1f}\t{len(times)}\t{min(times):.1f}\t{max(times):.1f}")
PY
)
  rm -rf "$results"
  printf '%s\n' "$interleaved_medians" |
    awk -F'\t' '{ printf "median %8.1f ms  (%d runs, %.1f to %.1f)  %s\n", $2, $3, $4, $5, $1 }'
  local base
  base=$(median_of "${names[0]}")
  for name in "${names[@]:1}"; do
    awk -v a="$(median_of "$name")" -v b="$base" -v n="$name" -v m="${names[0]}" \
      'BEGIN { printf "ratio of medians %.2f: %s / %s\n", a / b, n, m }'
  done
}

# The median in ms of the command named NAME in the last interleaved run.
median_of() {
  printf '%s\n' "$interleaved_medians" | awk -F'\t' -v name="$1" '$1 == name { print $2 }'
}
