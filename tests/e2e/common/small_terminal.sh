# In a terminal smaller than 80x25 the console shows the view of the picture that follows the
# output: the rows and columns that hold the last line written and the cursor, here rows 2-21
# ("READY" on row 20, the cursor below it), without wrapping or scrolling the terminal on its
# own. Once the terminal is large enough, all of the picture is drawn at its top left at once,
# while the program waits for a key; made small again, the view follows the keys' lines.
source "$(dirname "$0")/tmux_session.bash"

ROWS=20 COLUMNS=60 start_probe picture
wait_for READY
expect_line 1 " Blinking white on magenta"
expect_line 2 "╔══╗ éü£ ☺♥⌂"
expect_line 5 "window line 4"
expect_line 6 "window line 5"
expect_line 19 "READY"
expect_line 20 ""

tmux -L "$server" resize-window -x 80 -y 25
wait_for "$(printf '─%.0s' $(seq 79))"
expect_screen picture.txt
keys a
wait_for "KEY 61"
expect_line 1 " Yellow on blue"
expect_line 20 "READY"
expect_line 25 "$(printf '─%.0s' $(seq 79))"

tmux -L "$server" resize-window -x 60 -y 20
wait_until "the view of rows 3-22" test "$(pane | sed -n 1p)" == "╔══╗ éü£ ☺♥⌂"
expect_line 18 "READY"
expect_line 19 "KEY 61"
expect_line 20 ""
keys q
wait_for EXIT=0
echo PASS
