"""What the Windows tests share: a program run by wine, openbox to manage
its windows under Xvfb, and wine prefixes of a test's own.

Wine without a window manager waits about 2 s whenever a window is
destroyed; openbox saves that.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "window"))
import harness as h  # noqa: E402


def environment(changes=None):
    """The environment of a wine command: the test's own, with changes
    (a value of None takes that variable away)."""
    return h.program_environment(shutil.which("wine"), changes)


def run(arguments, env=None, timeout=60):
    """Runs `wine ARGUMENTS...` to its end: its status, stdout and stderr
    as bytes (the line ends are what a Windows program writes). The output
    goes through files, not pipes, which a wine server that the command
    starts would hold open for seconds after it."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        done = subprocess.run(["wine", *arguments], stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                              env=environment(env), timeout=timeout)
        out.seek(0)
        err.seek(0)
        return done.returncode, out.read(), err.read()


class WineProgram(h.Program):
    """A program started by wine (`wine EXE` or any wine command line);
    stopped, its process group goes."""

    def __init__(self, command, env=None):
        if isinstance(command, str):
            command = ["wine", command]
        self.sanitized = False
        self.out = tempfile.TemporaryFile()
        self.err = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=self.out, stderr=self.err,
                                     env=environment(env), start_new_session=True)
        h.Program.running.append(self)


def window_manager():
    manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    h.wait_until(lambda: "window id #" in h.tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check_status=False),
                 "openbox to manage the screen")
    return manager


class OwnPrefix:
    """A copy of the shared prefix (WINEPREFIX) for a test that changes
    what is installed; its wine server is stopped and the copy deleted at
    the end. Wine commands run in it with wine()."""

    def __init__(self):
        self.shared = os.environ["WINEPREFIX"]
        self.folder = tempfile.mkdtemp(prefix="prefix-", dir=os.getcwd())
        self.path = os.path.join(self.folder, "wine")
        shutil.copytree(self.shared, self.path, symlinks=True)
        # Whatever wine writes for the desktop (its menus) stays with the copy.
        self.env = {"WINEPREFIX": self.path, "XDG_DATA_HOME": os.path.join(self.folder, "data"),
                    "XDG_CONFIG_HOME": os.path.join(self.folder, "config")}

    def wine(self, *args, timeout=60):
        status, out, _ = run(args, self.env, timeout)
        return status, out.decode(errors="replace")

    def start(self, *args):
        """`wine start`, whose program lives on after it and keeps no
        output of the test's open."""
        return subprocess.run(["wine", "start", *args], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, env=environment(self.env), timeout=60).returncode

    def settle(self):
        """Waits until the prefix's wine server has ended, having written
        the registry out."""
        subprocess.run(["wineserver", "--wait"], env=environment(self.env), timeout=60)

    def close(self):
        subprocess.run(["wineserver", "--kill"], env=environment(self.env), timeout=60)
        shutil.rmtree(self.folder, ignore_errors=True)
