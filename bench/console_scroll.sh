#!/usr/bin/env bash
# The console printing numbered lines through a 10-row text window (console_probe scroll N ms):
# bytes sent to an 80x25 terminal and the probe's CPU time, and the wall time of a log run.
# Each figure is the median of RUNS runs.
# Usage: bench/console_scroll.sh [build dir, default build/default] [runs, default 5]
#
#   trickle  250 lines, 35 ms apart: every line is drawn on its own (the drawing is throttled
#            to one per 30 ms), so the CPU time per line is the renderer's cost of one scroll
#   pour     25000 lines at once: the throttle batches them, bytes stay small
#   log      100000 lines with standard output a file: the model and the log only
set -euo pipefail
build=${1:-build/default}
runs=${2:-5}
probe=$(realpath "$build/bin/console_probe")
work=$(mktemp -d)
server=""
trap '[[ -z $server ]] || tmux -L "$server" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# In a fresh pane: bytes the pane received and "real user sys" seconds of the probe.
in_terminal() {
  local lines=$1 pause=$2 run=$3
  rm -f "$work/times" "$work/bytes"
  # A server of its own for each run, so no run meets one still shutting down.
  server=console-bench-$$-$lines-$run
  tmux -L "$server" -f /dev/null new-session -d -x 80 -y 25 "read go; \
    TIMEFORMAT='%R %U %S'; { time $probe scroll $lines $pause; } 2> $work/times.$run; \
    mv $work/times.$run $work/times; read done"
  tmux -L "$server" pipe-pane -o "cat > $work/bytes"
  tmux -L "$server" send-keys Enter
  for _ in $(seq 2400); do [[ -s $work/times ]] && break; sleep 0.05; done
  [[ -s $work/times ]] || { echo "probe did not finish" >&2; exit 1; }
  tmux -L "$server" pipe-pane
  tmux -L "$server" kill-server 2>/dev/null || true
  echo "$(stat -c %s "$work/bytes") $(cat "$work/times")"
}

report_terminal() {
  local name=$1 lines=$2 pause=$3
  : >"$work/samples"
  for run in $(seq "$runs"); do in_terminal "$lines" "$pause" "$run" >>"$work/samples"; done
  local bytes cpu wall
  bytes=$(cut -d' ' -f1 "$work/samples" | median)
  wall=$(cut -d' ' -f2 "$work/samples" | median)
  cpu=$(awk '{ print $3 + $4 }' "$work/samples" | median)
  printf '%-8s %6d lines  bytes %8d (%.1f a line)  cpu %.3f s (%.3f ms a line)  wall %.3f s\n' \
    "$name" "$lines" "$bytes" "$(echo "$bytes / $lines" | bc -l)" "$cpu" \
    "$(echo "1000 * $cpu / $lines" | bc -l)" "$wall"
}

report_terminal trickle 250 35
report_terminal pour 25000 0
: >"$work/samples"
for _ in $(seq "$runs"); do
  start=$(date +%s.%N)
  "$probe" scroll 100000 >"$work/log"
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l >>"$work/samples"
done
printf '%-8s %6d lines  log bytes %d  wall %.3f s\n' log 100000 "$(stat -c %s "$work/log")" \
  "$(median <"$work/samples")"
