"""The Debian package's files, control fields and documents, read back with
dpkg-deb, and its program's hardening, read by hardening-check.

    check_package.py DEB VERSION METAINFO

METAINFO is the generated metainfo that the package's description is taken
from. Every problem found is printed; the exit status is 1 if there was any.
"""

import gzip
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

APP_ID = "example.kessomar.Corvella"
FILES = {
    "usr/bin/corvella": "-rwxr-xr-x",
    f"usr/share/applications/{APP_ID}.desktop": "-rw-r--r--",
    f"usr/share/metainfo/{APP_ID}.metainfo.xml": "-rw-r--r--",
    "usr/share/icons/hicolor/48x48/apps/corvella.png": "-rw-r--r--",
    "usr/share/icons/hicolor/256x256/apps/corvella.png": "-rw-r--r--",
    "usr/share/icons/hicolor/scalable/apps/corvella.svg": "-rw-r--r--",
    "usr/share/man/man1/corvella.1.gz": "-rw-r--r--",
    "usr/share/doc/corvella/copyright": "-rw-r--r--",
    "usr/share/doc/corvella/changelog.gz": "-rw-r--r--",
    "usr/share/lintian/overrides/corvella": "-rw-r--r--",
}
# What the program must load at run time, and what it must not: the C++
# library is linked in, and SDL_image decodes the pictures at build time only.
# The last three are the screen reader bridge's, which the program loads
# itself when a session bus is there.
NEEDED = {"libc6", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libatk1.0-0", "libatk-bridge2.0-0", "libglib2.0-0"}
NOT_NEEDED = {"libstdc++6", "libgcc-s1", "libsdl2-image-2.0-0"}
# The licences the copyright file must carry, for the program, the name
# data and the two fonts built into the program.
LICENCES = {
    "*": "Expat",
    "names/lists/*": "public-domain",
    "DejaVuSans.ttf": "bitstream-vera",
    "Comfortaa-Bold.ttf": "OFL-1.1",
}

problems = []


def problem(text):
    problems.append(text)


def run(*args):
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} failed: {done.stderr.strip()}")
    return done.stdout


def metainfo_texts(path):
    """The summary, the description's paragraphs (whitespace collapsed) and
    the homepage of the metainfo."""
    root = ElementTree.parse(path).getroot()
    words = lambda text: " ".join(text.split())  # noqa: E731
    paragraphs = [words(p.text) for p in root.find("description").findall("p")]
    homepage = root.find("url[@type='homepage']").text
    return words(root.find("summary").text), paragraphs, homepage


def check_files(deb):
    listing = run("dpkg-deb", "--contents", deb)
    seen_files, seen_dirs = {}, set()
    for line in listing.splitlines():
        mode, owner, _size, _date, _time, path = line.split(None, 5)
        path = path.removeprefix("./").rstrip("/")
        if owner != "root/root":
            problem(f"{path} belongs to {owner}, not root/root")
        if mode.startswith("d"):
            seen_dirs.add(path)
            if mode != "drwxr-xr-x":
                problem(f"folder {path} has mode {mode}")
        else:
            seen_files[path] = mode
    if set(seen_files) != set(FILES):
        problem("files: extra " + ", ".join(sorted(set(seen_files) - set(FILES)) or ["none"])
                + "; missing " + ", ".join(sorted(set(FILES) - set(seen_files)) or ["none"]))
    for path, mode in FILES.items():
        if path in seen_files and seen_files[path] != mode:
            problem(f"{path} has mode {seen_files[path]}, not {mode}")
    wanted_dirs = {os.path.dirname(path) for path in FILES}
    for folder in list(wanted_dirs):
        while folder:
            wanted_dirs.add(folder)
            folder = os.path.dirname(folder)
    wanted_dirs.discard("")
    seen_dirs.discard("")
    if seen_dirs != wanted_dirs:
        problem(f"folders beyond the files' own: {sorted(seen_dirs - wanted_dirs)}, "
                f"missing: {sorted(wanted_dirs - seen_dirs)}")


