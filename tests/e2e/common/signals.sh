# A program ended by SIGTERM, SIGHUP or SIGINT gives the terminal back in its own modes and
# default colours, and its exit status tells the signal.
source "$(dirname "$0")/tmux_session.bash"

for signal in TERM HUP INT; do
  start_probe picture
  wait_for READY
  kill "-$signal" "$(program_pid console_probe)"
  wait_for EXIT=
  status=$((128 + $(kill -l "$signal")))
  line=$(pane | grep '^EXIT=')
  [[ "$line" == "EXIT=$status MODES=icanon echo" ]] || fail "after SIG$signal: $line"
  # The shell's line after the end is in default colours, not in the picture's last pair.
  if pane -e | grep 'EXIT=' | grep -q $'\e\\[4[0-7]m'; then fail "colours left set after SIG$signal"; fi
done
echo PASS
