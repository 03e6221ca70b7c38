"""corvella.exe under wine, on Xvfb with openbox as the window manager.

    program_under_wine.py CORVELLA.EXE VERSION

Started with a file (as when one is dropped on its icon), the first frame
shows the sky-blue start screen with its title, Generate shows a boy's name
below it (drawn as the Linux window draws it), and Escape ends the program
with status 0 and no output. A start that fails says why on stderr and in a
message box, and ends with status 1 once the box is closed. /?, --help and
--version say their text where the starter gave an output, else in a
message box; an unknown argument is refused with status 2.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine  # noqa: E402
from wine import WineProgram, environment, h, window_manager  # noqa: E402


# Every wine prefix has it.
A_FILE = r"C:\windows\win.ini"


def starts_and_generates(exe):
    program = WineProgram(["wine", exe, A_FILE])
    window = program.window(timeout=60)
    h.check((window.width, window.height) == (960, 540), f"window is {window.width}x{window.height}, not 960x540")
    window.move(*h.AWAY)
    start = window.wait_for(h.screen_is("Male", "No Preference"), "the sky-blue start screen")
    h.check(h.title_is_drawn(start, h.SKY_BLUE), "the title is not \"Corvella\" centred at x 480, top y 16")

    suggestions = h.Suggestions()
    _, generate_at = h.LAYOUTS["default"]
    band = generate_at[1] + 32
    h.check(not suggestions.present(start, band, h.SKY_BLUE), "something shows below Generate before any press")
    window.press(*h.button_middle(generate_at))
    boys = h.names("Male")
    window.wait_for(lambda shot: suggestions.read(shot, band, boys, h.SKY_BLUE),
                    "\"What about <a boy's name>?\" below Generate")

    window.key("Escape")
    program.expect_clean_exit(within=5.0)


def failed_start_shows_a_box(exe):
    # A video driver that SDL does not have: SDL_Init fails.
    program = WineProgram(exe, {"SDL_VIDEODRIVER": "none_such"})
    box = program.window(timeout=60)
    _, err = program.output()
    h.check(err.startswith("corvella: cannot open a display: ") and err.count("\n") == 1,
            f"stderr, with the box shown: {err!r}")
    h.check(program.alive(), "the program ended with its message box still up")
    box.key("Return")
    status = program.wait_exit(within=5.0)
    h.check(status == 1, f"after the box, the program ended with status {status}, not 1")


def words(exe, version):
    help_start = "Usage: corvella [/? | --help | --version]\r\n"
    refused = 'Corvella: unknown argument "--bogus".\r\ncorvella /? lists the arguments it takes.\r\n'
    cases = [
        (["--version"], 0, f"corvella {version}\r\nCopyright (C) ", ""),
        (["/?"], 0, help_start, ""),
        ([A_FILE, "--help"], 0, help_start, ""),
        (["--bogus"], 2, "", refused),
    ]
    for arguments, status, out, err in cases:
        code, stdout, stderr = wine.run([exe, *arguments])
        stdout, stderr = stdout.decode(), stderr.decode()
        h.check(code == status and stdout.startswith(out) and (out or not stdout) and stderr == err,
                f"{arguments}: status {code}, stdout {stdout[:80]!r}, stderr {stderr!r}")

    # Without an output of its own or a console to borrow, as when started
    # from the Start menu or the explorer, the help comes in a message box.
    def box_shown():
        return h.tool("xdotool", "search", "--onlyvisible", "--name", "^Corvella$", check_status=False).split()

    # Once in a CI run in many, wine lost a start made as the wine server
    # of the commands before was ending: a second start says what wine
    # said of the first.
    for attempt, wait in ((1, 20), (2, 40)):
        with tempfile.TemporaryFile() as said:
            subprocess.run(["wine", "start", "/unix", exe, "/?"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=said, env=environment(), timeout=60)
            try:
                wid = h.wait_until(box_shown, "the help's message box", wait)[0]
                break
            except h.TestFailure:
                if attempt == 2:
                    raise
                said.seek(0)
                print(f"the help's message box did not come within {wait} s; wine start said "
                      f"{said.read().decode(errors='replace')!r}; starting it again", flush=True)
    box = h.Window(None, wid)
    h.check((box.width, box.height) != (960, 540), "the main window opened instead of the help")
    pid = h.tool("xdotool", "getwindowpid", wid).strip()
    box.key("Return")
    h.wait_until(lambda: not os.path.exists(f"/proc/{pid}"), "the program to end once its box is closed", 10)


def test(exe, version):
    manager = window_manager()
    try:
        words(exe, version)
        starts_and_generates(exe)
        failed_start_shows_a_box(exe)
    finally:
        manager.kill()
        manager.wait()


h.run(test, screen=(1280, 800))
