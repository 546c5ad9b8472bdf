#!/usr/bin/env bash
# vostrane on a catalogue of 2500 records: the whole process with standard output not a
# terminal (hyperfine), and in an 80x25 tmux terminal (bash's time inside the session).
# The one-second pause after the settings is a sleep, so user + system time is the work
# besides it; wall time minus the pause (18 ticks of 18.2 Hz, 0.989 s) is shown as well.
# Usage: bench/publisher.sh [bin directory, default build/default/bin] [runs, default 10]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(cd "${1:-$root/build/default/bin}" && pwd)"
runs="${2:-10}"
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

echo "== standard output not a terminal, $runs runs"
hyperfine -N --warmup 2 --runs "$runs" --export-json not_a_terminal.json "$bin/vostrane" >/dev/null
python3 - not_a_terminal.json <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
print(f"wall {r['mean']*1000:.1f} ms +- {r['stddev']*1000:.1f}, "
      f"user {r['user']*1000:.1f} ms, system {r['system']*1000:.1f} ms, "
      f"wall minus pause {(r['mean']-18/18.2)*1000:.1f} ms")
PY

lines=$(tr -cd '\n' <LISTS/ALLFILES.TXT | wc -c)
new=$(tr -cd '\n' <LISTS/NEWFILES.TXT | wc -c)
echo "full list $lines lines, new-files list $new lines"
echo "== in an 80x25 tmux terminal, $runs runs"
: >tmux_times
tmux -L "$server" -f /dev/null new-session -d -x 80 -y 25 \
  "bash -c 'TIMEFORMAT=\"%3R %3U %3S\"; for i in \$(seq 1 $runs); do { time $bin/vostrane; } 2>>$work/tmux_times; done; touch $work/finished'"
for _ in $(seq 1 $((runs * 50))); do [ -e finished ] && break; sleep 0.1; done
[ -e finished ] || { echo "tmux runs did not finish"; exit 1; }
awk '{ wall += $1; user += $2; sys += $3; n++ } END {
  printf "wall %.1f ms, user %.1f ms, system %.1f ms, wall minus pause %.1f ms\n",
         wall / n * 1000, user / n * 1000, sys / n * 1000, (wall / n - 18 / 18.2) * 1000 }' tmux_times
