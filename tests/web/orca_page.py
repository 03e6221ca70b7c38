"""A girl's name beginning with M on the page, by keyboard alone, as Orca
says it in Debian's Chromium.

On a desktop of its own (tests/window/orca_session.py), with the page
served from this machine and its program held back a second, so that the
page has loaded well before the program is up: Orca finds the focus on the
gender button and reads nothing of the page aloud from the top; then each
key of the typical use says what it must, the panels' options in Orca's
focus mode, so that the letter keys reach the program, the suggestion once,
and again on its stop after Generate. Orca's switches between its browse
and focus modes are its own and not compared.

usage: orca_page.py PAGE_FOLDER (tests/web/orca.test.mjs runs it)
"""

import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "window"))

import atspi_session  # noqa: E402
import harness as h  # noqa: E402
import orca_session  # noqa: E402

GENERATE = ["Generate A New Name push button.", "Shows a name; pressed again, starts afresh."]
MODES = ("Focus mode", "Browse mode")
# What the page holds besides its controls: read only if Orca read the page
# from the top.
PAGE_TEXTS = ("What is the gender of the baby?", "Do you have a letter preference?", "A Kessomar Application", "clickable")
PROGRAM_HELD = 1.0


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path.startswith("/corvella.wasm"):
            time.sleep(PROGRAM_HELD)
        super().do_GET()


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def chromium(url, profile):
    path = shutil.which("chromium") or shutil.which("chromium-browser")
    h.check(path, "no chromium on PATH (tools/install-deps installs Debian's)")
    args = [path, f"--user-data-dir={profile}", "--no-first-run", "--no-default-browser-check", "--disable-gpu",
            "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
            "--password-store=basic", "--force-renderer-accessibility", f"--app={url}"]
    # Chromium starts as root only without its sandbox.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.append("--no-sandbox")
    return subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)


def test(folder):
    server = serve(folder)
    profile = tempfile.mkdtemp(prefix="corvella-orca-chromium-")
    browser = None
    try:
        with orca_session.Desktop() as desktop:
            orca = desktop.orca
            mark = orca.mark()
            browser = chromium(f"http://127.0.0.1:{server.server_port}/", profile)
            gender = ["Gender: Male collapsed push button.", "Opens the choices."]
            said = orca.wait_said(mark, lambda words: [w for w in words if w not in MODES][-2:] == gender,
                                  "the gender button said once the program is up", timeout=30)
            read = [words for words in said if any(text in words for text in PAGE_TEXTS)]
            h.check(not read, f"Orca read the page aloud: {said}")
            # Orca may still say how the page loaded.
            orca.quiet()

            def step(key, echo, want, what):
                mark, _ = orca.key(key)
                return orca.says(mark, want, what, echo=echo, ignore=MODES)

            step("Return", ["return"], ["What is the gender of the baby? menu.", "Male selected radio menu item.", "Key M."],
                 "Enter, the gender panel open")
            step("Down", [], ["Female not selected radio menu item.", "Key F."], "Down to Female")
            step("Return", ["return"], ["Gender: Female collapsed push button.", "Opens the choices."], "Enter, Female chosen")
            step("Tab", ["tab"], ["Letter: No Preference collapsed push button.", "Opens the choices."], "Tab to the letter button")
            step("space", ["space"], ["Do you have a letter preference? menu.", "No Preference selected radio menu item."],
                 "Space, the letter panel open")
            step("m", ["m"], ["Letter: M collapsed push button.", "Opens the choices."], "M chosen by its key")
            step("Tab", ["tab"], GENERATE, "Tab to Generate")

            girls_m = h.names("Female", "M")
            mark, _ = orca.key("Return")
            said = orca.wait_said(mark, lambda words: any(w.startswith("What about ") for w in words), "a suggestion")
            line = next(w for w in said if w.startswith("What about "))
            h.check(line.endswith("?") and line[len("What about "):-1] in girls_m, f"the suggestion {line!r}")
            orca.says(mark, [line], "Enter on Generate", echo=["return"], ignore=MODES)
            step("Tab", ["tab"], [line], "Tab to the suggestion, heard again")
            step("shift+Tab", ["left shift"], GENERATE, "Shift+Tab back to Generate")
            step("Return", ["return"], ["Male, No Preference"], "Enter, afresh")
    finally:
        if browser:
            try:
                os.killpg(browser.pid, 9)
            except ProcessLookupError:
                pass
            browser.wait(timeout=10)
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


atspi_session.in_session()
h.run(test)
