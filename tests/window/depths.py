"""The window starts on X screens of 8, 16, 24 and 30 bits.

On a 16-, 24- and 30-bit screen the program starts and shows the start
screen: the background, the buttons in their frames and captions, and the
title over its halo as SDL_ttf renders it (within the tolerance that a
16-bit screen's rounding needs); then Escape ends it with status 0 and
nothing on stderr. A 30-bit screen has no software framebuffer in SDL, so
the window is drawn through SDL's accelerated surface; an 8-bit one has
neither that nor a renderer, so the window is drawn with XPutImage in the
nearest of the colours the screen's colour map gives, and the start screen
shows in them: a blue background, light buttons, a white title. The window
says how it is drawn in one line, only when CORVELLA_DEBUG is set.
"""

import sys

import harness as h

DRAWN = {30: "drawing through SDL's accelerated window surface", 8: "drawing with XPutImage"}
# Of the screen's colours at 8 bits, the nearest to the scene's.
EIGHT_BITS = 70


def start_screen_in_few_colours(shot):
    sky = all(h.near(shot.pixel(x, y), h.SKY_BLUE, EIGHT_BITS) for x, y in ((20, 60), (700, 200), (940, 30)))
    button = h.near(shot.pixel(*h.button_middle(h.GENDER_BUTTON)), h.BUTTON_FILL["Male"][0], EIGHT_BITS)
    title = shot.count((440, 16, 520, 44), lambda colour: h.near(colour, h.WHITE, 20)) > 40
    return sky and button and title


def test(binary, depth):
    depth = int(depth)
    for debug in (None, "1") if depth in DRAWN else (None,):
        env = {"CORVELLA_DEBUG": debug}
        if depth == 30 and h._is_sanitized(binary):
            # The accelerated surface loads Mesa's GL driver and unloads it
            # at the end; blocks that the driver keeps are then of no module
            # that a suppression could name. The other tests check for leaks.
            env["LSAN_OPTIONS"] = h.program_environment(binary)["LSAN_OPTIONS"] + ":detect_leaks=0"
        program = h.Program(binary, env)
        window = program.window()
        window.move(*h.AWAY)
        if depth == 8:
            window.wait_for(start_screen_in_few_colours, "the start screen in the 8-bit screen's colours")
        else:
            shot = window.wait_for(h.screen_is("Male", "No Preference"), f"the start screen on a {depth}-bit screen")
            h.check(h.title_is_drawn(shot, h.SKY_BLUE), f"the title is not drawn as SDL_ttf renders it at {depth} bits")
        window.key("Escape")
        if not debug:
            program.expect_clean_exit()
            continue
        status = program.wait_exit(5.0)
        lines = program.output()[1].splitlines()
        h.check(status == 0 and len(lines) == 1 and DRAWN[depth] in lines[0],
                f"with CORVELLA_DEBUG=1: status {status}, expected 0 and one line saying {DRAWN[depth]!r}"
                + program.describe_output())


h.run(test, screen=(1280, 800), depth=int(sys.argv[2]) if len(sys.argv) > 2 else 24)
