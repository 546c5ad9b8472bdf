# In a terminal smaller than 80x25 the console shows the part of the picture that fits,
# without wrapping or scrolling the terminal; once the terminal is large enough, all of it is
# drawn at once, while the program waits for a key.
source "$(dirname "$0")/tmux_session.bash"

ROWS=20 COLUMNS=60 start_probe picture
wait_for READY
expect_line 1 " Yellow on blue"
expect_line 3 "╔══╗ éü£ ☺♥⌂"
expect_line 6 "window line 4"
expect_line 7 "window line 5"
expect_line 20 "READY"

tmux -L "$server" resize-window -x 80 -y 25
wait_for "$(printf '─%.0s' $(seq 79))"
expect_screen picture.txt
keys a
wait_for "KEY 61"
expect_line 1 " Yellow on blue"
expect_line 20 "READY"
expect_line 25 "$(printf '─%.0s' $(seq 79))"
keys q
wait_for EXIT=0
echo PASS
