"""The Windows installer, in a wine prefix of the test's own.

    installer.py PACK_WINDOWS TEMPLATE VERSION ICON NAME=FILE...

Packs the installer as `make package` does and signs it with a throwaway
certificate (the program too), and checks both signatures. Then, as a user
without an administrator would: installs it quietly, finds the zip's files
in %LOCALAPPDATA%\\Programs\\Corvella and an entry in the list of installed
apps, starts Corvella from its Start-menu shortcut and ends it with Escape;
installs a newer version over it, which takes its place; and uninstalls that
by the entry's own command, after which nothing of Corvella is left in the
prefix's files or registry.
"""

import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine import OwnPrefix, h, window_manager  # noqa: E402

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
# Folders that Windows Installer makes for itself and keeps.
INSTALLER_OWN = ("windows/Installer", "users/{user}/AppData/Roaming/Microsoft/Installer")


def run(*command, **options):
    result = subprocess.run(command, capture_output=True, text=True, **options)
    h.check(result.returncode == 0, f"{' '.join(command[:3])}... failed:\n{(result.stdout + result.stderr).strip()}")
    return result.stdout


def signed(pack, folder, msi, exe):
    """Signs copies of the installer (with a key that has a password) and
    of the program (with one that has none); each signature must verify
    against the certificate, and neither file verifies unsigned."""
    certificate = os.path.join(folder, "certificate.pem")
    password = os.path.join(folder, "password.txt")
    with open(password, "w") as f:
        f.write("throwaway\n")
    keys = {}
    for name, protect in (("locked", ["-passout", f"file:{password}"]), ("open", ["-noenc"])):
        keys[name] = os.path.join(folder, f"{name}.pem")
        run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-days", "2", "-subj", "/CN=Corvella test",
            "-addext", "extendedKeyUsage=codeSigning", "-keyout", keys[name],
            "-out", certificate if name == "locked" else keys[name] + ".crt", *protect)
    for path, key, cert, extra in ((msi, keys["locked"], certificate, [password]),
                                   (exe, keys["open"], keys["open"] + ".crt", [])):
        unsigned = subprocess.run(["osslsigncode", "verify", "-CAfile", cert, "-in", path], capture_output=True)
        h.check(unsigned.returncode != 0, f"{os.path.basename(path)} verifies before it is signed")
        copy = os.path.join(folder, "signed-" + os.path.basename(path))
        with open(path, "rb") as source, open(copy, "wb") as target:
            target.write(source.read())
        run(sys.executable, pack, "sign", copy, cert, key, *extra)
        out = run("osslsigncode", "verify", "-CAfile", cert, "-in", copy)
        h.check("Signature verification: ok" in out and "CN=Corvella test" in out,
                f"the signature of {os.path.basename(copy)} does not verify:\n{out}")
    return os.path.join(folder, "signed-" + os.path.basename(msi))


def files_of(root, skip=()):
    found = set()
    for top, folders, files in os.walk(root):
        for name in folders + files:
            relative = os.path.relpath(os.path.join(top, name), root)
            if not any(relative == s or relative.startswith(s + "/") for s in skip):
                found.add(relative)
    return found


def mentions(prefix):
    """The registry's lines that name Corvella, its maker or its product codes."""
    prefix.settle()
    lines = set()
    for hive in ("system.reg", "user.reg"):
        with open(os.path.join(prefix.path, hive), encoding="utf-8", errors="replace") as f:
            text = f.read()
        # Key headers carry the time they were written; the names are what count.
        lines |= {re.sub(r"\] \d+$", "]", line) for line in text.splitlines()
                  if re.search(r"corvella|kessomar", line, re.IGNORECASE)}
    return lines


def installed_entries(prefix):
    """{product code: (name, version)} of the installed apps named Corvella."""
    status, out = prefix.wine("reg", "query", UNINSTALL_KEY, "/s")
    h.check(status == 0, f"reg query {UNINSTALL_KEY} failed")
    entries = {}
    key = None
    for line in out.splitlines():
        if line.startswith("HKEY_"):
            key = line.rsplit("\\", 1)[1]
            entries[key] = {}
        elif key and line.strip():
            fields = re.split(r" {4}", line.strip(), maxsplit=2)
            if len(fields) == 3:
                entries[key][fields[0]] = fields[2].strip()
    return {code: (values.get("DisplayName"), values.get("DisplayVersion"), values.get("UninstallString"))
            for code, values in entries.items() if values.get("DisplayName") == "Corvella"}


