"""tools/pack-web on a made-up build folder of the web page: the archive
holds the page's static files, and only those, each with its gzip and brotli
copies beside it, under corvella-web-<version>/, with fixed owners and
modes; it unpacks with tar, and the same files give the same bytes. Without a
page it fails and writes nothing.

    pack_web_test.py PATH_TO_PACK_WEB
"""

import gzip
import os
import subprocess
import sys
import tarfile
import tempfile

VERSION = "1.2.3.4"
TOP = f"corvella-web-{VERSION}"
PAGE = {
    "index.html": b"<!doctype html><title>Corvella</title><script src=corvella.js></script>\n",
    "corvella.js": b"console.log('corvella');\n",
    "corvella.wasm": bytes(range(256)) * 8,
    "corvella.data": b"\x00\x01pixels and fonts\xff",
    "favicon.svg": b"<svg xmlns='http://www.w3.org/2000/svg'/>\n",
}
# What else a CMake build of the page leaves at its top, which must stay out.
BUILD_LEFTOVERS = {
    "CMakeCache.txt": b"CMAKE_BUILD_TYPE:STRING=Release\n",
    "Makefile": b"all:\n",
    "cmake_install.cmake": b"# install\n",
    "compile_commands.json": b"[]\n",
    "corvella.wasm.map": b"{}\n",
    "main.cpp.o": b"\x7fELF",
    ".ninja_log": b"# ninja log\n",
    "CMakeFiles/corvella.dir/link.js": b"// a file in a folder\n",
}

failures = []


def check(condition, text):
    if not condition:
        failures.append(text)


def make_folder(base, files):
    for name, data in files.items():
        path = os.path.join(base, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def pack(tool, folder, out, version=VERSION):
    return subprocess.run([sys.executable, tool, folder, out, version], capture_output=True, text=True)


def main():
    tool = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as scratch:
        web = os.path.join(scratch, "build-web")
        make_folder(web, {**PAGE, **BUILD_LEFTOVERS})
        out = os.path.join(scratch, f"{TOP}.tar.gz")

        done = pack(tool, web, out)
        check(done.returncode == 0, f"pack-web failed ({done.returncode}): {done.stderr.strip()}")
        if done.returncode == 0:
            with tarfile.open(out, "r:gz") as tar:
                members = tar.getmembers()
                names = sorted(m.name for m in members)
                check(names == sorted([TOP] + [f"{TOP}/{n}{s}" for n in PAGE for s in ("", ".gz", ".br")]),
                      f"the archive holds {names}")
                for m in members:
                    check((m.uid, m.gid, m.uname, m.gname) == (0, 0, "root", "root"),
                          f"{m.name} belongs to {m.uname}:{m.gname} ({m.uid}:{m.gid})")
                    want = (tarfile.DIRTYPE, 0o755) if m.name == TOP else (tarfile.REGTYPE, 0o644)
                    check((m.type, m.mode) == want, f"{m.name}: type {m.type!r}, mode {m.mode:o}")
                    if m.isfile():
                        data = tar.extractfile(m).read()
                        name = m.name.split("/", 1)[1]
                        if name.endswith(".gz"):
                            check(data[4:8] == b"\0\0\0\0", f"{m.name}: the gzip header carries a time")
                            data = gzip.decompress(data)
                        elif name.endswith(".br"):
                            data = subprocess.run(["brotli", "--decompress", "--stdout", "-"], input=data,
                                                  capture_output=True, check=True).stdout
                        check(data == PAGE[name.removesuffix(".gz").removesuffix(".br")], f"{m.name} does not hold the page's bytes")
            with open(out, "rb") as f:
                first = f.read()
            check(first[4:8] == b"\0\0\0\0", "the gzip header carries a time")

            # A web server's folder gets the page by unpacking it with tar.
            served = os.path.join(scratch, "www")
            os.mkdir(served)
            unpacked = subprocess.run(["tar", "-xzf", out, "-C", served], capture_output=True, text=True)
            check(unpacked.returncode == 0, f"tar -xzf failed: {unpacked.stderr.strip()}")
            check(sorted(os.listdir(os.path.join(served, TOP))) == sorted(f"{n}{s}" for n in PAGE for s in ("", ".gz", ".br")),
                  "tar unpacks other files than the page's")

            again = pack(tool, web, out)
            with open(out, "rb") as f:
                check(again.returncode == 0 and f.read() == first, "packing the same files twice gave other bytes")

        # No page, no archive: each case fails with its status and a line
        # that says why, and leaves no file behind.
        no_index = os.path.join(scratch, "no-index")
        make_folder(no_index, {n: d for n, d in PAGE.items() if n != "index.html"})
        for label, folder, version, status, says in (
                ("a folder without index.html", no_index, VERSION, 1, "index.html"),
                ("a folder that does not exist", os.path.join(scratch, "missing"), VERSION, 1, "not a folder"),
                ("an empty version", web, "", 2, "version")):
            target = os.path.join(scratch, f"failed-{status}-{len(says)}.tar.gz")
            done = pack(tool, folder, target, version)
            check(done.returncode == status and says in done.stderr,
                  f"{label}: status {done.returncode}, stderr {done.stderr.strip()!r}")
            check(not os.path.exists(target) and not os.path.exists(target + ".partial"),
                  f"{label}: a file was written")

    for text in failures:
        print(text)
    print(f"{len(failures)} failure(s)" if failures else "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
