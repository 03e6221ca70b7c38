"""The command line as GNU's programs read theirs: --help (-h) and --version
print and end with 0, `--` ends the options, an unknown option or an operand
ends with one line on stderr and 2, and output that cannot be written ends
with 1. All of it runs without a display, so a case that opens the window
ends with 1 and the display's line.
"""

import subprocess

import harness as h

HELP = "Usage: corvella [OPTION]..."
RUNS = "cannot open a display"  # the window was tried
# arguments, status, what stdout begins with (None: the version text), what
# the one line on stderr holds ("": nothing on stderr), where stdout goes.
CASES = [
    (["--help"], 0, HELP, "", None),
    (["-h"], 0, HELP, "", None),
    (["--version"], 0, None, "", None),
    (["--help", "extra"], 0, HELP, "", None),
    (["--version", "--bogus"], 0, None, "", None),
    (["--bogus"], 2, "", "unrecognized option '--bogus'", None),
    (["-x"], 2, "", "unrecognized option '-x'", None),
    (["window"], 2, "", "extra operand 'window'", None),
    (["-"], 2, "", "extra operand '-'", None),
    (["--", "--help"], 2, "", "extra operand '--help'", None),
    (["--"], 1, "", RUNS, None),
    ([], 1, "", RUNS, None),
    (["--help"], 1, "", "write error: No space left on device", "/dev/full"),
    (["--version"], 1, "", "write error: No space left on device", "/dev/full"),
]

ESCAPED = [  # the argument's bytes, and how the line on stderr shows them
    (b"\x1b]0;pwned\x07", b"\\x1b]0;pwned\\x07"),
    (b"a\x1b[2Jb\tc\x7f", b"a\\x1b[2Jb\\x09c\\x7f"),
    ("\u009b31m".encode(), b"\\xc2\\x9b31m"),
    (b"half\xe2\x82", b"half\\xe2\\x82"),
    ("Zo\u00eb \u041c\u0430\u0440\u0438\u044f".encode(), "Zo\u00eb \u041c\u0430\u0440\u0438\u044f".encode()),
]


def version_text(version):
    return (f"corvella {version}\n"
            "Copyright (C) 2026 Kessomar\n"
            "License MIT: the Expat licence <https://spdx.org/licenses/MIT.html>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n")


def test(binary, version):
    env = h.program_environment(binary, {"DISPLAY": None, "WAYLAND_DISPLAY": None, "SDL_VIDEODRIVER": None})
    failures = []
    for arguments, status, out, err, target in CASES:
        if target:
            with open(target, "w") as sink:
                done = subprocess.run([binary, *arguments], env=env, stdout=sink, stderr=subprocess.PIPE,
                                      text=True, timeout=10)
            done.stdout = ""
        else:
            done = subprocess.run([binary, *arguments], env=env, capture_output=True, text=True, timeout=10)
        stdout_ok = done.stdout == version_text(version) if out is None else done.stdout.startswith(out)
        if out == "":
            stdout_ok = done.stdout == ""
        lines = done.stderr.splitlines()
        stderr_ok = (len(lines) == 1 and lines[0].startswith("corvella: ") and err in lines[0]) if err \
            else done.stderr == ""
        if done.returncode != status or not stdout_ok or not stderr_ok:
            failures.append(f"{' '.join(arguments) or '(none)'}: status {done.returncode} (expected {status}), "
                            f"stdout {done.stdout[:80]!r}, stderr {done.stderr[:200]!r}")

    # The help names where to report bugs and the home page.
    help_text = subprocess.run([binary, "--help"], env=env, capture_output=True, text=True, timeout=10).stdout
    for line in ("Report bugs to: corvella@kessomar.example\n", "Corvella home page: <https://kessomar.example/>\n"):
        if line not in help_text:
            failures.append(f"--help lacks {line.strip()!r}")
    h.check(not failures, "; ".join(failures))

    # An argument that is refused is echoed with its control characters and
    # its bytes that are not UTF-8 written out, letters of any script as they
    # are.
    for argument, shown in ESCAPED:
        done = subprocess.run([binary, b"-" + argument], env=env, capture_output=True, timeout=10)
        want = b"corvella: unrecognized option '-" + shown + b"' (corvella --help lists the options)\n"
        if done.returncode != 2 or done.stderr != want:
            failures.append(f"{argument!r}: status {done.returncode}, stderr {done.stderr!r}, expected {want!r}")
    h.check(not failures, "; ".join(failures))


h.run(test, display=False)
