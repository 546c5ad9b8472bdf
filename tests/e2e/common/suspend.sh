# Ctrl-Z, and a SIGTSTP sent from elsewhere, stop the program: the terminal is handed back in
# its own modes and default colours with the cursor below the picture. When the program goes
# on (fg), the whole picture is drawn afresh and keys are raw again.
source "$(dirname "$0")/tmux_session.bash"

rule="$(printf '─%.0s' $(seq 79))"
modes="stty -a | tr ' ' '\n' | grep -x -e '-\?icanon' -e '-\?echo' | tr '\n' ' '"
for stop in ctrl-z sigtstp; do
  # A shell with job control that reports the modes once the program has stopped, waits for a
  # line, and then lets the program go on.
  start_session "set -m; '$probe' picture; echo \"STOPPED MODES=\$($modes)\"; read line; fg"
  wait_for READY
  if [[ $stop == ctrl-z ]]; then keys C-z; else kill -TSTP "$(program_pid console_probe)"; fi
  wait_for STOPPED
  # The shell reports the stopped job below the picture, then the modes come.
  [[ "$(pane | grep -A5 -xF "$rule" | grep '^STOPPED')" == "STOPPED MODES=icanon echo" ]] ||
    fail "$stop: not below the picture in the terminal's own modes"
  if pane -e | grep 'STOPPED' | grep -q $'\e\\[4[0-7]m'; then fail "$stop: colours left set"; fi


  type_line go
  wait_until "$stop: no picture drawn afresh" screen_is picture.txt
  keys a
  wait_for "KEY 61"
  pane | grep -q "^a" && fail "$stop: the key was echoed"
  keys q
  wait_for EXIT=
  [[ "$(pane | grep '^EXIT=')" == "EXIT=0 MODES=icanon echo" ]] || fail "$stop: did not end well"
done
echo PASS
