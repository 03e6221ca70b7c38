"""A burst of 1,000 presses on the letter button.

Worked off without drawing the frames nobody would see, it leaves the
program idle again within seconds, showing the letter panel (1,000 of them,
stacked, as each press adds one). With the presses still queued, SIGTERM
(as a desktop sends at logout) or the window being closed ends the program
at once, with status 0, ahead of them.
"""

import os
import signal
import time

import harness as h

PRESSES = 1000


def press_letter_button_often(window):
    letter_at, _ = h.LAYOUTS["default"]
    window.move(*h.button_middle(letter_at))
    time.sleep(0.2)
    h.tool("xdotool", "click", "--repeat", str(PRESSES), "--delay", "0", "1")


def idle(program, within):
    """Waits until the process has taken no CPU for half a second."""
    deadline = time.monotonic() + within
    last = h.cpu_seconds(program.proc.pid)
    while True:
        time.sleep(0.5)
        now = h.cpu_seconds(program.proc.pid)
        if now == last:
            return
        h.check(time.monotonic() < deadline, f"still busy {within:g} s after the presses")
        last = now


def test(binary):
    program, window, _ = h.start_at_start_screen(binary)
    press_letter_button_often(window)
    idle(program, within=30.0 if program.sanitized else 5.0)
    h.check(program.alive(), "the program ended" + program.describe_output())
    window.wait_for(h.letter_panel_shown(), "the letter panel after the presses", timeout=2)
    window.key("Escape")
    program.expect_clean_exit()

    for what, quit in (("SIGTERM", lambda program, window: os.kill(program.proc.pid, signal.SIGTERM)),
                       ("the window closed", lambda program, window: h.ask_to_close(window))):
        program, window, _ = h.start_at_start_screen(binary)
        press_letter_button_often(window)
        quit(program, window)
        try:
            program.expect_clean_exit(within=1.0)
        except h.TestFailure as failure:
            raise h.TestFailure(f"{what} with {PRESSES} presses queued: {failure}") from None


h.run(test)
