"""What the screen reader bridge makes, it lets go of, with a reader listening.

Under heaptrack, with a pyatspi client listening for a reader's events:

- presses of Generate through AT-SPI and with the keyboard, half of them
  starting the scene afresh so that every element is made anew: at the end
  of what describing the scene allocated, nothing is still held but the
  few things made once (GLib's types): not the objects of the elements gone,
  nor what the AT-SPI bridge made for their changes;
- a bridge that cannot start (NO_AT_BRIDGE=1 has the AT-SPI bridge refuse),
  the reader turned off and on again many times: one line on stderr, and
  nothing of the attempts still held.

RSS over long runs is bench/reader_memory's to show. A sanitizer build,
which has its own allocator, skips this.
"""

import os
import re
import subprocess
import tempfile
import time

import atspi_session as session
import harness as h

ACTIONS = 400
KEYS = 200
FLIPS = 10
# At most this many of one kind may be held at the end: a leak of every
# press or start holds hundreds.
ONCE = 3
HEADER = re.compile(r"^\S+ leaked over (\d+) calls from:$")


def traced(binary, folder, env_line=""):
    """A stand-in for the program that runs it under heaptrack."""
    output = os.path.join(folder, "heap")
    script = os.path.join(folder, "corvella-under-heaptrack")
    with open(script, "w") as f:
        f.write(f"#!/bin/sh\n{env_line}G_SLICE=always-malloc exec heaptrack -o {output} {binary} >/dev/null\n")
    os.chmod(script, 0o755)
    return script, output + ".zst"


def most_leaked(record, frame):
    """The most allocations that one call stack passing `frame` made and
    still held at the end: what is made once (GLib's types and classes) is
    one each, what is made again and again as many as it was made."""
    done = subprocess.run(["heaptrack_print", "-f", record, "--print-leaks", "1", "--print-peaks", "0",
                           "--print-allocators", "0", "--print-temporary", "0", "-n", "100000", "-s", "100000"],
                          capture_output=True, text=True, timeout=120)
    h.check(done.returncode == 0, f"heaptrack_print failed: {done.stderr.strip()}")
    most = 0
    calls = 0
    for line in done.stdout.splitlines():
        match = HEADER.match(line)
        if match:
            calls = int(match[1])
        elif line.startswith("    ") and frame in line:
            most = max(most, calls)
    return most


def presses(binary, folder):
    bus = session.AccessibilityBus()
    reader = session.Reader("object:state-changed", "object:children-changed", "object:property-change",
                            "object:announcement")
    script, record = traced(binary, folder)
    program = h.Program(script)
    try:
        window = program.window()
        frame = reader.frame(reader.application())
        for _ in range(ACTIONS):
            reader.find(frame, "Generate A New Name").queryAction().doAction(0)
            reader.pump()
            reader.heard.clear()
        reader.find(frame, "Generate A New Name").queryComponent().grabFocus()
        reader.pump(0.3)
        h.tool("xdotool", "windowfocus", "--sync", window.id)
        h.tool("xdotool", "key", "--delay", "2", "--repeat", str(KEYS), "Return", timeout=60)
        reader.pump(0.5)
        window.key("Escape")
        h.check(program.wait_exit(30) == 0, "the program did not end with 0" + program.describe_output())
    finally:
        bus.stop()
    held = most_leaked(record, "rt::ReaderTree::describe")
    h.check(held <= ONCE, f"after {ACTIONS} actions and {KEYS} keys, {held} allocations of one kind made in "
                          f"describing the scene are still held")


def refused_starts(binary, folder):
    bus = session.AccessibilityBus()
    script, record = traced(binary, folder, "NO_AT_BRIDGE=1 ")
    program = h.Program(script)
    try:
        window = program.window()
        h.wait_until(lambda: program.output()[1].strip(), "the line that the bridge did not start", timeout=10)
        for _ in range(FLIPS):
            # The launcher turns IsEnabled on with ScreenReaderEnabled.
            bus.set("ScreenReaderEnabled", False)
            bus.set("IsEnabled", False)
            bus.set("ScreenReaderEnabled", True)
            # Time for that start to be tried before the next.
            time.sleep(0.2)
        window.key("Tab")
        window.key("Escape")
        status = program.wait_exit(30)
        # Less heaptrack's own lines at the end.
        lines = [line for line in program.output()[1].splitlines()
                 if line and not line.startswith(("heaptrack stats", "\t"))]
        h.check(status == 0 and lines == ["screen reader bridge not started: the AT-SPI bridge did not start"],
                f"status {status}" + program.describe_output())
    finally:
        bus.stop()
    held = most_leaked(record, "rt::ReaderTree::ReaderTree")
    # One class each of the two kinds of object is made once.
    h.check(held <= 2, f"{held} allocations of one kind of {FLIPS + 1} refused starts are still held")


def test(binary):
    if h._is_sanitized(binary):
        print("skipped: a sanitizer build has its own allocator")
        return
    for case in (presses, refused_starts):
        with tempfile.TemporaryDirectory() as folder:
            case(binary, os.environ.get("KEEP_HEAP") or folder)


session.in_session()
h.run(test)
