# Shared by every terminal test: a private tmux server per session, running one command in a
# pane of COLUMNS x ROWS (80x25 unless set) inside a fresh work directory; bounded polling for
# what the pane shows; expected screens from files beside the test; and cleanup pass or fail
# (a failing test keeps its work directory and says where).
set -euo pipefail
export LC_ALL=C.UTF-8

bin="${BBS_BIN_DIR:?BBS_BIN_DIR names the directory of the built programs}"
probe="$bin/console_probe"
# The directory of the test that sources this file, where its expected screens are.
test_dir="$(cd "$(dirname "${BASH_SOURCE[1]}")" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/bbs-tmux-XXXXXX")"
# One server per session, so a new session never meets a server still shutting down.
server_base="bbs-tmux-$$-$RANDOM"
sessions=0
server=""

end_sessions() {
  local status=$?
  for ((number = 1; number <= sessions; number++)); do
    tmux -L "$server_base-$number" kill-server 2>/dev/null || true
  done
  if [[ $status -eq 0 ]]; then rm -rf "$work"; else echo "test directory kept: $work" >&2; fi
}
trap end_sessions EXIT

new_server() {
  sessions=$((sessions + 1))
  server="$server_base-$sessions"
}

# start_session <shell command>: runs it in a new session, in DIR or the work directory. When
# it has ended the pane shows "EXIT=<status> MODES=<icanon or -icanon> <echo or -echo>" where
# the command left the cursor, without a line end (which would scroll a full pane), and stays.
start_session() {
  local modes="stty -a | tr ' ' '\n' | grep -x -e '-\?icanon' -e '-\?echo' | tr '\n' ' '"
  new_server
  tmux -L "$server" -f /dev/null new-session -d -x "${COLUMNS:-80}" -y "${ROWS:-25}" \
    -c "${DIR:-$work}" "$1; status=\$?; printf 'EXIT=%s MODES=%s' \$status \"\$($modes)\"; read"
}

# start_probe <probe arguments...>: the console's probe program; with INPUT set, its standard
# input is a pipe from `printf %s "$INPUT"`.
start_probe() { start_session "${INPUT:+printf %s '$INPUT' |} '$probe' $*"; }

# start_shell: an interactive shell with job control, its prompt "$ ", for typing commands.
start_shell() {
  new_server
  tmux -L "$server" -f /dev/null new-session -d -x "${COLUMNS:-80}" -y "${ROWS:-25}" -c "$work" \
    "env -i PATH='$PATH' HOME='$work' TERM=screen PS1='$ ' LC_ALL=C.UTF-8 bash --norc --noprofile -i"
  wait_for '$'
}

# type_line <text>: types the text and Enter.
type_line() {
  tmux -L "$server" send-keys -l "$1"
  tmux -L "$server" send-keys Enter
}
keys() { tmux -L "$server" send-keys "$@"; }
literal() { tmux -L "$server" send-keys -l "$1"; }

# The visible pane, trailing blanks removed (options as for capture-pane, -e for colours).
pane() { tmux -L "$server" capture-pane -p "$@" | sed 's/ *$//'; }
cursor() { tmux -L "$server" display -p '#{cursor_x} #{cursor_y}'; }
pane_tty() { tmux -L "$server" display -p '#{pane_tty}'; }

fail() {
  echo "FAIL: $*" >&2
  echo "--- pane:" >&2
  pane >&2 || true
  exit 1
}

# wait_until <description> <command...>: polls the command for up to 10 seconds.
wait_until() {
  local what="$1"
  shift
  for _ in $(seq 200); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  fail "$what: not within 10 s"
}

pane_holds() { pane | grep -qF -- "$1"; }
# wait_for <text>: a pane line holding the text.
wait_for() { wait_until "no \"$1\"" pane_holds "$1"; }

# expect_line <row 1-based> <text>: the pane's row is exactly the text (trailing blanks aside).
expect_line() {
  local line
  line=$(pane | sed -n "$1p")
  [[ "$line" == "$2" ]] || fail "row $1 is \"$line\", expected \"$2\""
}

# screen_is <file> [sed script]: true when the pane is the expected screen in
# $test_dir/screens/<file> (edited by the script, for texts such as today's date), trailing
# blanks and empty rows at the bottom aside.
expected_screen() { sed -e "${2:-}" "$test_dir/screens/$1"; }
screen_is() { [[ "$(pane)" == "$(expected_screen "$@")" ]]; }
expect_screen() {
  screen_is "$@" ||
    fail "screen differs from $1:"$'\n'"$(diff <(expected_screen "$@") <(pane) || true)"
}

# program_pid <name>: the process of that name in the pane.
program_pid() { pgrep -s "$(tmux -L "$server" display -p '#{pane_pid}')" -x "$1"; }
