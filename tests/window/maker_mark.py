"""The maker mark opens the maker's page in the browser.

A press on the mark hands exactly https://kessomar.example/ to the browser
that xdg-open finds through $BROWSER (a stand-in that writes down its
arguments and prints messages of its own), once, on the button going down;
the screen stays as it was, and the program goes on taking input while the
browser runs. Presses within a second of a start (a double click) start no
other browser, and what the browser prints does not reach the program's
output. Where there is no xdg-open, the program says so once, however often
the mark is pressed, and goes on.
"""

import os
import subprocess
import tempfile
import time

import harness as h

BROWSER_STAYS = 3  # seconds the stand-in browser keeps running, as a browser would

# Without these, xdg-open would look for a desktop and for a registered
# handler of https before it falls back to $BROWSER.
DESKTOP_VARIABLES = ["XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                     "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG", "DESKTOP",
                     "DBUS_SESSION_BUS_ADDRESS"]


def stand_in_browser(folder):
    calls = os.path.join(folder, "calls")
    script = os.path.join(folder, "corvella-test-browser")
    with open(script, "w") as f:
        f.write(f"#!/bin/sh\n# one line with the count of arguments, then one line each\n"
                f"printf '%s\\n' \"$#\" \"$@\" >> '{calls}'\n"
                f"echo 'browser: a message of its own on stderr' >&2\n"
                f"echo 'browser: and one on stdout'\n"
                f"exec sleep \"${{STAND_IN_STAYS:-0}}\"\n")
    os.chmod(script, 0o755)
    empty = os.path.join(folder, "xdg")
    os.mkdir(empty)
    env = {name: None for name in DESKTOP_VARIABLES}
    env.update(PATH=folder + os.pathsep + os.environ["PATH"], BROWSER="corvella-test-browser",
               XDG_DATA_HOME=empty, XDG_DATA_DIRS=empty, XDG_CONFIG_HOME=empty, XDG_CONFIG_DIRS=empty)
    return env, calls


def calls_made(path):
    try:
        with open(path) as f:
            return f.read()
    except FileNotFoundError:
        return ""


def test(binary):
    with tempfile.TemporaryDirectory() as folder:
        env, calls = stand_in_browser(folder)
        one_call = f"1\n{h.MAKER_URL}\n"

        # xdg-open itself, in this environment, goes to the stand-in.
        opener_env = {k: v for k, v in {**os.environ, **env}.items() if v is not None}
        subprocess.run(["xdg-open", h.MAKER_URL], env=opener_env, capture_output=True, timeout=15)
        h.check(calls_made(calls) == one_call, f"xdg-open here did not reach the stand-in: {calls_made(calls)!r}")
        os.remove(calls)

        program = h.Program(binary, {**env, "STAND_IN_STAYS": str(BROWSER_STAYS)})
        window = program.window()
        window.move(*h.AWAY)
        window.wait_for(h.screen_is("Male", "No Preference"), "the start screen")
        mark = (h.MAKER_MARK[0] + 24, h.MAKER_MARK[1] + 24)
        window.move(*mark)
        before = window.settled()

        window.button_down(*mark)
        h.wait_until(lambda: calls_made(calls), "the browser to be started while the button is down", timeout=10)
        window.button_up()
        time.sleep(0.5)
        h.check(calls_made(calls) == one_call, f"the browser got {calls_made(calls)!r}, not just {h.MAKER_URL}")

        after = window.settled()
        changed = after.differences(before, (0, 0, 960, 540))
        if changed:
            h.keep_picture(before, "before")
            h.keep_picture(after, "after")
        h.check(not changed, f"{len(changed)} pixels changed with the press, e.g. {changed[:3]}")
        h.check(program.alive(), "the program ended")

        # A double click, and a press after it within the second, start one
        # browser; a press a second later starts another.
        time.sleep(1.1)
        h.tool("xdotool", "mousemove", str(window.x + mark[0]), str(window.y + mark[1]), "click",
               "--repeat", "2", "--delay", "80", "1")
        window.press(*mark)
        h.wait_until(lambda: calls_made(calls).count(h.MAKER_URL) >= 2, "the browser started by the double click",
                     timeout=10)
        time.sleep(0.5)
        h.check(calls_made(calls) == one_call * 2, f"a double click and a press within a second started "
                                                    f"{calls_made(calls).count(h.MAKER_URL) - 1} browsers")
        time.sleep(0.6)
        window.press(*mark)
        h.wait_until(lambda: calls_made(calls) == one_call * 3, "another start a second later", timeout=10)

        # The program goes on while the browser runs.
        _, generate_at = h.LAYOUTS["default"]
        window.press(*h.button_middle(generate_at))
        window.wait_for(lambda shot: h.Suggestions().present(shot, generate_at[1] + 32, h.SKY_BLUE),
                        "a suggestion while the browser is still running", timeout=2)

        window.key("Escape")
        program.expect_clean_exit()

        # No opener on the PATH.
        empty = os.path.join(folder, "nothing")
        os.mkdir(empty)
        program = h.Program(binary, {**env, "PATH": empty})
        window = program.window()
        window.move(*h.AWAY)
        window.wait_for(h.screen_is("Male", "No Preference"), "the start screen")
        for _ in range(2):
            window.press(*mark)
            time.sleep(1.1)
        window.press(*h.button_middle(generate_at))
        window.wait_for(lambda shot: h.Suggestions().present(shot, generate_at[1] + 32, h.SKY_BLUE),
                        "a suggestion after the presses on the mark", timeout=2)
        window.key("Escape")
        status = program.wait_exit(5.0)
        out, err = program.output()
        want = f"corvella: cannot open {h.MAKER_URL}: xdg-open: No such file or directory\n"
        h.check(status == 0 and not out and err == want, f"status {status}, expected 0 and one line {want!r}"
                + program.describe_output())


h.run(test)
