"""Under a window manager, the first window fits the screen with its frame.

On a 1000 x 300 screen with openbox, which puts a title bar and borders
round the window, the window opens at the largest 16:9 size that fits the
screen together with that frame (as the window manager tells it in
_NET_FRAME_EXTENTS): the frame and the whole scene are on the screen, in
the short, wide arrangement that a window this small gets, the version and
credit lines included.
"""

import subprocess

import harness as h

SCREEN = (1000, 300)


def window_manager_running():
    done = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True, timeout=10)
    return "window id" in done.stdout


def frame_extents(window):
    """left, right, top, bottom of the frame round the window."""
    text = h.tool("xprop", "-id", window.id, "_NET_FRAME_EXTENTS")
    h.check("=" in text, f"the window manager set no _NET_FRAME_EXTENTS: {text.strip()}")
    return [int(value) for value in text.split("=", 1)[1].split(",")]


def test(binary):
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        h.wait_until(window_manager_running, "openbox to manage the screen", timeout=10)
        program = h.Program(binary)
        window = program.window()
        left, right, top, bottom = frame_extents(window)
        h.check(top > 0, f"openbox put no title bar round the window ({left}, {right}, {top}, {bottom})")
        x0, y0 = window.x - left, window.y - top
        x1, y1 = window.x + window.width + right, window.y + window.height + bottom
        h.check(0 <= x0 and 0 <= y0 and x1 <= SCREEN[0] and y1 <= SCREEN[1],
                f"the window {window.width}x{window.height} at ({window.x}, {window.y}) with its frame "
                f"({left}, {right}, {top}, {bottom}) reaches ({x0}, {y0})-({x1}, {y1}), off the {SCREEN[0]}x{SCREEN[1]} screen")
        h.check(window.width * 9 == window.height * 16, f"the window is {window.width}x{window.height}, not 16:9")
        # The largest such size: one step of 16 x 9 more would not fit.
        h.check(window.height + 9 + top + bottom > SCREEN[1], f"the window is {window.height} high, smaller than needed")

        scale, offset = h.scene_viewport(window.width, window.height, h.WIDE["scene"])
        white = lambda colour: h.near(colour, h.WHITE, 40)  # noqa: E731

        def box(x0, y0, x1, y1):
            return (round(offset[0] + x0 * scale), round(offset[1] + y0 * scale),
                    round(offset[0] + x1 * scale), round(offset[1] + y1 * scale))

        (vx, vy), (cx, cy) = h.WIDE["version"], h.WIDE["credit"]

        def lines_shown(shot):
            return all(shot.count(area, white) >= 10 for area in (box(vx, vy, vx + 146, vy + 14), box(cx - 142, cy, cx, cy + 14)))
        window.move(10, 10)
        window.wait_for(lambda shot: lines_shown(shot) and h.near(shot.pixel(*box(300, 226, 301, 227)[:2]), h.SKY_BLUE),
                        "the version and credit lines on the screen")
        window.key("Escape")
        program.expect_clean_exit()
    finally:
        manager.kill()
        manager.wait(timeout=10)


h.run(test, screen=SCREEN)
