"""--help and --version print and end with 0, and an unknown argument ends
with one line on stderr and 2; all of it without a display, so none of them
can have opened a window (which would end with 1 here).
"""

import subprocess

import harness as h

VERSION_LINE = "corvella {version}\n"
CASES = [  # arguments, status, what stdout must hold, whether stderr has one line
    (["--help"], 0, "Usage: corvella", False),
    (["-h"], 0, "Usage: corvella", False),
    (["--version"], 0, None, False),
    (["--bogus"], 2, "", True),
    (["--help", "extra"], 0, "Usage: corvella", False),
    (["window"], 2, "", True),
]


def test(binary, version):
    env = h.program_environment(binary, {"DISPLAY": None, "WAYLAND_DISPLAY": None, "SDL_VIDEODRIVER": None})
    failures = []
    for arguments, status, out, one_line in CASES:
        done = subprocess.run([binary, *arguments], env=env, capture_output=True, text=True, timeout=10)
        want_out = VERSION_LINE.format(version=version) if out is None else out
        stdout_ok = done.stdout == want_out if out is None or out == "" else done.stdout.startswith(want_out)
        lines = done.stderr.splitlines()
        stderr_ok = (len(lines) == 1 and lines[0].startswith("corvella: ") and arguments[0] in lines[0]) if one_line \
            else done.stderr == ""
        if done.returncode != status or not stdout_ok or not stderr_ok:
            failures.append(f"{' '.join(arguments)}: status {done.returncode} (expected {status}), "
                            f"stdout {done.stdout[:80]!r}, stderr {done.stderr[:200]!r}")
    h.check(not failures, "; ".join(failures))


h.run(test, display=False)
