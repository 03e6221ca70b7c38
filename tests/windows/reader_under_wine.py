"""corvella.exe through a Windows screen reader's eyes: MSAA, asked from a
process of its own (msaa_client.exe) under wine, on Xvfb with openbox.

    reader_under_wine.py CORVELLA.EXE MSAA_CLIENT.EXE VERSION

The window's client holds every control and text with its name, role and
states, each where it is drawn; Tab and Shift+Tab move the focus and the
reader hears each move; the typical use is done by default actions alone
(no pointer, no key), the changes of state and name heard as they come, and
the suggestion is heard as an alert and read back from the tree.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine  # noqa: E402
from wine import WineProgram, h, window_manager  # noqa: E402

GENDER_Q = "What is the gender of the baby?"
LETTER_Q = "Do you have a letter preference?"


class Seen:
    """One object as the client prints it."""

    def __init__(self, line):
        fields = line.split("\t") + [""] * 7
        self.role, self.name, states, self.description, self.action, self.shortcut, place = fields[:7]
        self.states = set(states.split())
        self.place = tuple(int(n) for n in place.split()) if place else None

    def __repr__(self):
        return f"{self.role} {self.name!r} {' '.join(sorted(self.states))}"


def start_lines(version):
    return [
        "client 'Corvella' focusable",
        "static text 'Corvella' readonly",
        f"static text '{GENDER_Q}' readonly",
        "push button 'Gender: Male' collapsed focusable focused",
        f"static text '{LETTER_Q}' readonly",
        "push button 'Letter: No Preference' collapsed focusable",
        "push button 'Generate A New Name' focusable",
        "link \"Kessomar, the maker's web page\" focusable linked",
        f"static text 'Version: {version} Release' readonly",
        "static text 'A Kessomar Application' readonly",
    ]


def test(exe, client, version):
    manager = window_manager()
    try:
        run(exe, client, version)
    finally:
        manager.kill()
        manager.wait()


def run(exe, client, version):
    program = WineProgram(exe)
    window = program.window(timeout=60)
    window.move(*h.AWAY)
    window.wait_for(h.screen_is("Male", "No Preference"), "the start screen")

    def ask(*arguments):
        status, out, err = wine.run([client, *arguments])
        h.check(status == 0, f"msaa_client {' '.join(arguments)}: status {status}: {err.decode().strip()}")
        return out.decode()

    def tree():
        return [Seen(line) for line in ask("tree").splitlines()]

    def find(name):
        return next((seen for seen in tree() if seen.name == name), None)

    want = start_lines(version)
    h.wait_until(lambda: [repr(seen) for seen in tree()] == want,
                 f"the start screen's tree {want}, it is {tree()}", 20)
    gender = find("Gender: Male")
    h.check(gender.action == "Press" and gender.description, f"the gender button says {gender.description!r}, "
            f"its action {gender.action!r}")
    x, y, width, height = gender.place
    h.check((x - window.x, y - window.y, width, height) == h.main_button_area(h.GENDER_BUTTON),
            f"the gender button at {(x - window.x, y - window.y, width, height)}")

    # Tab and Shift+Tab move the focus, and the reader hears it.
    listener = WineProgram(["wine", client, "listen", "90"])

    def heard():
        return [line.split("\t", 1) for line in listener.output()[0].splitlines()]

    h.wait_until(lambda: ["ready"] in heard(), "the reader's hook on the window's events", 30)

    def heard_event(kind, condition, what):
        def found():
            for event in heard():
                if event[0] == kind and len(event) == 2 and condition(Seen(event[1])):
                    return Seen(event[1])
            return None
        return h.wait_until(found, what, 10)

    window.key("Tab")
    heard_event("focus", lambda seen: seen.name == "Letter: No Preference" and "focused" in seen.states,
                "the focus on the letter button heard after Tab")
    h.check("focused" not in find("Gender: Male").states, "the gender button kept the focus after Tab")
    window.key("shift+Tab")
    heard_event("focus", lambda seen: seen.name == "Gender: Male", "the focus back on the gender button")

    # The typical use by default actions alone.
    ask("do", "Gender: Male")
    heard_event("state", lambda seen: seen.name == "Gender: Male" and "expanded" in seen.states,
                "the gender button's state heard to change to expanded")
    options = [seen for seen in tree() if seen.role == "radio button"]
    h.check([repr(seen) for seen in options] == ["radio button 'Male' checked focusable focused",
                                                 "radio button 'Female' focusable",
                                                 "radio button 'Undetermined' focusable"],
            f"the gender options are {options}")
    female = options[1]
    h.check(female.action == "Check" and female.shortcut == "F" and GENDER_Q in female.description,
            f"the Female option: {female.action!r}, {female.shortcut!r}, {female.description!r}")
    ask("do", "Female")
    heard_event("name", lambda seen: seen.name == "Gender: Female", "the gender button's name heard to change")
    h.wait_until(lambda: find("Gender: Female") and not find("Male"), "the gender panel closed on Female")
    ask("do", "Letter: No Preference")
    h.wait_until(lambda: sum(1 for seen in tree() if seen.role == "radio button") == 27,
                 "the letter panel's 27 options")
    ask("do", "M")
    h.wait_until(lambda: find("Letter: M"), "\"Letter: M\"")
    ask("do", "Generate A New Name")
    alert = heard_event("alert", lambda seen: seen.name.startswith("What about "), "the suggestion heard")
    name = alert.name[len("What about "):alert.name.index("?")]
    h.check(name in h.names("Female", "M"), f"the alert says {alert.name!r}")
    h.wait_until(lambda: find(f"What about {name}?"), f"\"What about {name}?\" in the tree")

    window.key("Escape")
    program.expect_clean_exit(within=5.0)
    listener.stop()


h.run(test, screen=(1280, 800))
