"""Drives Corvella in a real window under Xvfb and reads the screen back.

Each test script calls run(test) with the program binary as its first
argument. Unless it is already inside an X server of its own, the script
re-executes itself under `xvfb-run -a`; the test then starts the program,
finds its window, moves the pointer and presses keys with xdotool, and reads
pixels back with ImageMagick's `import`. Whatever the test started is killed
when it ends, fails or runs out of time; xvfb-run then stops the X server.
"""

import ctypes
import functools
import math
import os
import signal
import subprocess
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
NAME_LISTS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "names", "lists")
SCREEN = (1600, 1000)
INSIDE_X = "CORVELLA_WINDOW_TEST_DISPLAY"
TOLERANCE = 12
TIME_LIMIT = 100  # seconds for one script; CTest's own limit is above this

SKY_BLUE = (40, 168, 217)
PINK = (255, 145, 174)
LIGHT_GREEN = (51, 255, 51)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
# The white texts' halo: its ink, and how far it reaches in scene pixels for
# the body texts and for the title and the suggestion.
HALO_INK = (16, 24, 40)
BODY_HALO = 1.5
TITLE_HALO = 2.0
FOCUS_RING = BLACK
BACKGROUND = {"Male": SKY_BLUE, "Female": PINK, "Undetermined": LIGHT_GREEN}
# Fill of a main button near its middle: (base frame, hover frame).
BUTTON_FILL = {
    "Male": ((120, 190, 235), (175, 220, 245)),
    "Female": ((248, 184, 210), (255, 218, 233)),
    "Undetermined": ((150, 222, 150), (198, 242, 198)),
}
OPTION_FILL = ((230, 230, 230), (255, 255, 255))  # option frame 0, frame 1

GENDER_BUTTON = (224, 128)
LAYOUTS = {  # letter button, Generate button
    "default": ((224, 192), (224, 256)),
    "gender panel": ((224, 288), (224, 352)),
    "letter panel": ((224, 192), (224, 320)),
}
GENDER_OPTIONS = {"Male": (224, 144), "Female": (224, 176), "Undetermined": (224, 208)}
MAKER_MARK = (904, 460)
AWAY = (700, 400)  # a point of the scene that no element covers

