"""No state of the accessibility bus holds the window up.

With a screen reader on, each case below leaves the program working (a panel
opens, Generate shows a name) and Escape ends it at once, early (as soon as
the start screen is up) and late (once the bridge has given up or, in the
last case, with the bridge on and the bus stopped); a start that fails says
so in one line, once:

- GetAddress never answers (a stand-in owns org.a11y.Bus);
- GetAddress answers an error, and the reader is turned off and on again
  many times: it is asked again once per time it is turned on, and still
  one line;
- the accessibility bus's daemon stopped (SIGSTOP) before the program asks;
- the daemon stopped while the bridge is on and a reader listens: keys go
  to the program alone, said once, and to the reader again once the bus
  answers; an Escape that comes while a key waits for the reader ends the
  program at once.

Escape is timed from the key to the end of the process; the limit is far
above what it takes and below the waits of D-Bus (25 s), the bridge's
deadline (3 s) or the AT-SPI bridge's half second for a key, which a call
waiting on the bus would show.
"""

import os
import signal
import subprocess
import time

import atspi_session as session
import harness as h

HERE = os.path.dirname(os.path.abspath(__file__))
NOT_ANSWERED = "screen reader bridge not started: the accessibility bus did not answer within 3000 ms"
NO_ADDRESS = "screen reader bridge not started: the accessibility bus did not give its address"
KEYS_ALONE = "screen reader bridge: the accessibility registry did not answer within 250 ms; keys go to the program alone until it does"
FLIPS = 20


def escape_limit(program):
    return 5.0 if program.sanitized else 0.2


def timed_escape(program, window, what):
    h.tool("xdotool", "windowfocus", "--sync", window.id)
    began = time.monotonic()
    h.tool("xdotool", "key", "Escape")
    status = program.wait_exit(within=30)
    took = time.monotonic() - began
    print(f"{what}: Escape to exit {took * 1000:.0f} ms")
    h.check(status == 0, f"{what}: status {status}" + program.describe_output())
    h.check(took < escape_limit(program), f"{what}: Escape took {took:.2f} s")
    return program.output()


def still_works(window, what):
    window.press(*h.button_middle(h.GENDER_BUTTON))
    window.wait_for(h.gender_panel_shown(), f"{what}: the gender panel", timeout=5)
    window.key("m")
    _, generate_at = h.LAYOUTS["default"]
    window.press(*h.button_middle(generate_at))
    window.wait_for(lambda shot: h.Suggestions().present(shot, generate_at[1] + 32, h.SKY_BLUE),
                    f"{what}: a suggestion", timeout=5)


def stderr_lines(program):
    return [line for line in program.output()[1].splitlines() if line]


class FakeBus:
    def __init__(self, mode):
        self.proc = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "fake_a11y_bus.py"), mode],
                                     stdout=subprocess.PIPE, text=True, start_new_session=True)
        h.check(self.proc.stdout.readline().strip() == "ready", "the stand-in bus did not start")
        self.calls = 0

    def count_calls(self, expected, timeout=5):
        def counted():
            while self.calls < expected:
                line = self.proc.stdout.readline()
                if not line:
                    return False
                self.calls += line.startswith("GetAddress")
            return True
        return h.wait_until(counted, f"{expected} GetAddress calls", timeout)

    def set(self, flag, on):
        session.AccessibilityBus.set(self, flag, on)

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def bus_daemon(launcher):
    """The dbus-daemon that at-spi-bus-launcher started for the accessibility bus."""
    def found():
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == launcher.proc.pid:
                return int(entry)
        return None
    return h.wait_until(found, "the accessibility bus's daemon")


def started(binary, what):
    program = h.Program(binary)
    window = program.window()
    window.move(*h.AWAY)
    window.wait_for(h.screen_is("Male", "No Preference"), f"{what}: the start screen")
    return program, window


def early_and_late(binary, what):
    """Escape as soon as the start screen is up, then in another run once
    the bridge has said that the bus did not answer."""
    program, window = started(binary, f"{what}, early")
    timed_escape(program, window, f"{what}, early")
    program, window = started(binary, f"{what}, late")
    h.wait_until(lambda: stderr_lines(program), "the line that the bus did not answer", timeout=10)
    still_works(window, what)
    timed_escape(program, window, f"{what}, late")
    h.check(stderr_lines(program) == [NOT_ANSWERED], f"{what}: stderr" + program.describe_output())


def hung_address(binary):
    bus = FakeBus("hang")
    try:
        early_and_late(binary, "hung GetAddress")
    finally:
        bus.stop()


def failing_address(binary):
    bus = FakeBus("fail")
    try:
        program, window = started(binary, "failing GetAddress")
        bus.count_calls(1)
        for _ in range(FLIPS):
            bus.set("ScreenReaderEnabled", False)
            bus.set("ScreenReaderEnabled", True)
        # IsEnabled too, while the other is on, is no change of the state.
        bus.set("IsEnabled", True)
        bus.count_calls(1 + FLIPS)
        still_works(window, "failing GetAddress")
        timed_escape(program, window, "failing GetAddress")
        h.check(bus.calls == 1 + FLIPS, f"GetAddress asked {bus.calls} times for {1 + FLIPS} times on")
        lines = stderr_lines(program)
        h.check(len(lines) == 1 and lines[0].startswith(NO_ADDRESS), "failing GetAddress: stderr"
                + program.describe_output())
    finally:
        bus.stop()


def stopped_before(binary):
    launcher = session.AccessibilityBus()
    daemon = bus_daemon(launcher)
    os.kill(daemon, signal.SIGSTOP)
    try:
        early_and_late(binary, "stopped bus")
    finally:
        os.kill(daemon, signal.SIGCONT)
        launcher.stop()


def stopped_while_on(binary):
    launcher = session.AccessibilityBus()
    daemon = bus_daemon(launcher)
    reader = session.Reader("object:announcement", "object:state-changed")
    keys = reader.hear_keys()
    try:
        program, window = started(binary, "bus stopped while on")
        reader.application()
        before = len(keys())
        os.kill(daemon, signal.SIGSTOP)
        try:
            # Its first key is the first that the registry does not answer.
            still_works(window, "bus stopped while on")
            window.key("Tab")
            h.wait_until(lambda: stderr_lines(program), "the line that keys go to the program alone", timeout=5)
        finally:
            os.kill(daemon, signal.SIGCONT)

        def tab_heard():
            window.key("Tab")
            reader.pump(0.2)
            return ("Tab", True) in keys()[before:]
        h.wait_until(tab_heard, "a Tab heard by the reader once the bus answers again", timeout=10)
        timed_escape(program, window, "bus stopped while on")
        h.check(stderr_lines(program) == [KEYS_ALONE], "bus stopped while on: stderr" + program.describe_output())

        # An Escape that comes while a key waits for the silent registry.
        what = "a key, then Escape, the bus stopped"
        program, window = started(binary, what)
        reader.application()
        os.kill(daemon, signal.SIGSTOP)
        window.key("Tab")
        timed_escape(program, window, what)
        h.check(not stderr_lines(program), f"{what}: stderr" + program.describe_output())
    finally:
        os.kill(daemon, signal.SIGCONT)
        launcher.stop()


def test(binary):
    for case in (hung_address, failing_address, stopped_before, stopped_while_on):
        case(binary)


session.in_session()
h.run(test)
