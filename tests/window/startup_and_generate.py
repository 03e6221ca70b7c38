"""Start-up, the Generate cycle and Escape.

The window is titled Corvella and shows the sky-blue start screen with its
title; idle, the program waits for input without drawing. Generate shows a
boy's name as the left button goes down (the right button does nothing), a
second press takes it away, a third shows one again; Escape ends the program
at once with status 0.
"""

import time

import harness as h


def test(binary):
    program = h.Program(binary)
    window = program.window()
    window.move(*h.AWAY)
    h.check((window.width, window.height) == (960, 540), f"window is {window.width}x{window.height}, not 960x540")
    title = h.tool("xprop", "-id", window.id, "WM_NAME", "_NET_WM_NAME")
    h.check('WM_NAME(STRING) = "Corvella"' in title and '_NET_WM_NAME(UTF8_STRING) = "Corvella"' in title,
            f"window title: {title}")

    start = window.wait_for(h.screen_is("Male", "No Preference"), "the sky-blue start screen")
    h.check(start.count((400, 16, 560, 40), lambda c: h.near(c, h.WHITE)) > 50, "no white title pixels")
    h.check(h.title_is_drawn(start, h.SKY_BLUE), "the title is not \"Corvella\" centred at x 480, top y 16")

    suggestions = h.Suggestions()
    _, generate_at = h.LAYOUTS["default"]
    band = generate_at[1] + 32
    h.check(not suggestions.present(start, band, h.SKY_BLUE), "something shows below Generate before any press")

    before = h.cpu_seconds(program.proc.pid)
    time.sleep(1.0)
    used = h.cpu_seconds(program.proc.pid) - before
    h.check(used < 0.1, f"idle, the program used {used:.2f} s of CPU in 1 s")

    boys = h.names("Male")
    shown = lambda shot: suggestions.read(shot, band, boys, h.SKY_BLUE)  # noqa: E731
    gone = lambda shot: not suggestions.present(shot, band, h.SKY_BLUE)  # noqa: E731
    generate = h.button_middle(generate_at)

    window.press(*generate, button=3)
    h.check(gone(window.settled()), "a right-button press on Generate showed a suggestion")
    window.button_down(*generate)
    window.wait_for(shown, "\"What about <a boy's name>?\" below Generate, the button still down")
    window.button_up()
    h.check(shown(window.settled()), "the suggestion went when the button came up")
    window.press(*generate)
    restarted = window.wait_for(gone, "the suggestion to go on the second press")
    h.check(h.screen_is("Male", "No Preference", hovered=generate_at)(restarted),
            "after the restart the screen is not the start screen")
    window.press(*generate)
    window.wait_for(shown, "a suggestion again on the third press")

    window.key("Escape")
    program.expect_clean_exit(within=2.0)


h.run(test)
