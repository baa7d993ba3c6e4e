"""What a PE executable's bytes are spent on: its sections, its resources by type, and every PNG,
JPEG and icon image stored in it (wherever the build put them: resources or constant data).
Usage: exe_parts.py EXE [EXE...]"""

import collections
import re
import struct
import subprocess
import sys

RESOURCE_TYPES = {1: "cursor", 2: "bitmap", 3: "icon", 4: "menu", 5: "dialog", 6: "string",
                  10: "rcdata", 12: "cursor group", 14: "icon group", 16: "version",
                  24: "manifest"}


def sections(data):
    """(name, file offset, bytes in the file, bytes in memory) of each section."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    count, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    table = pe + 24 + optional_size
    found = []
    for i in range(count):
        name, virtual_size, _, raw_size, raw_offset = struct.unpack_from("<8sIIII", data, table + 40 * i)
        found.append((name.rstrip(b"\0").decode("latin-1"), raw_offset, raw_size, virtual_size))
    return found


def _png_end(data, start):
    at = start + 8
    while at + 8 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        at += 12 + length
        if kind == b"IEND":
            return at
    return None


def _jpeg_end_and_size(data, start):
    at, size = start + 2, None
    while at + 4 <= len(data) and data[at] == 0xFF:
        marker = data[at + 1]
        length = struct.unpack_from(">H", data, at + 2)[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack_from(">HH", data, at + 5)
            size = (width, height)
        if marker == 0xDA:  # entropy-coded data runs to the end-of-image marker
            end = data.find(b"\xFF\xD9", at + 2 + length)
            return (end + 2 if end >= 0 else None), size
        at += 2 + length
    return None, size


def images(data):
    """(kind, width, height, file offset, bytes) of every PNG and JPEG stream in the file."""
    found = []
    for match in re.finditer(rb"\x89PNG\r\n\x1a\n", data):
        end = _png_end(data, match.start())
        if end:
            width, height = struct.unpack_from(">II", data, match.start() + 16)
            found.append(("PNG", width, height, match.start(), end - match.start()))
    for match in re.finditer(rb"\xFF\xD8\xFF[\xC0-\xFE]", data):
        end, size = _jpeg_end_and_size(data, match.start())
        if end and size:
            found.append(("JPEG", size[0], size[1], match.start(), end - match.start()))
    return sorted(found, key=lambda image: image[3])


def resources(path):
    """Bytes and count of the resources of each type, as wrestool lists them."""
    listing = subprocess.run(["wrestool", "-l", path], capture_output=True, text=True).stdout
    totals = collections.OrderedDict()
    for line in listing.splitlines():
        kind = re.search(r"--type=(\S+)", line)
        size = re.search(r"size=(\d+)", line)
        if kind and size:
            name = kind.group(1)
            name = RESOURCE_TYPES.get(int(name), name) if name.isdigit() else name.strip("'")
            count, total = totals.get(name, (0, 0))
            totals[name] = (count + 1, total + int(size.group(1)))
    return totals


def section_of(offset, table):
    for name, start, size, _ in table:
        if start <= offset < start + size:
            return name
    return "(headers)"


def describe(path):
    with open(path, "rb") as exe:
        data = exe.read()
    table = sections(data)
    lines = ["%s: %d bytes" % (path, len(data)), "  sections (bytes in file / in memory):"]
    lines += ["    %-8s %9d %9d" % (name, size, virtual) for name, _, size, virtual in table]
    lines.append("  resources by type (count, bytes):")
    lines += ["    %-14s %3d %9d" % (name, count, total) for name, (count, total) in resources(path).items()]
    found = images(data)
    lines.append("  images stored (kind, size, bytes, section):")
    lines += ["    %-4s %4d x %-4d %9d  %s" % (kind, w, h, size, section_of(offset, table))
              for kind, w, h, offset, size in found]
    lines.append("    all images: %d bytes in %d streams" % (sum(i[4] for i in found), len(found)))
    return "\n".join(lines)


if __name__ == "__main__":
    print("\n\n".join(describe(path) for path in sys.argv[1:]))
