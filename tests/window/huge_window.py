"""A window made larger than a surface can be had for is drawn at a size
that can be, not given up on.

Another program resizes the window to 12000 x 6750, the scene's shape, while
the program may take only some 256 MiB more address space than it has (a
surface of that size is 309 MiB). The program makes the window smaller, in its shape, until
it can draw, shows the scene there (its background at the top left, at the
new scale), goes on taking input and ends on Escape with 0 and nothing said.
A sanitizer build, which reserves far more address space than it uses,
cannot be held to such a limit and skips the limit's part.
"""

import resource

import harness as h

ASKED = (12000, 6750)
HEADROOM = 256 << 20


def address_space(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmSize:"):
                return int(line.split()[1]) * 1024
    raise h.TestFailure("no VmSize")


def test(binary):
    program, window, _ = h.start_at_start_screen(binary)
    if program.sanitized:
        print("skipped under a sanitizer: the address space cannot be limited")
        window.key("Escape")
        program.expect_clean_exit()
        return
    limit = address_space(program.proc.pid) + HEADROOM
    resource.prlimit(program.proc.pid, resource.RLIMIT_AS, (limit, limit))
    h.tool("xdotool", "windowsize", window.id, str(ASKED[0]), str(ASKED[1]))

    def made_smaller():
        h.check(program.alive(), f"the program ended ({program.proc.returncode})" + program.describe_output())
        width, height = window.update_geometry()
        return width < ASKED[0] and width * height * 4 < HEADROOM
    h.wait_until(made_smaller, "the window to be made smaller", timeout=10)
    # The scene fills the window; its top left is background.
    window.wait_for(lambda shot: h.near(shot.pixel(20, 20), h.SKY_BLUE), "the background at the top left")

    window.key("Escape")
    program.expect_clean_exit()


h.run(test)
