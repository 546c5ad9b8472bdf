#!/usr/bin/env bash
# Bytes written to the terminal and wall time for 2500 lines printed through a 10-row text
# window, in an 80x25 tmux pane. Usage: bench/console_scroll.sh [build dir] [lines] [ms]
# (ms: a pause after each line, for output that trickles in rather than pours)
set -euo pipefail
build=${1:-build/default}
lines=${2:-2500}
pause=${3:-0}
probe=$(realpath "$build/bin/console_probe")
work=$(mktemp -d)
server=console-bench-$$
trap 'tmux -L "$server" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

tmux -L "$server" -f /dev/null new-session -d -x 80 -y 25 "read go; \
  start=\$(date +%s.%N); $probe scroll $lines $pause; end=\$(date +%s.%N); \
  echo \"\$start \$end\" > $work/times; read done"
tmux -L "$server" pipe-pane -o "cat > $work/bytes"
tmux -L "$server" send-keys Enter
for _ in $(seq 2400); do [[ -s $work/times ]] && break; sleep 0.05; done
[[ -s $work/times ]] || { echo "probe did not finish" >&2; exit 1; }
tmux -L "$server" pipe-pane
read -r start end < "$work/times"
bytes=$(stat -c %s "$work/bytes")
seconds=$(echo "$end - $start" | bc -l)
printf 'lines %d  bytes to terminal %d  wall %.3f s\n' "$lines" "$bytes" "$seconds"
