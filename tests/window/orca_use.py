"""A girl's name beginning with M, by keyboard alone, as Orca says it.

Debian's Orca, started before the program as a blind user's desktop has it
(orca_session.py), hears each key before the program does and says what
each step must: the window and the gender button when the program starts,
each control the focus comes to with its state in the same breath, the
options of a panel, the suggestion once, and the suggestion again on the
stop after Generate. Orca's own command Where Am I (keypad Enter) says
where the focus is and presses nothing. A keystroke listener of pyatspi
hears the keys; ten Tabs in a row are each said as they come, without a
queue building up behind them (the tenth within a bound, its time
printed); and Escape still ends the program.
"""

import time

import atspi_session as session
import harness as h
import orca_session

GENDER_MALE = ["Gender: Male collapsed push button.", "Opens the choices."]
GENERATE = ["Generate A New Name push button.", "Shows a name; pressed again, starts afresh."]
# Ten Tabs in a row: the bound the tenth is said within here, on a shared
# machine; alone it takes some tens of milliseconds.
TENTH_TAB_BOUND = 2.5


def suggestion(words, names, at):
    """The name in the line "What about <name>?" at words[at], or None."""
    line = words[at] if len(words) > at else ""
    start = line.find("What about ")
    end = line.rfind("?")
    name = line[start + len("What about "):end] if start >= 0 and end > start else None
    return name if name in names else None


def test(binary):
    with orca_session.Desktop() as desktop:
        orca = desktop.orca
        reader = session.Reader()
        keys = reader.hear_keys()
        mark = orca.mark()
        program = h.Program(binary)
        program.window()
        orca.says(mark, ["Corvella frame."] + GENDER_MALE, "the program's start")

        def step(key, echo, want, what):
            mark, _ = orca.key(key)
            return orca.says(mark, want, what, echo=echo)

        step("Tab", ["tab"], ["Letter: No Preference collapsed push button.", "Opens the choices."], "Tab")
        step("shift+Tab", ["left shift"], GENDER_MALE, "Shift+Tab back")
        step("Return", ["return"], ["Male.", "selected radio button", "Key M."], "Enter, the gender panel open")
        step("Down", [], ["Female.", "not selected radio button", "Key F."], "Down to Female")
        step("Return", ["return"], ["Gender: Female collapsed push button.", "Opens the choices."], "Enter, Female chosen")
        step("Tab", ["tab"], ["Letter: No Preference collapsed push button.", "Opens the choices."], "Tab to the letter button")
        step("space", ["space"], ["No Preference.", "selected radio button"], "Space, the letter panel open")
        step("m", ["m"], ["Letter: M collapsed push button.", "Opens the choices."], "M chosen by its key")
        step("Tab", ["tab"], GENERATE, "Tab to Generate")

        girls_m = h.names("Female", "M")
        mark, _ = orca.key("Return")
        said = orca.wait_said(mark, lambda words: any(suggestion([word], girls_m, 0) for word in words), "a suggestion from FemaleM.txt")
        name = next(suggestion([word], girls_m, 0) for word in said if suggestion([word], girls_m, 0))
        orca.says(mark, [f"notification What about {name}?"], "Enter on Generate", echo=["return"])
        step("Tab", ["tab"], [f"What about {name}? label."], "Tab to the suggestion, heard again")
        step("shift+Tab", ["left shift"], GENERATE, "Shift+Tab back to Generate")
        # Orca's Where Am I: Orca says where the focus is; Generate is not
        # pressed, which would start afresh.
        step("KP_Enter", [], ["Generate A New Name push button Shows a name; pressed again, starts afresh."], "Where Am I")
        step("Return", ["return"], ["notification Male, No Preference."], "Enter, afresh")

        # Ten Tabs, each said as it comes: from Generate, round the four
        # stops, the tenth lands on the gender button.
        for count in range(1, 11):
            mark, sent = orca.key("Tab")
            time.sleep(0.3)
        took = orca.first_words_after(mark, sent, lambda words: words == GENDER_MALE[0], "the tenth Tab said")
        print(f"the tenth of ten Tabs 0.3 s apart was said {took:.3f} s after its key")
        h.check(took < TENTH_TAB_BOUND, f"the tenth Tab was said {took:.2f} s after its key")

        # (Keypad Enter is not among them: Orca consumed it, and the registry
        # hands a consumed key to no later listener.)
        heard = keys()
        for name, pressed in (("Tab", True), ("Tab", False), ("Return", True), ("Return", False)):
            h.check((name, pressed) in heard, f"the keystroke listener did not hear {name} {'pressed' if pressed else 'released'}")

        orca.key("Escape")
        program.expect_clean_exit()


session.in_session()
h.run(test)
