#!/usr/bin/env bash
# vostrane on a catalogue of 2500 records: the whole process with standard output not a
# terminal, and in an 80x25 tmux terminal (bash's time inside the session); medians of the runs.
# The one-second pause after the settings is a sleep, so user + system time is the work
# besides it; wall time minus the pause (18 ticks of 18.2 Hz, 0.989 s) is shown as well.
# Usage: bench/publisher.sh [bin directory, default build/default/bin] [runs, default 10]
# With BEFORE set to the directory of another build's programs, each run of the first case is
# followed by one of that build's vostrane (head to head), whose medians follow.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(cd "${1:-$root/build/default/bin}" && pwd)"
runs="${2:-10}"
before=${BEFORE:+$(cd "$BEFORE" && pwd)}
work="$(mktemp -d "${TMPDIR:-/tmp}/bench-vostrane-XXXXXX")"
server="bench-vostrane-$$"
trap 'tmux -L "$server" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

# The demo board's settings and texts, and 2500 records of which every tenth is new.
printf '%s\r\n' ALLFILES.TXT GHEAD.TXT GEND.TXT ' All files of the board, list of' \
  '-Directory----------Filename--------Byte-YYMMDD--Programinformation------------' \
  NEWFILES.TXT 7 ' New files of the last' days '' NHEAD.TXT NEND.TXT 'LISTS\' '#' >VOSTRANE.PAR
mkdir LISTS
for name in GHEAD GEND NHEAD NEND; do printf '%s text line 1\r\n%s text line 2\r\n' $name $name >$name.TXT; done
today=$(date +%y%m%d)
awk -v today="$today" 'BEGIN {
  for (i = 1; i <= 2500; i++) {
    directory = "DIR" (i % 40) "\\"
    while (length(directory) < 20) directory = directory "."
    date = (i % 10 == 0) ? today : "950101"
    printf "%s%-8s.%-3s%8d  %s:Program information %d\r\n", directory, sprintf("FILE%04d", i), "ZIP", i * 997, date, i
  }
  printf "\r\n"
}' >'ZORB#.DAT'

# Medians of wall, user and system time over runs timed by bash (one "wall user system" line
# per run in seconds): a run that the machine delays now and then moves a mean, not a median.
medians() {
  python3 - "$1" <<'PY'
import statistics, sys
runs = [tuple(map(float, line.split())) for line in open(sys.argv[1]) if line.strip()]
wall, user, system = (statistics.median(column) for column in zip(*runs))
print(f"median wall {wall*1000:.1f} ms, user {user*1000:.1f} ms, system {system*1000:.1f} ms, "
      f"wall minus pause {(wall-18/18.2)*1000:.1f} ms ({len(runs)} runs, "
      f"wall {min(r[0] for r in runs)*1000:.1f} to {max(r[0] for r in runs)*1000:.1f} ms)")
PY
}

echo "== standard output not a terminal, $runs runs"
TIMEFORMAT="%3R %3U %3S"
"$bin/vostrane" >/dev/null  # warm-up
: >plain_times
: >before_times
for _ in $(seq 1 "$runs"); do
  { time "$bin/vostrane" >/dev/null; } 2>>plain_times
  if [ -n "$before" ]; then { time "$before/vostrane" >/dev/null; } 2>>before_times; fi
done
medians plain_times
if [ -n "$before" ]; then
  echo "the build before:"
  medians before_times
fi

lines=$(tr -cd '\n' <LISTS/ALLFILES.TXT | wc -c)
new=$(tr -cd '\n' <LISTS/NEWFILES.TXT | wc -c)
echo "full list $lines lines, new-files list $new lines"
echo "== in an 80x25 tmux terminal, $runs runs"
: >tmux_times
tmux -L "$server" -f /dev/null new-session -d -x 80 -y 25 \
  "bash -c 'TIMEFORMAT=\"%3R %3U %3S\"; for i in \$(seq 1 $runs); do { time $bin/vostrane; } 2>>$work/tmux_times; done; touch $work/finished'"
for _ in $(seq 1 $((runs * 50))); do [ -e finished ] && break; sleep 0.1; done
[ -e finished ] || { echo "tmux runs did not finish"; exit 1; }
medians tmux_times
