# Shared by the console's terminal tests: a private tmux server running one command in an
# 80x25 pane (or ROWS x COLUMNS), polling for text in it, and cleanup pass or fail.
# The command's exit status and the terminal modes after it are shown in the pane as
# "EXIT=<status> MODES=<icanon/-icanon> <echo/-echo>".
set -euo pipefail

probe="${BBS_BIN_DIR:?}/console_probe"
# One private server per session, so a new session never meets a server still shutting down.
server_base="console-test-$$-$RANDOM"
sessions=0
server=""
end_sessions() {
  for ((number = 1; number <= sessions; number++)); do
    tmux -L "$server_base-$number" kill-server 2>/dev/null || true
  done
}
trap end_sessions EXIT

# start_probe <probe arguments...>: a new session, which the other helpers then look at.
# With INPUT set, the probe's standard input is a pipe from `printf %s "$INPUT"`.
start_probe() {
  local modes="stty -a | tr ' ' '\n' | grep -x -e '-\?icanon' -e '-\?echo' | tr '\n' ' '"
  sessions=$((sessions + 1))
  server="$server_base-$sessions"
  tmux -L "$server" -f /dev/null new-session -d -x "${COLUMNS:-80}" -y "${ROWS:-25}" \
    "${INPUT:+printf %s '$INPUT' |} $probe $*; status=\$?; echo \"EXIT=\$status MODES=\$($modes)\"; read"
}

pane() { tmux -L "$server" capture-pane -p "$@"; }

fail() {
  echo "FAIL: $*" >&2
  echo "--- pane:" >&2
  pane >&2 || true
  exit 1
}

# wait_for <text>: up to 10 seconds for a pane line holding <text>.
wait_for() {
  for _ in $(seq 200); do
    if pane | grep -qF -- "$1"; then return 0; fi
    sleep 0.05
  done
  fail "no \"$1\" within 10 s"
}

# expect_line <row 1-based> <text>: the pane's row is exactly <text> (trailing blanks aside).
expect_line() {
  local line
  line=$(pane | sed -n "$1p")
  [[ "$line" == "$2" ]] || fail "row $1 is \"$line\", expected \"$2\""
}

probe_pid() {
  pgrep -P "$(tmux -L "$server" display -p '#{pane_pid}')" -x console_probe
}
