"""The first window follows the desktop's scale: 960 x 540 times what the X
resource Xft.dpi (over 96), GDK_SCALE or QT_SCALE_FACTOR ask for, on a
3840 x 2160 screen under openbox; a scale too large for the screen is
fitted to it with the window manager's frame, as at any scale.
"""

import subprocess

import harness as h

SCREEN = (3840, 2160)
CASES = [  # what, X resources, environment, the window's size (None: fitted)
    ("no scale", "", {}, (960, 540)),
    ("96 dpi", "Xft.dpi: 96\n", {}, (960, 540)),
    ("144 dpi", "Xft.dpi: 144\n", {}, (1440, 810)),
    ("192 dpi", "Xft.dpi:\t192\n", {}, (1920, 1080)),
    ("120 dpi, in whole steps of 16 x 9", "Xft.dpi: 120\n", {}, (1200, 675)),
    ("GDK_SCALE over Xft.dpi", "Xft.dpi: 96\n", {"GDK_SCALE": "2"}, (1920, 1080)),
    ("QT_SCALE_FACTOR", "", {"QT_SCALE_FACTOR": "1.5"}, (1440, 810)),
    ("a scale below 1 is none", "Xft.dpi: 48\n", {}, (960, 540)),
    ("nonsense is none", "Xft.dpi: lots\n", {"GDK_SCALE": "-2"}, (960, 540)),
    ("384 dpi, fitted with the frame", "Xft.dpi: 384\n", {}, None),
]


def window_manager_running():
    done = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True, timeout=10)
    return "window id" in done.stdout


def frame_extents(window):
    text = h.wait_until(lambda: (lambda t: t if "=" in t else None)(
        h.tool("xprop", "-id", window.id, "_NET_FRAME_EXTENTS")), "the window's frame extents")
    return [int(value) for value in text.split("=", 1)[1].split(",")]


def test(binary):
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    failures = []
    try:
        h.wait_until(window_manager_running, "openbox to manage the screen", timeout=10)
        for what, resources, env, size in CASES:
            subprocess.run(["xrdb", "-nocpp", "-load", "-"], input=resources, text=True, check=True, timeout=10)
            environment = {"GDK_SCALE": None, "QT_SCALE_FACTOR": None, **env}
            program = h.Program(binary, environment)
            window = program.window()
            shown = (window.width, window.height)
            if size is not None:
                if shown != size:
                    failures.append(f"{what}: {shown[0]}x{shown[1]}, expected {size[0]}x{size[1]}")
            else:
                left, right, top, bottom = frame_extents(window)
                window.update_geometry()
                shown = (window.width, window.height)
                inside = (window.x - left >= 0 and window.y - top >= 0
                          and window.x + window.width + right <= SCREEN[0]
                          and window.y + window.height + bottom <= SCREEN[1])
                largest = (window.width * 9 == window.height * 16
                           and (window.height + 9 + top + bottom > SCREEN[1]
                                or window.width + 16 + left + right > SCREEN[0]))
                if not (inside and largest):
                    failures.append(f"{what}: {shown[0]}x{shown[1]} at ({window.x}, {window.y}) with the frame "
                                    f"({left}, {right}, {top}, {bottom}) is not the largest 16:9 window that fits")
            window.key("Escape")
            program.expect_clean_exit()
        h.check(not failures, "; ".join(failures))
    finally:
        manager.kill()
        manager.wait(timeout=10)


h.run(test, screen=SCREEN)