def test(pack, template, version, icon, *entries):
    exe = next(path for name, _, path in (e.partition("=") for e in entries) if name == "corvella.exe")
    folder = tempfile.mkdtemp(prefix="installer-", dir=os.getcwd())
    msi = os.path.join(folder, f"corvella-{version}.msi")
    run(sys.executable, pack, "msi", msi, template, version, icon, *entries)
    # The next version, which Windows Installer tells apart from this one.
    numbers = version.split(".")
    newer_version = ".".join(numbers[:2] + [str(int(numbers[2]) + 1)] + numbers[3:])
    newer = os.path.join(folder, f"corvella-{newer_version}.msi")
    run(sys.executable, pack, "msi", newer, template, newer_version, icon, *entries)
    zipped = os.path.join(folder, "corvella.zip")
    run(sys.executable, pack, "zip", zipped, "Corvella", "2026-01-01", *entries)

    msi = signed(pack, folder, msi, exe)

    prefix = OwnPrefix()
    manager = window_manager()
    try:
        drive = os.path.join(prefix.path, "drive_c")
        user = pwd.getpwuid(os.getuid()).pw_name
        skip = [s.format(user=user) for s in INSTALLER_OWN]
        files_before = files_of(drive, skip)
        registry_before = mentions(prefix)
        h.check(not installed_entries(prefix), "Corvella is installed in the prefix before the test")

        status, _ = prefix.wine("msiexec", "/i", msi, "/qn")
        h.check(status == 0, f"msiexec /i ended with status {status}")
        home = os.path.join(drive, "users", user)
        place = os.path.join(home, "AppData", "Local", "Programs", "Corvella")
        with zipfile.ZipFile(zipped) as archive:
            for member in archive.namelist():
                path = os.path.join(place, member.partition("/")[2])
                h.check(os.path.isfile(path), f"{path} is not installed")
                with open(path, "rb") as f:
                    h.check(f.read() == archive.read(member), f"the installed {member} is not the zip's")
            want = {m.partition("/")[2] for m in archive.namelist()}
        got = {p for p in files_of(place) if os.path.isfile(os.path.join(place, p))}
        h.check(got == want, f"installed {sorted(got - want)} beyond the zip's files")
        entries_now = installed_entries(prefix)
        h.check([(n, v) for n, v, _ in entries_now.values()] == [("Corvella", version)],
                f"the installed apps' list holds {entries_now}, not one Corvella {version}")

        shortcut = os.path.join(home, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs",
                                "Corvella.lnk")
        h.check(os.path.isfile(shortcut), "no Corvella.lnk in the Start menu")
        # As the Start menu opens it (start's /unix does not follow a
        # shortcut). start hands the program on and ends at once, even with
        # /wait, so the program is followed by its window and its process.
        status = prefix.start(f"C:\\users\\{user}\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu"
                                "\\Programs\\Corvella.lnk")
        h.check(status == 0, f"start of the shortcut ended with status {status}")
        wid = h.wait_until(lambda: h.tool("xdotool", "search", "--onlyvisible", "--name", "^Corvella$",
                                          check_status=False).split(), "the window of the program started", 60)[0]
        window = h.Window(None, wid)
        pid = h.tool("xdotool", "getwindowpid", wid).strip()
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            command = f.read().split(b"\0")[0].decode(errors="replace")
        h.check(command.lower().endswith("\\appdata\\local\\programs\\corvella\\corvella.exe"),
                f"the shortcut started {command!r}, not the installed corvella.exe")
        window.move(*h.AWAY)
        window.wait_for(h.screen_is("Male", "No Preference"), "the start screen of the installed program")
        window.key("Escape")
        h.wait_until(lambda: not os.path.exists(f"/proc/{pid}"), "the program to end on Escape", 10)

        status, _ = prefix.wine("msiexec", "/i", newer, "/qn")
        h.check(status == 0, f"msiexec /i of version {newer_version} ended with status {status}")
        entries_now = installed_entries(prefix)
        h.check([(n, v) for n, v, _ in entries_now.values()] == [("Corvella", newer_version)],
                f"after the upgrade the installed apps' list holds {entries_now}, not one Corvella {newer_version}")
        h.check(os.path.isfile(os.path.join(place, "corvella.exe")) and os.path.isfile(shortcut),
                "the upgrade left no program or no shortcut")

        # As the list of installed apps does it: the entry's own command.
        (_, _, uninstall), = entries_now.values()
        h.check(uninstall.lower().startswith("msiexec.exe /x{"), f"the entry uninstalls with {uninstall!r}")
        status, _ = prefix.wine(*uninstall.split(" ", 1), "/qn")
        h.check(status == 0, f"{uninstall} ended with status {status}")
        h.check(not installed_entries(prefix), "Corvella is still in the installed apps' list")
        left = files_of(drive, skip) - files_before
        h.check(not left, f"left behind: {sorted(left)}")
        registry_left = mentions(prefix) - registry_before
        h.check(not registry_left, "left in the registry:\n" + "\n".join(sorted(registry_left)))
    finally:
        manager.kill()
        manager.wait()
        prefix.close()
        shutil.rmtree(folder, ignore_errors=True)


h.run(test, screen=(1280, 800))
