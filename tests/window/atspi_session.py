"""A desktop session for screen reader tests: a session bus of its own
(dbus-run-session), the accessibility bus that at-spi-bus-launcher starts on
it, and pyatspi to read the program as a screen reader does.

in_session() re-executes the script under dbus-run-session unless it is
already there; the harness then puts it under Xvfb as usual.
"""

import os
import subprocess
import sys
import time

import harness as h

INSIDE = "CORVELLA_TEST_SESSION_BUS"
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def in_session():
    if os.environ.get(INSIDE) == "1":
        return
    env = dict(os.environ)
    env[INSIDE] = "1"
    args = ["dbus-run-session", "--", sys.executable, os.path.abspath(sys.argv[0])] + sys.argv[1:]
    os.execvpe(args[0], args, env)


def bus_call(*args, timeout=5):
    return h.tool("gdbus", "call", "--session", *args, timeout=timeout)


def has_owner(name):
    reply = bus_call("--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus",
                     "--method", "org.freedesktop.DBus.NameHasOwner", name)
    return "true" in reply


class AccessibilityBus:
    """at-spi-bus-launcher on the session bus, stopped at the end."""

    def __init__(self, screen_reader=True):
        self.proc = subprocess.Popen([LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, start_new_session=True)
        h.wait_until(lambda: has_owner("org.a11y.Bus"), "the accessibility bus")
        if screen_reader:
            self.set("ScreenReaderEnabled", True)

    def set(self, flag, on):
        bus_call("--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                 "--method", "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", flag,
                 "<true>" if on else "<false>")

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class Reader:
    """What a screen reader sees of the program through AT-SPI, and the
    events it has heard, by type."""

    def __init__(self, *events):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.heard = []
        for event in events:
            self.listen(event)

    def hear_keys(self):
        """A keystroke listener, as a reader registers one with the
        registry: returns a function that gives the keys heard so far, as
        (keysym name, pressed)."""
        pyatspi = self.pyatspi
        names = {0xff09: "Tab", 0xff0d: "Return", 0xff8d: "KP_Enter", 0xff1b: "Escape"}
        keys = []

        def heard(event):
            keys.append((names.get(event.id, event.event_string), event.type == pyatspi.KEY_PRESSED_EVENT))
            return False
        pyatspi.Registry.registerKeystrokeListener(heard, mask=[0], kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
                                                   synchronous=False, preemptive=False)
        self._keys = heard

        def so_far():
            self.pump()
            return list(keys)
        return so_far

    def listen(self, event):
        self.pyatspi.Registry.registerEventListener(self._hear, event)

    def _hear(self, event):
        try:
            name = event.source.name
        except Exception:
            name = None
        self.heard.append((event.type, name, event.detail1, event.any_data))

    def pump(self, seconds=0.0):
        deadline = time.monotonic() + seconds
        while True:
            while self.context.pending():
                self.context.iteration(False)
            if time.monotonic() >= deadline:
                return
            time.sleep(0.02)

    def application(self, name="Corvella", timeout=10):
        def found():
            desktop = self.pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.name == name:
                    return app
            return None
        return h.wait_until(found, f"the application {name} on the accessibility bus", timeout)

    def frame(self, app):
        h.check(app.childCount == 1, f"the application holds {app.childCount} objects, not one frame")
        return app.getChildAtIndex(0)

    def nodes(self, frame):
        return [frame.getChildAtIndex(i) for i in range(frame.childCount)]

    def states(self, node):
        return {self.pyatspi.stateToString(s) for s in node.getState().getStates()}

    def line(self, node):
        """A node as role, name and the states a reader says."""
        states = self.states(node)
        said = [s for s in ("focused", "checked", "expanded") if s in states]
        if "expandable" in states and "expanded" not in states:
            said.append("collapsed")
        return " ".join([node.getRoleName(), repr(node.name)] + sorted(said))

    def find(self, frame, name, timeout=5):
        def found():
            for node in self.nodes(frame):
                if node.name == name:
                    return node
            return None
        return h.wait_until(found, f"an object called {name!r}", timeout)

    def press(self, node):
        action = node.queryAction()
        h.check(action.nActions == 1 and action.getName(0) == "click", f"{node.name!r} cannot be pressed")
        action.doAction(0)

    def wait_heard(self, kind, what, timeout=5):
        def found():
            self.pump()
            for event in self.heard:
                if event[0].startswith(kind) and what(event):
                    return event
            return None
        return h.wait_until(found, f"an event {kind}", timeout)
