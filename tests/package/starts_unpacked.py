"""The packed program, unpacked into a folder of its own (dpkg-deb -x, no
installing), starts under Xvfb and shows its start screen: the sky-blue
background filling the window around the buttons and texts, the title, the
main buttons with their captions; Escape ends it cleanly.

    starts_unpacked.py DEB
"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))

import harness as h  # noqa: E402


def sky_blue_share(shot, width, height):
    """The share of the window's pixels that show the background."""
    want = bytes(h.SKY_BLUE)
    hits = 0
    for y in range(height):
        row = shot.row(y, 0, width)
        hits += sum(1 for i in range(0, len(row), 3)
                    if all(abs(row[i + k] - want[k]) <= h.TOLERANCE for k in range(3)))
    return hits / (width * height)


def test(deb):
    root = tempfile.mkdtemp(prefix="corvella-unpacked-")
    try:
        h.tool("dpkg-deb", "--extract", deb, root, timeout=60)
        binary = os.path.join(root, "usr", "bin", "corvella")
        h.check(os.access(binary, os.X_OK), f"{binary} is not an executable file")

        program, window, start = h.start_at_start_screen(binary)
        h.check((window.width, window.height) == (960, 540),
                f"window is {window.width}x{window.height}, not 960x540")
        h.check(h.title_is_drawn(start, h.SKY_BLUE), "the title is not drawn")
        # Buttons, texts and the maker mark cover about a tenth of the window.
        share = sky_blue_share(start, window.width, window.height)
        h.check(share > 0.85, f"only {share:.0%} of the window shows the sky-blue background")
        print(f"{share:.1%} of the window shows the background")

        window.key("Escape")
        program.expect_clean_exit(within=2.0)
    finally:
        shutil.rmtree(root, ignore_errors=True)


h.run(test)
