"""Every text stands out from what touches it, on all three backgrounds, at
960x540 and scaled to 1920x1080.

For each text the line is rendered here as the program renders it, to know
which pixels are its glyphs: those at least half covered. The pixels that
touch a glyph (the eight around it) and that no glyph covers at all must
differ from the glyph's colour by the WCAG contrast ratio of the two colours'
relative luminance: 4.5:1 for the 12 px texts, 3:1 for the 24 px title and
suggestion. White texts reach that through their dark halo; the black
captions on the six main-button frames and on both frames of the options
must reach 4.5:1 against the buttons' fills. Prints each figure.
"""

import harness as h

SIZES = ((960, 540), (1920, 1080))
LARGE, SMALL = 3.0, 4.5


def luminance(colour):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


class View:
    """A shot of the window, and where the scene stands in it."""

    def __init__(self, window):
        self.shot = window.shot()
        self.scale, self.offset = h.scene_viewport(window.width, window.height)

    def window_point(self, x, y):
        return (round(self.offset[0] + x * self.scale), round(self.offset[1] + y * self.scale))


def text_contrast(view, face, size, text, colour, at, align="left"):
    """The lowest contrast between `colour` and a pixel touching the glyphs
    of `text`, drawn at scene point `at` with that alignment."""
    font = h.font(face, max(1, round(size * view.scale)))
    w, hgt, rows = font.coverage(text)
    x, y = view.window_point(*at)
    x -= {"left": 0, "centre": w // 2, "right": w}[align]
    # Find the line within a pixel or two of where it must stand, by its
    # fully covered pixels.
    solid = [(gx, gy) for gy in range(hgt) for gx in range(w) if rows[gy][gx] >= 250]
    best = max(((sum(h.near(view.shot.pixel(x + dx + gx, y + dy + gy), colour) for gx, gy in solid), dx, dy)
                for dx in range(-2, 3) for dy in range(-2, 3)))
    found, dx, dy = best
    h.check(found >= 0.98 * len(solid), f"{text!r} is not drawn at {at} ({found} of {len(solid)} glyph pixels found)")
    x, y = x + dx, y + dy

    def covered(gx, gy):
        return rows[gy][gx] if 0 <= gx < w and 0 <= gy < hgt else 0
    lowest = None
    for gy in range(-1, hgt + 1):
        for gx in range(-1, w + 1):
            if covered(gx, gy) != 0:
                continue
            if any(covered(gx + ox, gy + oy) >= 128 for ox in (-1, 0, 1) for oy in (-1, 0, 1)):
                ratio = contrast(colour, view.shot.pixel(x + gx, y + gy))
                lowest = ratio if lowest is None else min(lowest, ratio)
    return lowest


def options_look(shot, options):
    """Each option (top left, width, frame) shows that frame's fill."""
    return all(h.near(shot.pixel(*h.option_middle(at, width)), h.OPTION_FILL[frame]) for at, width, frame in options)


def ring_contrast(view, area):
    """The lowest contrast between a pixel of the focus ring round `area` and
    the pixel beside it, inside and outside the ring."""
    scaled = h.Scaled(view.shot, view.scale, view.offset)
    lowest = None
    for ring, beside in zip(h.RING, h.BESIDE_RING):
        for (x, y), (bx, by) in zip(h._ring_pixels(area, ring), h._ring_pixels(area, beside)):
            ratio = contrast(scaled.pixel(x, y), scaled.pixel(bx, by))
            lowest = ratio if lowest is None else min(lowest, ratio)
    return lowest


def resize(window, width, height):
    h.tool("xdotool", "windowmove", "--sync", window.id, "0", "0")
    h.tool("xdotool", "windowsize", window.id, str(width), str(height))
    h.wait_until(lambda: window.update_geometry() == (width, height), f"the window to be {width}x{height}")


def scene_press(window, x, y):
    scale, offset = h.scene_viewport(window.width, window.height)
    window.press(round(offset[0] + x * scale), round(offset[1] + y * scale))


def scene_move(window, x, y):
    scale, offset = h.scene_viewport(window.width, window.height)
    window.move(round(offset[0] + x * scale), round(offset[1] + y * scale))


def test(binary, version):
    program, window, _ = h.start_at_start_screen(binary)
    body, title = h.BODY_FONT, h.TITLE_FONT
    letter_at, generate_at = h.LAYOUTS["default"]
    white_texts = [
        ("title", title, 24, "Corvella", (480, 16), "centre", LARGE),
        ("version", body, 12, f"Version: {version} Release", (4, 520), "left", SMALL),
        ("credit", body, 12, "A Kessomar Application", (956, 520), "right", SMALL),
        ("gender question", body, 12, "What is the gender of the baby?", (226, 92), "left", SMALL),
        ("letter question", body, 12, "Do you have a letter preference?", (226, 156), "left", SMALL),
    ]
    failures = []

    def report(label, ratio, needed):
        print(f"{label:52s} {ratio:5.2f}:1  (needs {needed:g}:1)")
        if ratio < needed:
            failures.append(f"{label}: {ratio:.2f}:1")

    def measure(view, label, face, size, text, colour, at, align, needed):
        report(label, text_contrast(view, face, size, text, colour, at, align), needed)

    def measure_ring(label, area, key="Right"):
        # Right moves nothing here, but shows the ring where the focus is.
        window.key(key)
        viewport = h.scene_viewport(window.width, window.height)
        window.wait_for(lambda shot: h.ring_round(area)(h.Scaled(shot, *viewport)), f"the ring round {area}")
        report(label, ring_contrast(View(window), area), LARGE)

    scene_press(window, *h.button_middle(generate_at))
    suggestions = h.Suggestions()
    band = generate_at[1] + 32
    every_name = h.names("Male") | h.names("Female")
    for gender, option in (("Male", None), ("Female", "Female"), ("Undetermined", "Undetermined")):
        resize(window, *SIZES[0])
        if option:
            scene_press(window, *h.button_middle(h.GENDER_BUTTON))
            scene_press(window, *h.option_middle(h.GENDER_OPTIONS[option], 160))
        # The name differs from run to run: it is read off the screen.
        background = h.BACKGROUND[gender]
        shown = window.wait_for(lambda shot: suggestions.read(shot, band, every_name, background), "a suggestion")
        name = suggestions.read(shown, band, every_name, background)
        for size in SIZES:
            resize(window, *size)
            # The pointer over Generate shows its hover frame.
            scene_move(window, *h.button_middle(generate_at))
            scale, offset = h.scene_viewport(*size)
            window.wait_for(lambda shot: h.all_of(h.background_is(gender),
                                                  h.buttons_are(gender, letter_at, generate_at, generate_at))(
                                h.Scaled(shot, scale, offset)),
                            f"the {gender} screen at {size[0]}x{size[1]}")
            view = View(window)
            where = f"{gender} {size[0]}x{size[1]}"
            for label, face, px, text, at, align, needed in white_texts:
                measure(view, f"{label}, {where}", face, px, text, h.WHITE, at, align, needed)
            measure(view, f"suggestion, {where}", title, 24, f"What about {name}?", h.WHITE, (480, band), "centre",
                    LARGE)
            measure(view, f"caption on the base frame, {where}", body, 12, gender,
                    h.BLACK, h.button_caption(h.GENDER_BUTTON), "left", SMALL)
            measure(view, f"caption on the hover frame, {where}", body, 12, "Generate A New Name",
                    h.BLACK, h.button_caption(generate_at), "left", SMALL)
            # The focus is where the last press left it: on Generate, or on
            # the gender button after a gender option.
            focused = h.main_button_area(generate_at if gender == "Male" else h.GENDER_BUTTON)
            measure_ring(f"focus ring round a main button, {where}", focused)

    # The options look alike on every background: frame 0, and frame 1 under
    # the pointer.
    for size in SIZES:
        resize(window, *size)
        scale, offset = h.scene_viewport(*size)
        where = f"{size[0]}x{size[1]}"
        scene_press(window, *h.button_middle(h.GENDER_BUTTON))
        scene_move(window, *h.option_middle(h.GENDER_OPTIONS["Female"], 160))
        window.wait_for(lambda shot: options_look(h.Scaled(shot, scale, offset),
                                                  [(h.GENDER_OPTIONS["Male"], 160, 0), (h.GENDER_OPTIONS["Female"], 160, 1)]),
                        "the gender panel, Female under the pointer")
        view = View(window)
        for text, frame in (("Male", 0), ("Female", 1)):
            measure(view, f"gender option {text}, frame {frame}, {where}", body, 12, text, h.BLACK,
                    h.option_caption(h.GENDER_OPTIONS[text]), "left", SMALL)
        # The panel opened with the focus on Undetermined, the gender chosen
        # last; up from there it lands on Female, under the pointer.
        measure_ring(f"focus ring round an option under the pointer, {where}",
                     h.option_area(h.GENDER_OPTIONS["Female"], 160), key="Up")
        for hovered in ("B", "No Preference"):
            if hovered == "B":
                scene_press(window, *h.button_middle(h.LAYOUTS["gender panel"][0]))
            scene_move(window, *h.option_middle(h.letter_option(hovered if hovered == "B" else None),
                                                28 if hovered == "B" else 128))
            frames = [(h.letter_option("B"), 28, int(hovered == "B")), (h.letter_option(None), 128, int(hovered != "B"))]
            window.wait_for(lambda shot: options_look(h.Scaled(shot, scale, offset), frames),
                            f"the letter panel, {hovered} under the pointer")
            view = View(window)
            for text, option in (("A", "A"), ("B", "B"), ("No Preference", None)):
                frame = 1 if text == hovered else 0
                if hovered == "B" or text == "No Preference":
                    measure(view, f"letter option {text}, frame {frame}, {where}", body, 12, text, h.BLACK,
                            h.option_caption(h.letter_option(option)), "left", SMALL)
        scene_press(window, *h.option_middle(h.letter_option(None), 128))

    h.check(not failures, "too little contrast: " + "; ".join(failures))
    window.key("Escape")
    program.expect_clean_exit()


h.run(test, screen=(1920, 1080))
