"""Orca itself, for tests that hear the program as a blind user does.

A desktop of the test's own: the X server that harness.run starts, the
session bus that atspi_session.in_session starts, openbox to give windows
the focus, the accessibility bus, and Debian's Orca with a home of its own
(settings, caches, runtime folder), so that parallel runs share nothing.
Orca speaks to no speech server here: what it says is read from the SPEECH
OUTPUT lines of its debug file, each with the time Orca said it.

A test script calls atspi_session.in_session() and harness.run(test); in
the test, `with Desktop() as desktop:` starts it all and stops it again, and
desktop.orca hears what is said.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import atspi_session
import harness as h

HERE = os.path.dirname(os.path.abspath(__file__))
# Debian's python, which has pyatspi and Orca's modules.
PYTHON = "/usr/bin/python3"

_LINE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s?(?:\{.*)?$")


def _seconds_of_day(stamp):
    """Local time of day, in seconds, as the debug file writes its times."""
    local = time.localtime(stamp)
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + (stamp % 1)


def is_echo(words):
    """Orca's echo of a key ("tab ", "left shift "): its name and the locking
    keys' state, which is empty here, after a space."""
    return words.endswith(" ") and words == words.lower()


class Said:
    """One thing Orca said: its words and when, in seconds of the day."""

    def __init__(self, at, words):
        self.at = at
        self.words = words

    def __repr__(self):
        return repr(self.words)


class Orca:
    def __init__(self, home):
        self.home = home
        self.log = os.path.join(home, "orca-debug.txt")
        runtime = os.path.join(home, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ)
        env.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, "config"),
            "XDG_DATA_HOME": os.path.join(home, "data"),
            "XDG_CACHE_HOME": os.path.join(home, "cache"),
            "XDG_RUNTIME_DIR": runtime,
            # Orca's settings and the desktop's stay in memory.
            "GSETTINGS_BACKEND": "memory",
            # No speech server is started: speech goes to the debug file only.
            "SPEECHD_CMD": "/bin/false",
        })
        env.pop(h.INSIDE_X, None)
        self.output = open(os.path.join(home, "orca-output.txt"), "w+")
        self.proc = subprocess.Popen([PYTHON, os.path.join(HERE, "run_orca.py"), self.log, os.path.join(home, "orca")],
                                     stdin=subprocess.DEVNULL, stdout=self.output, stderr=subprocess.STDOUT,
                                     env=env, start_new_session=True)
        try:
            self.wait_said(0, lambda words: "Screen reader on." in words, "Orca to start", timeout=30)
        except h.TestFailure as failure:
            self.output.seek(0)
            raise h.TestFailure(f"{failure}; its output: {self.output.read().strip()}") from None

    def speech(self):
        """Everything said so far, in order."""
        said = []
        try:
            with open(self.log, encoding="utf-8", errors="replace") as lines:
                for line in lines:
                    found = _LINE.match(line.rstrip("\n"))
                    if found:
                        hours, minutes, seconds, words = found.groups()
                        said.append(Said(int(hours) * 3600 + int(minutes) * 60 + float(seconds), words))
        except FileNotFoundError:
            pass
        return said

    def mark(self):
        """Where the speech stands now; the words after it are since()."""
        return len(self.speech())

    def since(self, mark):
        return [said.words for said in self.speech()[mark:]]

    def wait_said(self, mark, holds, what, timeout=10):
        """Waits until holds(words since mark) and returns the words."""
        last = []

        def check():
            last[:] = self.since(mark)
            return holds(last)
        try:
            h.wait_until(check, what, timeout)
        except h.TestFailure as failure:
            raise h.TestFailure(f"{failure}; Orca said {last}") from None
        return last

    def says(self, mark, want, what, echo=(), timeout=10, quiet=0.4, ignore=()):
        """Checks that Orca says exactly `want` after mark, and echoes the
        keys `echo` ("tab", "return"): waits for it, then for `quiet`
        seconds more in which nothing else may come. A key's echo may come
        before or after what the key brings, as Orca hears its press and its
        release; lines in `ignore` may come anywhere. Returns what was said
        besides the echoes."""
        def parts(words):
            echoes = sorted(word.strip() for word in words if is_echo(word))
            return [word for word in words if not is_echo(word) and word not in ignore], echoes
        want_echo = sorted(echo)
        self.wait_said(mark, lambda words: [len(part) for part in parts(words)] >= [len(want), len(want_echo)],
                       f"Orca to say {want} for {what}", timeout)
        time.sleep(quiet)
        said = self.since(mark)
        words, echoes = parts(said)
        h.check(words == want and echoes == want_echo, f"for {what} Orca said {said}, not {want} with the echo {want_echo}")
        return words

    def quiet(self, seconds=0.5, timeout=10):
        """Waits until Orca has said nothing new for `seconds`."""
        deadline = time.monotonic() + timeout
        last, since = self.mark(), time.monotonic()
        while time.monotonic() - since < seconds:
            h.check(time.monotonic() < deadline, f"Orca went on speaking for {timeout} s: {self.since(last)}")
            time.sleep(0.05)
            now = self.mark()
            if now != last:
                last, since = now, time.monotonic()

    def key(self, name, mark=None):
        """A key press and release on the focused window, as the keyboard
        gives it; returns the speech's mark and the time the key went."""
        mark = self.mark() if mark is None else mark
        sent = _seconds_of_day(time.time())
        h.tool("xdotool", "key", name)
        return mark, sent

    def first_words_after(self, mark, sent, holds, what, timeout=10):
        """How long after `sent` Orca began to say the first words since
        mark for which holds(words)."""
        found = []

        def check():
            found[:] = [said for said in self.speech()[mark:] if holds(said.words)]
            return found
        try:
            h.wait_until(check, what, timeout)
        except h.TestFailure as failure:
            raise h.TestFailure(f"{failure}; Orca said {self.since(mark)}") from None
        return (found[0].at - sent) % 86400

    def stop(self):
        _stop(self.proc)
        self.output.close()


def _stop(proc):
    if proc.poll() is None:
        try:
            os.killpg(proc.pid, 9)
        except ProcessLookupError:
            pass
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        pass


def _window_manager_running():
    done = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True, timeout=10)
    return "window id" in done.stdout


class Desktop:
    """openbox, the accessibility bus and Orca, in that order; stopped in
    the other. The test's own programs are started after it."""

    def __enter__(self):
        self.home = tempfile.mkdtemp(prefix="corvella-orca-")
        self.parts = []
        try:
            manager = subprocess.Popen(["openbox", "--sm-disable"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, start_new_session=True)
            self.parts.append(lambda: _stop(manager))
            h.wait_until(_window_manager_running, "openbox to manage the screen", timeout=10)
            # Orca turns accessibility on itself, as it does on a desktop.
            bus = atspi_session.AccessibilityBus(screen_reader=False)
            self.parts.append(bus.stop)
            self.orca = Orca(self.home)
            self.parts.append(self.orca.stop)
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, kind, value, trace):
        if kind is not None and getattr(self, "orca", None):
            print("Orca's last words:", self.orca.since(max(0, self.orca.mark() - 30)))
        for stop in reversed(self.parts):
            stop()
        shutil.rmtree(self.home, ignore_errors=True)
        return False