# The places of the other two arrangements (app/layout.h): the short, wide
# one of small landscape windows and the portrait one of tall windows, each
# with its scene, the gender button, the letter and Generate buttons in each
# layout, the option at index k of each panel, the maker mark and the
# version and credit lines (left- and right-aligned).
WIDE = {
    "scene": (413, 232), "gender": (1, 66), "maker": (361, 180), "version": (209, 180), "credit": (357, 198),
    "layouts": {layout: ((1, 118), (1, 153)) for layout in ("default", "gender panel", "letter panel")},
    "gender_option": lambda k: (209, 2 + 32 * k), "letter_option": lambda k: (209 + 32 * (k % 6), 2 + 32 * (k // 6)),
}
PORTRAIT = {
    "scene": (203, 463), "gender": (1, 72), "maker": (153, 413), "version": (4, 427), "credit": (145, 445),
    "layouts": {"default": ((1, 136), (1, 192)), "gender panel": ((1, 224), (1, 280)), "letter panel": ((1, 136), (1, 338))},
    "gender_option": lambda k: (1, 88 + 33 * k), "letter_option": lambda k: (1 + 33 * (k % 6), 152 + 33 * (k // 6)),
}
MAKER_URL = "https://kessomar.example/"

BODY_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
TITLE_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"


def letter_option(letter):
    """Top-left of the option for a letter, or for None ("No Preference")."""
    if letter is None:
        return (544, 240)
    k = ord(letter) - ord("A")
    return (224 + 32 * (k % 16), 208 + 32 * (k // 16))


def button_middle(position):
    """A point of a main button's fill, clear of its caption."""
    return (position[0] + 150, position[1] - 4)


def near(colour, want, tolerance=TOLERANCE):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, want))


def names(gender, letters="ABCDEFGHIJKLMNOPQRSTUVWXYZ"):
    found = set()
    for letter in letters:
        with open(os.path.join(NAME_LISTS, f"{gender}{letter}.txt"), encoding="utf-8") as lines:
            found.update(line.strip() for line in lines if line.strip())
    return found


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def tool(*args, timeout=15, check_status=True):
    done = subprocess.run(args, capture_output=True, timeout=timeout)
    if check_status and done.returncode != 0:
        error = done.stderr.decode(errors="replace").strip()
        raise TestFailure(f"{' '.join(args)} failed ({done.returncode}): {error}")
    return done.stdout.decode(errors="replace")


def wait_until(condition, what, timeout=5.0, interval=0.05):
    """Polls condition() until it returns something true; returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise TestFailure(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


# --- Reading the screen ------------------------------------------------------

def read_ppm(data):
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    check(fields[0] == b"P6" and fields[3] == b"255", "import did not give an 8-bit PPM")
    return int(fields[1]), int(fields[2]), data[at + 1:]


class Shot:
    """The screen at one moment; pixel coordinates relative to an origin."""

    def __init__(self, origin=(0, 0), size=None):
        width, height, self.data = read_ppm(_grab_root())
        self.screen = (width, height)
        self.origin = origin
        self.size = size or (width, height)

    def pixel(self, x, y):
        sx, sy = self.origin[0] + x, self.origin[1] + y
        if not (0 <= sx < self.screen[0] and 0 <= sy < self.screen[1]):
            raise TestFailure(f"pixel ({x},{y}) is off the screen")
        at = (sy * self.screen[0] + sx) * 3
        return tuple(self.data[at:at + 3])

    def row(self, y, x0, x1):
        """The bytes of pixels x0 <= x < x1 on row y (RGB, 3 per pixel)."""
        sx, sy = self.origin[0] + x0, self.origin[1] + y
        if not (0 <= sx and self.origin[0] + x1 <= self.screen[0] and 0 <= sy < self.screen[1]):
            raise TestFailure(f"row {y} from x {x0} to {x1} is off the screen")
        at = (sy * self.screen[0] + sx) * 3
        return self.data[at:at + (x1 - x0) * 3]

    def pixels(self, x0, y0, x1, y1):
        """Yields (x, y, colour) for the rectangle x0 <= x < x1, y0 <= y < y1."""
        for y in range(y0, y1):
            for x in range(x0, x1):
                yield x, y, self.pixel(x, y)

    def count(self, box, predicate):
        return sum(1 for _, _, colour in self.pixels(*box) if predicate(colour))

    def differences(self, other, box, tolerance=TOLERANCE):
        """Pixels of box that differ between two shots, as (x, y, mine, theirs)."""
        x0, y0, x1, y1 = box
        found = []
        for y in range(y0, y1):
            if self.row(y, x0, x1) == other.row(y, x0, x1):
                continue
            found += [(x, y, self.pixel(x, y), other.pixel(x, y)) for x in range(x0, x1)
                      if not near(self.pixel(x, y), other.pixel(x, y), tolerance)]
        return found

    def moved(self, dx, dy):
        """The same screen with the origin moved by (dx, dy)."""
        other = object.__new__(Shot)
        other.__dict__.update(self.__dict__)
        other.origin = (self.origin[0] + dx, self.origin[1] + dy)
        return other

    def save(self, path):
        x0, y0 = self.origin
        w, h = self.size
        rows = b"".join(self.data[((y0 + y) * self.screen[0] + x0) * 3:((y0 + y) * self.screen[0] + x0 + w) * 3]
                        for y in range(h))
        subprocess.run(["convert", "ppm:-", path], input=b"P6\n%d %d\n255\n" % (w, h) + rows, timeout=30)


class Scaled:
    """A shot of a window whose scene is scaled: pixel(x, y) takes scene
    coordinates and gives the window pixel that shows the scene there."""

    def __init__(self, shot, scale, offset):
        self.shot, self.scale, self.offset = shot, scale, offset

    def pixel(self, x, y):
        return self.shot.pixel(int(self.offset[0] + (x + 0.5) * self.scale),
                               int(self.offset[1] + (y + 0.5) * self.scale))


def oracle_output(*args):
    """What the program's own code makes of a case (tests/window/oracle.cpp),
    as the bytes it writes."""
    path = os.environ.get("CORVELLA_WINDOW_ORACLE")
    check(path and os.access(path, os.X_OK),
          f"CORVELLA_WINDOW_ORACLE names no oracle program ({path!r}); the tests' CMake files set it "
          "to tests/window/corvella_window_oracle of a native build")
    done = subprocess.run([path, *map(str, args)], capture_output=True, timeout=15)
    check(done.returncode == 0, f"the oracle failed on {args}: {done.stderr.decode(errors='replace').strip()}")
    return done.stdout


def oracle(*args):
    """The words the oracle prints for a case."""
    return oracle_output(*args).decode().split()


@functools.lru_cache(maxsize=None)
def scene_viewport(width, height, scene=(960, 540)):
    """Scale and top-left of the letterboxed scene in a window of this size,
    as the program's view puts it."""
    scale, x, y, _, _ = oracle("view", *scene, width, height)
    return float(scale), (int(x), int(y))


def _grab_root():
    done = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True, timeout=15)
    if done.returncode != 0:
        raise TestFailure("import failed: " + done.stderr.decode(errors="replace").strip())
    return done.stdout


# --- Text as SDL_ttf draws it ------------------------------------------------

class _Surface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int),
                ("h", ctypes.c_int), ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


class _Colour(ctypes.Structure):
    _fields_ = [("r", ctypes.c_uint8), ("g", ctypes.c_uint8), ("b", ctypes.c_uint8), ("a", ctypes.c_uint8)]


class Font:
    """A font face at a pixel size, rendered by the same SDL_ttf the program
    links, so a line's coverage here is the coverage the program blends.
    The program draws its title face without hinting."""

    _ttf = None

    def __init__(self, path, size):
        if Font._ttf is None:
            sdl = ctypes.CDLL("libSDL2-2.0.so.0")
            ttf = ctypes.CDLL("libSDL2_ttf-2.0.so.0")
            ttf.TTF_OpenFont.restype = ctypes.c_void_p
            ttf.TTF_OpenFont.argtypes = [ctypes.c_char_p, ctypes.c_int]
            ttf.TTF_RenderUTF8_Blended.restype = ctypes.POINTER(_Surface)
            ttf.TTF_RenderUTF8_Blended.argtypes = [ctypes.c_void_p, ctypes.c_char_p, _Colour]
            ttf.TTF_SetFontHinting.argtypes = [ctypes.c_void_p, ctypes.c_int]
            ttf.TTF_SizeUTF8.argtypes = [ctypes.c_void_p, ctypes.c_char_p,
                                         ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
            sdl.SDL_FreeSurface.argtypes = [ctypes.POINTER(_Surface)]
            check(ttf.TTF_Init() == 0, "TTF_Init failed")
            Font._sdl, Font._ttf = sdl, ttf
        self.path, self.size = path, size
        self.font = Font._ttf.TTF_OpenFont(path.encode(), size)
        check(self.font, f"cannot open {path}")
        if path == TITLE_FONT:
            Font._ttf.TTF_SetFontHinting(self.font, 3)  # TTF_HINTING_NONE

    def width(self, text):
        w, h = ctypes.c_int(), ctypes.c_int()
        check(Font._ttf.TTF_SizeUTF8(self.font, text.encode(), ctypes.byref(w), ctypes.byref(h)) == 0,
              f"cannot measure {text!r}")
        return w.value

    def coverage(self, text):
        """(width, height, rows of alpha 0..255) of the rendered line."""
        surface = Font._ttf.TTF_RenderUTF8_Blended(self.font, text.encode(), _Colour(255, 255, 255, 255))
        check(surface, f"cannot render {text!r}")
        s = surface.contents
        w, h, pitch = s.w, s.h, s.pitch
        raw = ctypes.string_at(s.pixels, pitch * h)
        Font._sdl.SDL_FreeSurface(surface)
        return w, h, [raw[y * pitch + 3:y * pitch + 4 * w:4] for y in range(h)]


def centred(width, middle=480):
    """The left ends a line of this width may have when centred on `middle`:
    half a pixel either way when the width is odd."""
    return sorted({math.floor(middle - width / 2), math.ceil(middle - width / 2)})


def halo(width, scale=1.0):
    """The halo of a white text as the program draws it at this scale: its
    ink and how far it reaches in window pixels."""
    return HALO_INK, max(1, math.floor(width * scale + 0.5))


@functools.lru_cache(maxsize=None)
def drawn_line(font, text, colour, background, with_halo=None):
    """The pixels of a line drawn on a plain background, as the program
    draws it (the oracle renders it with the program's own halo code), as
    rows of RGB: the glyphs, over their halo (ink, reach) if there is one,
    which makes the picture `margin` pixels larger on every side. Returns
    (width, height, margin, rows)."""
    rgb = lambda c: ",".join(map(str, c))
    args = ["line", font.path, font.size, "off" if font.path == TITLE_FONT else "on", rgb(colour), rgb(background)]
    if with_halo:
        args += [rgb(with_halo[0]), with_halo[1]]
    header, _, pixels = oracle_output(*args, text).partition(b"\n")
    w, h, margin = map(int, header.split())
    check(len(pixels) == w * h * 3, f"the oracle drew {len(pixels)} bytes for a line of {w} x {h}")
    rows = [[tuple(pixels[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(h)]
    return w, h, margin, rows


def text_mismatches(shot, font, text, colour, at, background, limit=None, with_halo=None):
    """Pixels around `text` drawn at top-left `at` on a plain background that
    are not as SDL_ttf's rendering blended over it predicts (counting stops
    past `limit`)."""
    w, h, margin, rows = drawn_line(font, text, colour, background, with_halo)
    at = (at[0] - margin, at[1] - margin)
    bad = 0
    for y in range(-2, h + 2):
        row = rows[y] if 0 <= y < h else None
        line = shot.row(at[1] + y, at[0] - 2, at[0] + w + 2)
        for x in range(-2, w + 2):
            want = row[x] if row and 0 <= x < w else background
            i = (x + 2) * 3
            if (abs(line[i] - want[0]) > TOLERANCE or abs(line[i + 1] - want[1]) > TOLERANCE
                    or abs(line[i + 2] - want[2]) > TOLERANCE):
                bad += 1
                if limit is not None and bad > limit:
                    return bad
    return bad


def ink_columns(shot, box, background):
    """The columns of box holding any pixel unlike the background."""
    x0, y0, x1, y1 = box
    found = set()
    for y in range(y0, y1):
        line = shot.row(y, x0, x1)
        for i in range(0, len(line), 3):
            if (abs(line[i] - background[0]) > TOLERANCE or abs(line[i + 1] - background[1]) > TOLERANCE
                    or abs(line[i + 2] - background[2]) > TOLERANCE):
                found.add(x0 + i // 3)
    return sorted(found)


def caption_mismatches(shot, font, text, at):
    """Black text on a button whose fill varies: pixels well inside the glyphs
    must be dark, pixels outside them light."""
    w, h, rows = font.coverage(text)
    bad = 0
    for y in range(h):
        for x in range(w):
            colour = shot.pixel(at[0] + x, at[1] + y)
            if rows[y][x] >= 192 and max(colour) > 110:
                bad += 1
            elif rows[y][x] == 0 and min(colour) < 100:
                bad += 1
    return bad


class Suggestions:
    """Reads the line "What about <Name>?" that the program centres at x 480:
    the candidate whose line, rendered as the program renders it, matches the
    screen pixel for pixel (within the tolerance) where it must stand."""

    def __init__(self):
        self.font = Font(TITLE_FONT, 24)
        self.halo = halo(TITLE_HALO)
        self.widths = {}
        self.margins = {}

    def _line(self, name):
        line = f"What about {name}?"
        if line not in self.widths:
            self.widths[line] = self.font.width(line)
        return line, self.widths[line]

    def _ink_margins(self, background):
        """How far the ink of any such line, halo and all, starts after its
        left edge and ends before its right edge (less than 0 when it starts
        before or ends after it): "What about " and "?" begin and end it."""
        if background not in self.margins:
            w, h, margin, rows = drawn_line(self.font, "What about A?", WHITE, background, self.halo)
            seen = [x - margin for row in rows for x in range(w) if not near(row[x], background)]
            self.margins[background] = min(seen), w - 2 * margin - 1 - max(seen)
        return self.margins[background]

    def _glyphs_white(self, shot, line, at):
        """Whether the wholly covered pixels of the line are white there: a
        quick test before the whole line, halo and all, is compared."""
        w, h, rows = self.font.coverage(line)
        for y in range(h):
            screen = shot.row(at[1] + y, at[0], at[0] + w)
            for x in range(w):
                if rows[y][x] == 255 and min(screen[3 * x:3 * x + 3]) < 255 - TOLERANCE:
                    return False
        return True

    def present(self, shot, top, background):
        return bool(ink_columns(shot, (0, top - 6, 960, top + 40), background))

    def read(self, shot, top, candidates, background):
        """The candidate the band at `top` shows, or None when it shows no
        text; fails when it shows text that is none of the candidates."""
        ink = ink_columns(shot, (0, top - 6, 960, top + 40), background)
        if not ink:
            return None
        left, right = ink[0], ink[-1]
        lead, trail = self._ink_margins(background)
        fitting = []
        for name in candidates:
            line, w = self._line(name)
            for x0 in centred(w):
                if abs(x0 + lead - left) <= 1 and abs(x0 + w - 1 - trail - right) <= 1:
                    fitting.append((name, line, x0))
        tried = []
        for name, line, x0 in sorted(fitting):
            if not self._glyphs_white(shot, line, (x0, top)):
                tried.append(f"{name} at x {x0}: its glyphs are not there")
                continue
            bad = text_mismatches(shot, self.font, line, WHITE, (x0, top), background, limit=500,
                                  with_halo=self.halo)
            if bad == 0:
                return name
            tried.append(f"{name} at x {x0}: {bad} pixels differ")
        raise TestFailure(f"the band at y {top} shows text at x {left}..{right} that is none of the "
                          f"{len(candidates)} expected lines; of those that fit its width: "
                          f"{', '.join(tried) or 'none'}")


# --- The program and its window ----------------------------------------------

def _is_sanitized(binary):
    with open(binary, "rb") as f:
        return b"__asan_init" in f.read()


def program_environment(binary, changes=None):
    env = dict(os.environ)
    env.pop(INSIDE_X, None)
    if _is_sanitized(binary):
        suppressions = os.path.join(HERE, "lsan.supp")
        options = [env.get("LSAN_OPTIONS", "")]
        if os.path.exists(suppressions):
            options.append(f"suppressions={suppressions}:print_suppressions=0")
        env["LSAN_OPTIONS"] = ":".join(o for o in options if o)
    for key, value in (changes or {}).items():
        if value is None:
            env.pop(key, None)
        else:
            env[key] = value
    return env


class Program:
    running = []

    def __init__(self, binary, env=None):
        self.sanitized = _is_sanitized(binary)
        self.out = tempfile.TemporaryFile()
        self.err = tempfile.TemporaryFile()
        self.proc = subprocess.Popen([binary], stdin=subprocess.DEVNULL, stdout=self.out, stderr=self.err,
                                     env=program_environment(binary, env), start_new_session=True)
        Program.running.append(self)

    def alive(self):
        return self.proc.poll() is None

    def output(self):
        texts = []
        for f in (self.out, self.err):
            f.seek(0)
            texts.append(f.read().decode(errors="replace"))
        return texts

    def window(self, timeout=20):
        def found():
            check(self.alive(), f"the program ended ({self.proc.returncode}) before showing its window"
                  + self.describe_output())
            ids = tool("xdotool", "search", "--onlyvisible", "--name", "^Corvella$", check_status=False).split()
            return ids
        try:
            ids = wait_until(found, "the window titled Corvella", timeout)
        except TestFailure as failure:
            keep_picture(Shot(), "no-window")
            tree = tool("xwininfo", "-root", "-tree", check_status=False)
            raise TestFailure(f"{failure}; the windows there:\n{tree.strip()}" + self.describe_output()) from None
        check(len(ids) == 1, f"{len(ids)} windows titled Corvella")
        return Window(self, ids[0])

    def wait_exit(self, within):
        """The exit status, which must come within `within` seconds."""
        try:
            return self.proc.wait(timeout=within)
        except subprocess.TimeoutExpired:
            raise TestFailure(f"the program was still running {within:g} s later") from None

    def expect_clean_exit(self, within=2.0):
        if self.sanitized:
            within += 3.0  # the leak check at exit
        status = self.wait_exit(within)
        out, err = self.output()
        check(status == 0 and not out and not err,
              f"the program ended with status {status}, expected 0 and no output" + self.describe_output())

    def describe_output(self):
        out, err = self.output()
        return "".join(f"\n--- {name} ---\n{text.rstrip()}" for name, text in (("stdout", out), ("stderr", err))
                       if text)

    def stop(self):
        """Kills the program, if still running, and what it started (its
        process group)."""
        if self.alive():
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass


class Window:
    def __init__(self, program, wid):
        self.id = wid
        self.update_geometry()

    def update_geometry(self):
        info = tool("xwininfo", "-id", self.id)
        fields = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        self.x = int(fields["Absolute upper-left X"])
        self.y = int(fields["Absolute upper-left Y"])
        self.width = int(fields["Width"])
        self.height = int(fields["Height"])
        return (self.width, self.height)

    def shot(self):
        return Shot((self.x, self.y), (self.width, self.height))

    def move(self, x, y):
        """Moves the pointer to window pixel (x, y)."""
        tool("xdotool", "mousemove", str(self.x + x), str(self.y + y))

    def press(self, x, y, button=1):
        tool("xdotool", "mousemove", str(self.x + x), str(self.y + y), "click", str(button))

    def button_down(self, x, y):
        tool("xdotool", "mousemove", str(self.x + x), str(self.y + y), "mousedown", "1")

    def button_up(self):
        tool("xdotool", "mouseup", "1")

    def key(self, name):
        tool("xdotool", "windowfocus", "--sync", self.id)
        tool("xdotool", "key", name)

    def wait_for(self, condition, what, timeout=10.0):
        """Polls screenshots until condition(shot) holds; returns that shot."""
        last = []

        def holds():
            last[:] = [self.shot()]
            return last[0] if condition(last[0]) else None
        try:
            return wait_until(holds, what, timeout)
        except TestFailure:
            if last:
                keep_picture(last[0], "failure")
            raise

    def settled(self, pause=0.4):
        """A shot once the program has had time to show the last input."""
        time.sleep(pause)
        return self.shot()


_pictures = []


def keep_picture(shot, label):
    """Saves a failing screen next to the test's output for a look later."""
    name = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    path = os.path.join(os.getcwd(), f"{name}-{label}.png")
    try:
        shot.save(path)
        _pictures.append(path)
    except Exception:
        pass


# --- Screen checks shared by the tests -----------------------------------------

_fonts = {}


def font(path, size):
    if (path, size) not in _fonts:
        _fonts[(path, size)] = Font(path, size)
    return _fonts[(path, size)]


def caption_is(shot, text, at):
    """`text` in the 12 px body font, black, with its top-left at `at`."""
    return caption_mismatches(shot, font(BODY_FONT, 12), text, at) == 0


def button_caption(position):
    return (position[0] + 4, position[1] - 12)


def option_caption(top_left):
    return (top_left[0] + 4, top_left[1] + 4)


def main_button_area(position):
    """The hit area (x, y, width, height) of a main button at `position`."""
    return (position[0], position[1] - 18, 200, 32)


def option_area(top_left, width):
    """What an option draws, which its focus ring goes round: its hit area
    leaves 4 pixels clear below (and a letter's on its right)."""
    return (top_left[0], top_left[1], width, 28)


MAKER_MARK_AREA = (MAKER_MARK[0], MAKER_MARK[1], 48, 48)


def _ring_pixels(area, outset):
    """The pixels of the rectangle `outset` pixels outside `area`."""
    x0, y0 = area[0] - outset, area[1] - outset
    x1, y1 = area[0] + area[2] - 1 + outset, area[1] + area[3] - 1 + outset
    for x in range(x0, x1 + 1):
        yield x, y0
        yield x, y1
    for y in range(y0 + 1, y1):
        yield x0, y
        yield x1, y


# The focus ring lies on the two outermost pixels of the hit area; these
# outsets are its pixels and the pixels either side of it.
RING = (0, -1)
BESIDE_RING = (1, -2)


def ring_round(area):
    """The focus ring round a hit area, and something else either side of it."""
    def holds(shot):
        return (all(near(shot.pixel(x, y), FOCUS_RING) for outset in RING for x, y in _ring_pixels(area, outset))
                and not any(near(shot.pixel(x, y), FOCUS_RING)
                            for outset in BESIDE_RING for x, y in _ring_pixels(area, outset)))
    return holds


def no_ring_round(area):
    def holds(shot):
        return not any(near(shot.pixel(x, y), FOCUS_RING) for outset in RING for x, y in _ring_pixels(area, outset))
    return holds


def option_middle(top_left, width):
    """A point of an option's fill, clear of its caption."""
    return (top_left[0] + width - 8, top_left[1] + 14)


def background_is(gender):
    """The background shows at points no element covers."""
    want = BACKGROUND[gender]
    return lambda shot: all(near(shot.pixel(x, y), want) for x, y in ((20, 60), (700, 200), (480, 450), (940, 30)))


def buttons_are(gender, letter_at, generate_at, hovered=None):
    """The three main buttons stand at these places in this gender's frames;
    `hovered` is the one under the pointer, if any."""
    base, hover = BUTTON_FILL[gender]

    def holds(shot):
        for position in (GENDER_BUTTON, letter_at, generate_at):
            want = hover if position == hovered else base
            if not near(shot.pixel(*button_middle(position)), want):
                return False
        return True
    return holds


def captions_are(gender_text, letter_text, letter_at, generate_at):
    def holds(shot):
        return (caption_is(shot, gender_text, button_caption(GENDER_BUTTON))
                and caption_is(shot, letter_text, button_caption(letter_at))
                and caption_is(shot, "Generate A New Name", button_caption(generate_at)))
    return holds


def _options_shown(options, hovered):
    def holds(shot):
        for text, top_left, width in options:
            want = OPTION_FILL[1] if text == hovered else OPTION_FILL[0]
            if not (near(shot.pixel(*option_middle(top_left, width)), want)
                    and caption_is(shot, text, option_caption(top_left))):
                return False
        return True
    return holds


def gender_panel_shown(hovered=None):
    """The three gender options, `hovered` in its pointer frame."""
    return _options_shown([(text, at, 160) for text, at in GENDER_OPTIONS.items()], hovered)


def letter_panel_shown(hovered=None):
    """The 27 letter options; `hovered` is a letter, "No Preference" or None."""
    options = [(chr(ord("A") + k), letter_option(chr(ord("A") + k)), 28) for k in range(26)]
    options.append(("No Preference", letter_option(None), 128))
    return _options_shown(options, hovered)


def screen_is(gender, letter_text, layout="default", hovered=None):
    """Background, the main buttons' places, frames and captions."""
    letter_at, generate_at = LAYOUTS[layout]
    return all_of(background_is(gender), buttons_are(gender, letter_at, generate_at, hovered),
                  captions_are(gender, letter_text, letter_at, generate_at))


def start_at_start_screen(binary):
    """Starts the program, rests the pointer off the buttons and waits for the
    start screen. Returns the program, its window and that screen."""
    program = Program(binary)
    window = program.window()
    window.move(*AWAY)
    start = window.wait_for(screen_is("Male", "No Preference"), "the start screen")
    return program, window, start


def title_is_drawn(shot, background):
    title_font = font(TITLE_FONT, 24)
    return any(text_mismatches(shot, title_font, "Corvella", WHITE, (x0, 16), background,
                               with_halo=halo(TITLE_HALO)) == 0
               for x0 in centred(title_font.width("Corvella")))


def cpu_seconds(pid):
    """User and system time the process has used so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def all_of(*conditions):
    return lambda shot: all(c(shot) for c in conditions)


# --- Running a test ------------------------------------------------------------

def _under_xvfb(screen, depth):
    env = dict(os.environ)
    env[INSIDE_X] = "1"
    # -noreset: otherwise the server resets whenever its last client leaves,
    # as a short-lived xdotool may just before the program connects, and a
    # connection that comes during the reset fails.
    args = ["xvfb-run", "-a", "-s", f"-screen 0 {screen[0]}x{screen[1]}x{depth} -noreset",
            sys.executable, os.path.abspath(sys.argv[0])] + sys.argv[1:]
    os.execvpe(args[0], args, env)


def _time_up(signum, frame):
    raise TestFailure(f"the test took longer than {TIME_LIMIT} s")


def run(test, display=True, screen=SCREEN, depth=24):
    """Runs test(binary, ARGS...) in its own X server of that size and
    colour depth (unless display is False) and exits 0 when it passes, 1
    otherwise."""
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM [ARGS...]")
    if display and os.environ.get(INSIDE_X) != "1":
        _under_xvfb(screen, depth)
    binary = os.path.abspath(sys.argv[1])
    signal.signal(signal.SIGALRM, _time_up)
    signal.signal(signal.SIGTERM, _time_up)
    signal.alarm(TIME_LIMIT)
    started = time.monotonic()
    try:
        test(binary, *sys.argv[2:])
    except Exception as failure:
        signal.alarm(0)
        if not isinstance(failure, TestFailure):
            traceback.print_exc()
        print(f"FAILED: {failure}")
        for path in _pictures:
            print(f"screen kept in {path}")
        return_code = 1
    else:
        signal.alarm(0)
        print(f"passed in {time.monotonic() - started:.1f} s")
        return_code = 0
    finally:
        for program in Program.running:
            program.stop()
    sys.exit(return_code)


_CLIENT_MESSAGE = 33


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def ask_to_close(window):
    """Closes the window as a window manager does: a WM_PROTOCOLS client
    message asking for WM_DELETE_WINDOW."""
    window_id = int(window.id)
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    check(display, "cannot open the display")
    try:
        event = _Event()
        message = event.xclient
        message.type = _CLIENT_MESSAGE
        message.window = window_id
        message.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        message.format = 32
        message.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        message.data[1] = 0  # CurrentTime
        check(x11.XSendEvent(display, window_id, 0, 0, ctypes.byref(event)) != 0, "XSendEvent failed")
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)
