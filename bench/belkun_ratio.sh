# Sourced by the belkun benchmarks. interleaved NAME ROUNDS RUNS SHELL CMD PEER runs CMD and
# PEER in ROUNDS alternating hyperfine rounds of RUNS runs each (SHELL "none" for no shell
# in between, else hyperfine's default shell, whose start-up it subtracts), and prints one
# table row: the medians of both over all rounds and the median of the per-round ratios
# CMD / PEER.
interleaved() {
  local name=$1 rounds=$2 runs=$3 shell=$4 command=$5 peer=$6
  local shellOption=() ratios=() own=() theirs=()
  [ "$shell" = none ] && shellOption=(-N)
  local json
  json=$(mktemp)
  for round in $(seq 1 "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then
      hyperfine "${shellOption[@]}" --warmup 3 --runs "$runs" --style none --export-json "$json" \
        "$command" "$peer" >/dev/null
      own+=("$(jq '.results[0].median' "$json")")
      theirs+=("$(jq '.results[1].median' "$json")")
    else
      hyperfine "${shellOption[@]}" --warmup 3 --runs "$runs" --style none --export-json "$json" \
        "$peer" "$command" >/dev/null
      own+=("$(jq '.results[1].median' "$json")")
      theirs+=("$(jq '.results[0].median' "$json")")
    fi
    ratios+=("$(jq -n "${own[-1]} / ${theirs[-1]}")")
  done
  rm -f "$json"
  median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
  printf '| %s | %.3f ms | %.3f ms | %.2f |\n' "$name" \
    "$(jq -n "$(median "${own[@]}") * 1000")" "$(jq -n "$(median "${theirs[@]}") * 1000")" \
    "$(median "${ratios[@]}")"
}

table_head() {
  echo '| belkun against its peer | belkun, median | peer, median | median ratio |'
  echo '|:---|---:|---:|---:|'
}
