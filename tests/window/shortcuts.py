"""The desktop's own keys: Ctrl+C puts the name shown on the clipboard, as
xclip reads it, and copies nothing while no name is shown; Ctrl+Q and
Ctrl+W end the program as Escape does, with status 0.
"""

import subprocess

import harness as h


def clipboard():
    return h.tool("xclip", "-selection", "clipboard", "-o", check_status=False)


def girls_name_beginning_with_m(window):
    """Chooses Female and M with the pointer and presses Generate; returns the
    name shown."""
    window.press(*h.button_middle(h.GENDER_BUTTON))
    window.wait_for(h.gender_panel_shown(), "the gender panel")
    window.press(*h.option_middle(h.GENDER_OPTIONS["Female"], 160))
    letter_at, generate_at = h.LAYOUTS["default"]
    window.wait_for(h.screen_is("Female", "No Preference", hovered=letter_at), "Female")
    window.press(*h.button_middle(letter_at))
    window.wait_for(h.letter_panel_shown(), "the letter panel")
    window.press(*h.option_middle(h.letter_option("M"), 28))
    window.wait_for(h.screen_is("Female", "M"), "M")
    suggestions = h.Suggestions()
    band = generate_at[1] + 32
    girls_m = h.names("Female", "M")
    window.press(*h.button_middle(generate_at))
    shown = window.wait_for(lambda shot: suggestions.read(shot, band, girls_m, h.PINK), "a girl's name with M")
    return suggestions.read(shown, band, girls_m, h.PINK)


def test(binary):
    # Something of another program's on the clipboard first; xclip holds it
    # until another program takes the clipboard.
    holder = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=True)
    try:
        holder.stdin.write("before")
        holder.stdin.close()
        h.wait_until(lambda: clipboard() == "before", "xclip to hold the clipboard")

        program, window, _ = h.start_at_start_screen(binary)
        window.key("ctrl+c")
        window.settled()
        h.check(clipboard() == "before", f"Ctrl+C with no name shown put {clipboard()!r} on the clipboard")

        name = girls_name_beginning_with_m(window)
        window.key("ctrl+c")
        h.wait_until(lambda: clipboard() == name, f"{name!r} on the clipboard after Ctrl+C (it holds {clipboard()!r})")
        window.key("ctrl+q")
        program.expect_clean_exit()
    finally:
        holder.kill()
        holder.wait(timeout=10)

    program, window, _ = h.start_at_start_screen(binary)
    window.key("ctrl+w")
    program.expect_clean_exit()


h.run(test)