def check_control(deb, version, metainfo):
    summary, paragraphs, homepage = metainfo_texts(metainfo)
    fields = {}
    for name in ("Package", "Version", "Architecture", "Maintainer", "Section", "Priority",
                 "Homepage", "Installed-Size", "Depends", "Recommends", "Description"):
        fields[name] = run("dpkg-deb", "--field", deb, name).rstrip("\n")
    expected = {
        "Package": "corvella",
        "Version": version,
        "Architecture": run("dpkg", "--print-architecture").strip(),
        "Maintainer": "Kessomar <corvella@kessomar.example>",
        "Section": "misc",
        "Priority": "optional",
        "Homepage": homepage,
        "Recommends": "xdg-utils",
    }
    for name, want in expected.items():
        if fields[name] != want:
            problem(f"{name}: {fields[name]!r}, expected {want!r}")
    if not fields["Installed-Size"].isdigit():
        problem(f"Installed-Size: {fields['Installed-Size']!r}")

    depends = {}
    atk_versions = []
    for item in filter(str.strip, fields["Depends"].split(",")):
        match = re.fullmatch(r"\s*([a-z0-9][a-z0-9.+-]*)(?:\s*\((>=|=)\s*([^)]+)\))?\s*", item)
        if not match:
            problem(f"Depends: cannot read {item!r}")
            continue
        depends[match[1]] = match[3]
        if match[1] == "libatk1.0-0" and match[3]:
            atk_versions.append(match[3])
    for name in sorted(NEEDED - set(depends)):
        problem(f"Depends lacks {name}: {fields['Depends']}")
    for name in sorted(NOT_NEEDED & set(depends)):
        problem(f"Depends names {name}, which the program does not load: {fields['Depends']}")
    for name in sorted(set(depends)):
        if name.endswith("-dev"):
            problem(f"Depends names the development package {name}")
    for name in ("libsdl2-2.0-0", "libsdl2-ttf-2.0-0"):
        if name in depends and not depends[name]:
            problem(f"Depends gives {name} no lowest version (dpkg-shlibdeps would)")
    # The announcement signal, which is sent by name, came with ATK 2.46.
    if not any(subprocess.run(["dpkg", "--compare-versions", v, "ge", "2.46"]).returncode == 0 for v in atk_versions):
        problem(f"Depends asks for no libatk1.0-0 of 2.46 or later: {fields['Depends']}")

    # The first line is the metainfo's summary; the rest its paragraphs, each
    # line indented by one space, no longer than 80 characters, and " ."
    # between paragraphs.
    lines = fields["Description"].split("\n")
    if lines[0] != summary:
        problem(f"Description's synopsis {lines[0]!r} is not the metainfo's summary {summary!r}")
    body = lines[1:]
    for line in body:
        if not line.startswith(" ") or len(line) > 80:
            problem(f"Description line not indented or over 80 characters: {line!r}")
    text = " ".join(line.strip() for line in body)
    got = [" ".join(p.split()) for p in text.split(" . ")]
    if got != paragraphs:
        problem(f"Description's paragraphs {got} are not the metainfo's {paragraphs}")


def dep5_paragraphs(text):
    """The copyright file's paragraphs, each a dict of field to value (the
    first line and any continuation lines)."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, name = {}, None
        for line in block.split("\n"):
            if line.startswith((" ", "\t")) and name:
                fields[name] += "\n" + line
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        paragraphs.append(fields)
    return paragraphs


def check_documents(deb, version, metainfo):
    with tempfile.TemporaryDirectory() as root:
        run("dpkg-deb", "--extract", deb, root)

        def read(path):
            with open(os.path.join(root, path), "rb") as f:
                data = f.read()
            return (gzip.decompress(data) if path.endswith(".gz") else data).decode()

        # Machine-readable copyright, covering what the program is made of.
        paragraphs = dep5_paragraphs(read("usr/share/doc/corvella/copyright"))
        header = paragraphs[0]
        if header.get("Format") != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
            problem(f"copyright: the first paragraph's Format is {header.get('Format')!r}")
        files = {p["Files"]: p for p in paragraphs if "Files" in p}
        defined = {p["License"].split("\n")[0] for p in paragraphs[1:]
                   if "License" in p and "Files" not in p}
        for pattern, licence in LICENCES.items():
            paragraph = files.get(pattern)
            if paragraph is None:
                problem(f"copyright: no Files: {pattern} paragraph")
                continue
            name, _, inline = paragraph.get("License", "").partition("\n")
            if name != licence:
                problem(f"copyright: Files: {pattern} is under {name!r}, expected {licence}")
            if not paragraph.get("Copyright"):
                problem(f"copyright: Files: {pattern} has no Copyright")
            if not inline.strip() and name not in defined:
                problem(f"copyright: the licence {name} is named but its text is nowhere")

        # The changelog's first entry, the manual page and the metainfo are
        # of this version.
        changelog = read("usr/share/doc/corvella/changelog.gz")
        if not changelog.startswith(f"corvella ({version}) "):
            problem(f"changelog begins {changelog.splitlines()[0]!r}, not with version {version}")
        if f'"Corvella {version}"' not in read("usr/share/man/man1/corvella.1.gz"):
            problem(f"the manual page does not name version {version}")
        packed_metainfo = read(f"usr/share/metainfo/{APP_ID}.metainfo.xml")
        with open(metainfo, encoding="utf-8") as f:
            if packed_metainfo != f.read():
                problem("the packed metainfo is not the generated one")
        if f'<release version="{version}"' not in packed_metainfo:
            problem(f"the metainfo lists no release {version}")

        # Stripped, as lintian and Debian's policy ask.
        kind = run("file", "--brief", os.path.join(root, "usr/bin/corvella"))
        if "ELF" not in kind or "not stripped" in kind or "stripped" not in kind:
            problem(f"usr/bin/corvella: {kind.strip()}")

        # Hardened as Debian's packages are: PIE, the stack protector,
        # FORTIFY, relro and immediate binding. Control flow protection is
        # left out: Debian 12's C start files carry no CET property, so no
        # program linked there has it.
        hardening = subprocess.run(["hardening-check", "--nocfprotection", os.path.join(root, "usr/bin/corvella")],
                                   capture_output=True, text=True)
        if hardening.returncode != 0:
            problem(f"usr/bin/corvella is not hardened:\n{hardening.stdout.strip()}")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().split("\n\n")[1])
    deb, version, metainfo = sys.argv[1:]
    check_files(deb)
    check_control(deb, version, metainfo)
    check_documents(deb, version, metainfo)
    for text in problems:
        print(text)
    print(f"{len(problems)} problem(s) in {deb}" if problems else f"ok: {deb}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
