"""Watching for a screen reader costs a start nothing: with no session bus,
with a session bus whose accessibility bus is not running (it is not
started for the question), and with one whose accessibility bus hangs
(owns its name and never answers), the program shows its start screen as
fast as with no bus at all, and Escape ends it at once.
"""

import statistics
import subprocess
import sys
import time

import atspi_session as session
import harness as h

STARTS = 3
HANG = """
import dbus, sys, time
dbus.SessionBus().request_name("org.a11y.Bus")
print("owned", flush=True)
time.sleep(600)
"""


def start_time(binary, env):
    began = time.monotonic()
    program = h.Program(binary, env)
    window = program.window()
    window.wait_for(h.background_is("Male"), "the start screen")
    took = time.monotonic() - began
    window.key("Escape")
    program.expect_clean_exit()
    return took


def times(binary, env):
    return [start_time(binary, env) for _ in range(STARTS)]


def test(binary):
    no_bus = times(binary, {"DBUS_SESSION_BUS_ADDRESS": None, "XDG_RUNTIME_DIR": None})

    # No accessibility bus: none may be started.
    h.check(not session.has_owner("org.a11y.Bus"), "an accessibility bus before the test")
    quiet = times(binary, {})
    h.check(not session.has_owner("org.a11y.Bus"), "the program started the accessibility bus")

    hung = subprocess.Popen([sys.executable, "-c", HANG], stdout=subprocess.PIPE, start_new_session=True)
    try:
        h.check(hung.stdout.readline().strip() == b"owned", "the hanging bus did not take its name")
        hanging = times(binary, {})
    finally:
        hung.kill()
        hung.wait()

    base = statistics.median(no_bus)
    for what, taken in (("an idle session bus", quiet), ("a hung accessibility bus", hanging)):
        # Starts under Xvfb on a busy machine spread by tens of milliseconds;
        # a wait on the bus would take seconds.
        h.check(statistics.median(taken) < base + 0.25,
                f"with {what} the start took {[round(t, 3) for t in taken]} s, "
                f"without a bus {[round(t, 3) for t in no_bus]} s")
    print(f"start to the start screen (median of {STARTS}): no bus {base:.3f} s, "
          f"idle bus {statistics.median(quiet):.3f} s, hung bus {statistics.median(hanging):.3f} s")


session.in_session()
h.run(test)
