"""What a Windows user is given: corvella.exe and the release zip.

    release_files.py exe CORVELLA.EXE VERSION
    release_files.py zip PACK_WINDOWS EXE VERSION TOP DATE NAME=FILE...

The program must start on a Windows machine as it is copied there: a 64-bit
windowed program that loads no DLL but Windows' own, whose header carries
no link time, hardened (randomised base, NX, the stack protector),
with its icon, its version and a manifest declaring per-monitor DPI
awareness among its resources. The zip, packed twice a
second apart, must come out the same bytes, one folder holding the program,
the read-me and the licences, its text files with Windows line ends.
"""

import io
import os
import struct
import sys
import tempfile
import time
import zipfile

# The DLLs every Windows 10 and 11 has, and the C runtime MinGW-w64 uses.
WINDOWS_DLLS = {
    "advapi32.dll", "comctl32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "oleacc.dll", "ole32.dll",
    "oleaut32.dll", "setupapi.dll", "shell32.dll", "user32.dll", "version.dll", "winmm.dll",
}
# The sections that MinGW-w64's runtime and GNU ld make writable.
WRITABLE_SECTIONS = {".data", ".bss", ".CRT", ".tls", ".idata", ".rsrc"}
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
HIGH_ENTROPY_VA, DYNAMIC_BASE, NX_COMPAT = 0x20, 0x40, 0x100
BASE_RELOCATIONS = 5
ICON_SIZES = 8  # cmake/windows.cmake draws the icon at eight sizes
# Corvella's own and those of everything built into the program.
LICENCES = ("Corvella.txt", "DejaVuSans.txt", "Comfortaa.txt", "SDL2.txt", "SDL2_ttf.txt", "FreeType.txt",
            "HarfBuzz.txt", "mingw-w64-runtime.txt", "gcc-runtime.txt")

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


