# An untrapped failure in a terminal: the report line, the key prompt, the wait for one key,
# then exit status 2 with the terminal in its own modes.
source "$(dirname "$0")/tmux_session.bash"

start_probe error
wait_for "Hit any key to return to system"
report=$(pane | grep -A2 -x "Illegal function call in module PROBE at address MoveCursor") ||
  fail "no report line"
[[ "$(sed -n 2p <<<"$report")" == "" ]] || fail "no empty line before the prompt"
[[ "$(sed -n 3p <<<"$report")" == "Hit any key to return to system" ]] || fail "prompt misplaced"
pane | grep -q '^EXIT=' && fail "ended without waiting for a key"

# Keys typed while the report settles are discarded, so keep typing until the program ends.
type_and_check_end() {
  keys x
  pane_holds "EXIT="
}
wait_until "the program did not end after a key" type_and_check_end
line=$(pane | grep '^EXIT=') || fail "the program did not end after a key"
# A key typed after the end shows behind the line, echoed by the shell.
[[ "$line" == "EXIT=2 MODES=icanon echo"* ]] || fail "after the report: $line"
echo PASS
