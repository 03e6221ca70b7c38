"""corvella.exe at the display's scale, under wine on Xvfb with openbox.

    scale_under_wine.py CORVELLA.EXE DPI_CHANGE.EXE

In a wine prefix of its own, at each of 96, 144 and 192 dpi (the LogPixels
setting, as Windows' display scale of 100, 150 and 200 %), the first window
is 960 x 540 times the scale and its captions as much taller and wider; at 288 dpi,
too large for the screen, it is fitted to the screen with its frame, in the
scene's shape. Wine sends no message when a monitor's scale changes, so
dpi_change.exe sends a real window the ones Windows sends, and the window
keeps its size on the screen.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine  # noqa: E402
from wine import OwnPrefix, WineProgram, h, window_manager  # noqa: E402

SCREEN = (2560, 1600)


def ink_box(shot, scale, position):
    """The width and height of the caption on the main button at
    `position`, in window pixels: its ink at least half as dark as black,
    inside the button and clear of its border."""
    x, y, width, height = h.main_button_area(position)
    inset = round(3 * scale)
    left, top, right, bottom = (round(x * scale) + inset, round(y * scale) + inset,
                                round((x + width) * scale) - inset, round((y + height) * scale) - inset)
    ink = [(column, row) for row in range(top, bottom) for column in range(left, right)
           if max(shot.pixel(column, row)) < 120]
    if not ink:
        return 0, 0
    columns = [column for column, _ in ink]
    rows = [row for _, row in ink]
    return max(columns) - min(columns) + 1, max(rows) - min(rows) + 1


def window_at(prefix, exe, dpi):
    status, _ = prefix.wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                            "/d", str(dpi), "/f")
    h.check(status == 0, f"LogPixels {dpi} was not set")
    program = WineProgram(["wine", exe], prefix.env)
    window = program.window(timeout=60)
    scale = window.width / 960
    window.move(round(h.AWAY[0] * scale), round(h.AWAY[1] * scale))
    shot = window.wait_for(lambda shot: h.background_is("Male")(h.Scaled(shot, scale, (0, 0))),
                           f"the start screen at {dpi} dpi")
    caption = ink_box(shot, scale, h.LAYOUTS["default"][1])
    window.key("Escape")
    program.wait_exit(within=10.0)
    return (window.width, window.height), caption


def test(exe, dpi_change):
    prefix = OwnPrefix()
    manager = window_manager()
    try:
        # At the prefix's own 96 dpi.
        status, out, _ = wine.run([dpi_change], prefix.env)
        h.check(status == 0, f"a change of scale: {out.decode().strip()}")
        sizes = {dpi: window_at(prefix, exe, dpi) for dpi in (96, 144, 192, 288)}
        for dpi, ((width, height), caption) in sizes.items():
            print(f"{dpi} dpi: window {width}x{height}, Generate's caption {caption[0]}x{caption[1]} px")
        for dpi, want in ((96, (960, 540)), (144, (1440, 810)), (192, (1920, 1080))):
            h.check(sizes[dpi][0] == want, f"at {dpi} dpi the window is {sizes[dpi][0]}, not {want}")
        base_width, base_height = sizes[96][1]
        h.check(base_height >= 8, f"the caption is {base_height} px tall at 96 dpi")
        for dpi, times in ((144, 1.5), (192, 2.0)):
            width, height = sizes[dpi][1]
            # Each size's ink rounds to its own pixels, hinted: within half a
            # pixel at 96, scaled, and half a pixel at this size.
            h.check(abs(height - base_height * times) <= (times + 1) / 2 and abs(width - base_width * times) <= 0.03 * width,
                    f"the caption is {width}x{height} px at {dpi} dpi, {base_width}x{base_height} at 96: "
                    f"not {times} times")
        (width, height), _ = sizes[288]
        h.check(width * 9 == height * 16 and SCREEN[0] - 64 <= width <= SCREEN[0] and height < SCREEN[1],
                f"at 288 dpi the window is {width}x{height}, not 16:9 and fitted to the screen's {SCREEN}")

    finally:
        manager.kill()
        manager.wait()
        prefix.close()


h.run(test, screen=SCREEN)