class Pe:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise SystemExit("not a Windows program: no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise SystemExit("not a Windows program: no PE header")
        self.machine, sections, self.time = struct.unpack_from("<HHI", data, pe + 4)
        optional_size = struct.unpack_from("<H", data, pe + 20)[0]
        optional = pe + 24
        self.magic = struct.unpack_from("<H", data, optional)[0]
        self.subsystem, self.dll_characteristics = struct.unpack_from("<HH", data, optional + 68)
        # PE32+: the data directories start 112 bytes in.
        self.directories = [struct.unpack_from("<II", data, optional + 112 + 8 * i) for i in range(16)]
        self.sections = []
        self.names = []
        for i in range(sections):
            at = optional + optional_size + 40 * i
            name = data[at:at + 8].rstrip(b"\0").decode()
            size, address, raw_size, raw = struct.unpack_from("<IIII", data, at + 8)
            flags = struct.unpack_from("<I", data, at + 36)[0]
            self.sections.append((address, max(size, raw_size), raw))
            self.names.append((name, flags))

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return raw + rva - address
        raise SystemExit(f"address {rva:#x} lies in no section")

    def string(self, rva):
        at = self.offset(rva)
        return self.data[at:self.data.index(b"\0", at)].decode()

    def imports(self):
        rva, _ = self.directories[1]
        names = []
        at = self.offset(rva)
        while True:
            descriptor = struct.unpack_from("<IIIII", self.data, at)
            if not any(descriptor):
                return names
            names.append(self.string(descriptor[3]))
            at += 20

    def resources(self):
        """{type id: [(time stamp of its directory, data), ...]} and the root's time stamp."""
        rva, _ = self.directories[2]
        if rva == 0:
            return 0, {}
        base = self.offset(rva)

        def directory(at):
            stamp = struct.unpack_from("<I", self.data, base + at + 4)[0]
            named, numbered = struct.unpack_from("<HH", self.data, base + at + 12)
            entries = [struct.unpack_from("<II", self.data, base + at + 16 + 8 * i) for i in range(named + numbered)]
            return stamp, entries

        def leaves(at):
            if at & 0x80000000:
                stamp, entries = directory(at & 0x7FFFFFFF)
                found = [] if stamp == 0 else [None]
                for _, child in entries:
                    found += leaves(child)
                return found
            data_rva, size = struct.unpack_from("<II", self.data, base + at)
            start = self.offset(data_rva)
            return [self.data[start:start + size]]

        stamp, types = directory(0)
        return stamp, {kind: leaves(child) for kind, child in types}


def check_exe(path, version):
    with open(path, "rb") as f:
        pe = Pe(f.read())
    check(pe.machine == 0x8664 and pe.magic == 0x20B, f"not a 64-bit x86 program (machine {pe.machine:#x})")
    check(pe.subsystem == 2, f"subsystem {pe.subsystem}, not 2: a console would open with the window")
    check(pe.time == 0, f"the header carries a link time ({pe.time}): two builds differ")
    others = sorted(name for name in pe.imports() if name.lower() not in WINDOWS_DLLS)
    check(not others, f"loads DLLs that Windows does not have: {', '.join(others)}")
    # Hardened: loaded at a random 64-bit base (so its relocations must be
    # there), its data never run, and GCC's stack protector (libssp) linked
    # in, whose message only it carries.
    wanted = HIGH_ENTROPY_VA | DYNAMIC_BASE | NX_COMPAT
    check(pe.dll_characteristics & wanted == wanted,
          f"DllCharacteristics {pe.dll_characteristics:#x} lacks dynamic base, high-entropy VA or NX")
    check(pe.directories[BASE_RELOCATIONS][1] > 0, "no base relocations: the program cannot be moved")
    check(b"stack smashing detected" in pe.data, "no stack protector")
    # The embedded fonts and pictures belong in the read-only data.
    writable = sorted(name for name, flags in pe.names if flags & 0x80000000 and name not in WRITABLE_SECTIONS)
    check(not writable, f"writable sections beyond the runtime's own: {', '.join(writable)}")

    stamp, resources = pe.resources()
    check(stamp == 0 and all(None not in found for found in resources.values()),
          "a resource directory carries a time stamp")
    check(len(resources.get(RT_ICON, [])) == ICON_SIZES and len(resources.get(RT_GROUP_ICON, [])) == 1,
          f"icon resources: {len(resources.get(RT_ICON, []))} images, "
          f"{len(resources.get(RT_GROUP_ICON, []))} groups; expected {ICON_SIZES} and 1")
    check(all(image.startswith(b"\x89PNG") for image in resources.get(RT_ICON, [])), "an icon image is not a PNG")

    numbers = [int(part) for part in version.split(".")] + [0, 0, 0, 0]
    # VS_FIXEDFILEINFO: its signature, its layout's version, the file's version.
    fixed = struct.pack("<IIII", 0xFEEF04BD, 0x10000, numbers[0] << 16 | numbers[1], numbers[2] << 16 | numbers[3])
    versions = resources.get(RT_VERSION, [])
    check(len(versions) == 1 and fixed in versions[0], f"no version resource with file version {version}")
    for field, value in (("ProductVersion", version), ("FileDescription", "Corvella"),
                         ("LegalCopyright", "Copyright (c) 2026 Kessomar")):
        # Task Manager shows the description as the program's name. The
        # value starts at the next four bytes after its key.
        key, want = f"{field}\0".encode("utf-16-le"), f"{value}\0".encode("utf-16-le")
        check(len(versions) == 1 and (key + want in versions[0] or key + b"\0\0" + want in versions[0]),
              f"the version resource's {field} is not {value!r}")

    manifests = resources.get(RT_MANIFEST, [])
    manifest = manifests[0].decode() if len(manifests) == 1 else ""
    check("<dpiAwareness" in manifest and "PerMonitorV2" in manifest and ">true/pm<" in manifest,
          "no manifest declaring per-monitor DPI awareness")


def check_zip(pack, exe, version, top, date, entries):
    with tempfile.TemporaryDirectory() as folder:
        packed = []
        for i in range(2):
            out = os.path.join(folder, f"{i}.zip")
            status = os.spawnv(os.P_WAIT, sys.executable, [sys.executable, pack, "zip", out, top, date] + entries)
            if status != 0:
                raise SystemExit(f"pack-windows failed with status {status}")
            with open(out, "rb") as f:
                packed.append(f.read())
            time.sleep(1.1)
    check(packed[0] == packed[1], "two zips of the same files differ")
    archive = zipfile.ZipFile(io.BytesIO(packed[0]))
    names = archive.namelist()
    want = [f"{top}/{entry.partition('=')[0]}" for entry in entries]
    check(names == want, f"the zip holds {names}, expected {want}")
    for info in archive.infolist():
        check(info.date_time[:3] == tuple(int(part) for part in date.split("-")),
              f"{info.filename} is dated {info.date_time}, not {date}")
        check(info.external_attr >> 16 == 0, f"{info.filename} carries Unix modes")
    with open(exe, "rb") as f:
        check(archive.read(f"{top}/corvella.exe") == f.read(), "the zip's corvella.exe is not the program built")
    readme = archive.read(f"{top}/README.txt")
    check(version.encode() in readme, f"README.txt does not name version {version}")
    for name in names:
        if name.endswith(".txt"):
            text = archive.read(name)
            check(text.count(b"\n") == text.count(b"\r\n") > 0, f"{name} has lines that do not end in CR LF")
    licences = {name.rsplit("/", 1)[1] for name in names if "/licences/" in name}
    for wanted in LICENCES:
        check(wanted in licences, f"no licences/{wanted} in the zip")
    # Papers for Windows: nothing of the system they were made on.
    for name in names:
        if name.endswith(".txt"):
            text = archive.read(name).decode("utf-8", errors="replace")
            for word in ("/usr/", "Debian", "On Debian GNU/Linux systems", "common-licenses"):
                check(word not in text, f"{name} speaks of {word!r}")


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "exe":
        check_exe(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 8 and sys.argv[1] == "zip":
        check_zip(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6], sys.argv[7:])
    else:
        sys.exit(__doc__.strip())
    for failure in failures:
        print(f"FAILED: {failure}")
    sys.exit(1 if failures else 0)


main()
