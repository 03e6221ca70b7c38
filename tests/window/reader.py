"""The program through a screen reader's eyes: AT-SPI, with a screen reader
said to be on. The tree of roles, names and states at start; the focus
events of Tab and Shift+Tab; the typical use done through AT-SPI alone (its
actions, no pointer, no key), the options appearing as radio buttons with
the current one checked; the suggestion heard as an announcement by a
reader that listens for them, and as a notification by one that does not;
and no CPU used while idle with a reader listening.
"""

import time

import atspi_session as session
import harness as h

GENDER_Q = "What is the gender of the baby?"
LETTER_Q = "Do you have a letter preference?"


def start_lines(gender, letter, focused):
    def button(name):
        mark = " focused" if name == focused else ""
        return name, mark

    lines = ["heading 'Corvella'", f"label '{GENDER_Q}'"]
    name, mark = button(f"Gender: {gender}")
    lines.append(f"push button '{name}' collapsed{mark}")
    lines.append(f"label '{LETTER_Q}'")
    name, mark = button(f"Letter: {letter}")
    lines.append(f"push button '{name}' collapsed{mark}")
    name, mark = button("Generate A New Name")
    lines.append(f"push button '{name}'{mark}")
    lines += ["link \"Kessomar, the maker's web page\"", "label 'Version: 1.0.0.6 Release'",
              "label 'A Kessomar Application'", "notification ''"]
    return lines


def test(binary, version):
    bus = session.AccessibilityBus(screen_reader=True)
    try:
        run(binary, version, session.Reader("object:state-changed:focused", "object:state-changed:showing"))
    finally:
        bus.stop()


def run(binary, version, reader):
    program, window, start = h.start_at_start_screen(binary)
    app = reader.application()
    frame = reader.frame(app)
    h.check(frame.getRoleName() == "frame" and frame.name == "Corvella", f"the frame is {reader.line(frame)}")

    def lines():
        return [reader.line(node).replace("1.0.0.6", version) for node in reader.nodes(frame)]

    want = [line.replace("1.0.0.6", version) for line in start_lines("Male", "No Preference", "Gender: Male")]
    h.wait_until(lambda: lines() == want, f"the start screen's tree {want}, it is {lines()}")
    # Each object stands where it is drawn: the gender button's hit area.
    gender = reader.find(frame, "Gender: Male")
    x, y, width, height = gender.queryComponent().getExtents(0)  # screen coordinates
    h.check((x - window.x, y - window.y, width, height) == h.main_button_area(h.GENDER_BUTTON),
            f"the gender button at {(x - window.x, y - window.y, width, height)}")

    # Tab and Shift+Tab move the focus, and the reader hears it.
    def focus_heard(name):
        return reader.wait_heard("object:state-changed:focused",
                                 lambda event: event[1] == name and event[2] == 1)
    window.key("Tab")
    focus_heard("Letter: No Preference")
    h.check("focused" not in reader.states(gender), "the gender button kept the focus after Tab")
    h.check("active" in reader.states(frame), "the frame is not active with the window focused")
    window.key("shift+Tab")
    focus_heard("Gender: Male")

    # The typical use through AT-SPI alone.
    reader.press(gender)
    male = reader.find(frame, "Male")
    h.check(male.getRoleName() == "radio button" and {"checked", "focused"} <= reader.states(male),
            f"the Male option is {reader.line(male)}")
    h.check("expanded" in reader.states(gender), "the gender button is not expanded with its panel open")
    group = [target.name for relation in male.getRelationSet()
             if relation.getRelationType() == reader.pyatspi.RELATION_MEMBER_OF
             for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
    h.check(sorted(group) == ["Female", "Male", "Undetermined"], f"the Male option's group is {group}")
    female = reader.find(frame, "Female")
    h.check(female.description == "Key F." and "checked" not in reader.states(female),
            f"the Female option is {reader.line(female)}, {female.description!r}")
    reader.press(female)
    letter = reader.find(frame, "Letter: No Preference")
    h.wait_until(lambda: reader.find(frame, "Gender: Female") and "Male" not in [n.name for n in reader.nodes(frame)],
                 "the gender panel closed on Female")
    reader.press(letter)
    h.wait_until(lambda: sum(1 for n in reader.nodes(frame) if n.getRoleName() == "radio button") == 27,
                 "the letter panel's 27 options")
    reader.press(reader.find(frame, "M"))
    generate = reader.find(frame, "Generate A New Name")
    h.wait_until(lambda: reader.find(frame, "Letter: M"), "\"Letter: M\"")

    # A reader that does not listen for announcements hears the suggestion
    # as a notification.
    reader.press(generate)
    girls_m = h.names("Female", "M")
    notice = reader.wait_heard("object:state-changed:showing",
                               lambda event: event[1].startswith("What about ") and event[2] == 1)
    line = notice[1]
    h.check(line[len("What about "):-1] in girls_m, f"the notification says {line!r}")
    h.check(reader.find(frame, line).getRoleName() == "label", f"{line!r} is not in the tree")

    # One that listens for them hears announcements, and no notification.
    reader.listen("object:announcement")
    reader.pump(0.3)
    reader.heard.clear()
    reader.press(reader.find(frame, "Generate A New Name"))
    reader.wait_heard("object:announcement", lambda event: event[3] == "Male, No Preference")
    # The fresh start made every object anew.
    reader.press(reader.find(frame, "Generate A New Name"))
    said = reader.wait_heard("object:announcement", lambda event: str(event[3]).startswith("What about "))
    h.check(str(said[3])[len("What about "):-1] in h.names("Male"), f"the announcement {said[3]!r}")
    h.check(not [e for e in reader.heard if e[0].startswith("object:state-changed:showing")],
            "a notification besides the announcement")

    # Idle with a reader listening.
    time.sleep(0.5)
    before = h.cpu_seconds(program.proc.pid)
    time.sleep(2.0)
    used = h.cpu_seconds(program.proc.pid) - before
    h.check(used < 0.05, f"{used:.2f} s of CPU in 2 s idle")

    window.key("Escape")
    program.expect_clean_exit()


session.in_session()
h.run(test)
