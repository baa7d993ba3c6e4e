"""What a PE executable's bytes are spent on: its sections, each resource with what it holds
(PNG, JPEG, an icon file, an icon image), and any PNG or JPEG stored outside the resources.
Usage: exe_parts.py EXE [EXE...]"""

import re
import struct
import sys
from dataclasses import dataclass

RESOURCE_TYPES = {1: "cursor", 2: "bitmap", 3: "icon", 4: "menu", 5: "dialog", 6: "string",
                  10: "rcdata", 12: "cursor group", 14: "icon group", 16: "version",
                  24: "manifest"}


@dataclass
class Section:
    name: str
    address: int  # where it is mapped, relative to the image base
    offset: int  # where its bytes are in the file
    size: int  # bytes in the file
    memory: int  # bytes in memory

    def holds(self, offset):
        return self.offset <= offset < self.offset + self.size


def sections(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    count, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    table = pe + 24 + optional_size
    found = []
    for i in range(count):
        name, memory, address, size, offset = struct.unpack_from("<8sIIII", data, table + 40 * i)
        found.append(Section(name.rstrip(b"\0").decode("latin-1"), address, offset, size, memory))
    return found


def png_size(data, at):
    if data[at:at + 8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack_from(">II", data, at + 16)


def png_length(data, at):
    start = at
    at += 8
    while at + 8 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        at += 12 + length
        if kind == b"IEND":
            return at - start
    return None


def jpeg_size_and_length(data, at):
    """(width, height) from the frame header and the stream's length, or (None, None)."""
    start, size = at, None
    if data[at:at + 3] != b"\xFF\xD8\xFF":
        return None, None
    at += 2
    while at + 4 <= len(data) and data[at] == 0xFF:
        marker = data[at + 1]
        length = struct.unpack_from(">H", data, at + 2)[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack_from(">HH", data, at + 5)
            size = (width, height)
        if marker == 0xDA:  # entropy-coded data runs to the end-of-image marker
            end = data.find(b"\xFF\xD9", at + 2 + length)
            return (size, end + 2 - start) if end >= 0 and size else (None, None)
        at += 2 + length
    return None, None


def dib_text(data, at):
    header, width, height, _, bits = struct.unpack_from("<IiiHH", data, at)
    return "%d x %d, %d-bit, uncompressed" % (width, height // 2, bits) if header == 40 else None


def content(data, at, size):
    """What a resource holds, in a few words; None when it is not an image."""
    if png_size(data, at):
        return "PNG %d x %d" % png_size(data, at)
    if jpeg_size_and_length(data, at)[0]:
        return "JPEG %d x %d" % jpeg_size_and_length(data, at)[0]
    if size >= 22 and data[at:at + 4] == b"\0\0\1\0":  # an .ico file: directory, then images
        count = struct.unpack_from("<H", data, at + 4)[0]
        image = at + struct.unpack_from("<I", data, at + 18)[0]
        inner = "PNG %d x %d" % png_size(data, image) if png_size(data, image) else dib_text(data, image)
        return "icon file, %d image(s): %s" % (count, inner)
    if size >= 40:
        return dib_text(data, at)
    return None


def resources(data, table):
    """(type, name, bytes, file offset) of every resource, walking the resource directory."""
    rsrc = next((s for s in table if s.name == ".rsrc"), None)
    if rsrc is None:
        return []

    def name_of(entry_name):
        if entry_name & 0x80000000:
            at = rsrc.offset + (entry_name & 0x7FFFFFFF)
            length = struct.unpack_from("<H", data, at)[0]
            return data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
        return entry_name

    def walk(directory, path):
        named, numbered = struct.unpack_from("<HH", data, rsrc.offset + directory + 12)
        for i in range(named + numbered):
            entry_name, target = struct.unpack_from("<II", data, rsrc.offset + directory + 16 + 8 * i)
            here = path + [name_of(entry_name)]
            if target & 0x80000000:
                yield from walk(target & 0x7FFFFFFF, here)
            else:
                address, size = struct.unpack_from("<II", data, rsrc.offset + target)
                kind = RESOURCE_TYPES.get(here[0], here[0])
                yield kind, here[1], size, address - rsrc.address + rsrc.offset

    return list(walk(0, []))


def loose_images(data, table):
    """PNG and JPEG streams outside the resources (constant data compiled into the code)."""
    rsrc = next((s for s in table if s.name == ".rsrc"), None)
    found = []
    for match in re.finditer(rb"\x89PNG\r\n\x1a\n|\xFF\xD8\xFF[\xC0-\xFE]", data):
        at = match.start()
        if rsrc and rsrc.holds(at):
            continue
        size = png_size(data, at)
        if size and png_length(data, at):
            found.append(("PNG %d x %d" % size, png_length(data, at), at))
            continue
        size, length = jpeg_size_and_length(data, at)
        if size:
            found.append(("JPEG %d x %d" % size, length, at))
    return found


def describe(path):
    with open(path, "rb") as exe:
        data = exe.read()
    table = sections(data)
    lines = ["%s: %d bytes" % (path, len(data)), "  sections (bytes in the file / in memory):"]
    lines += ["    %-8s %9d %9d" % (s.name, s.size, s.memory) for s in table]
    lines.append("  resources (type, name, bytes, what it holds):")
    image_bytes = 0
    for kind, name, size, offset in resources(data, table):
        held = content(data, offset, size) if kind in ("icon", "rcdata", "bitmap") else None
        image_bytes += size if held else 0
        lines.append("    %-12s %-26s %8d  %s" % (kind, name, size, held or ""))
    loose = loose_images(data, table)
    for held, size, offset in loose:
        section = next((s.name for s in table if s.holds(offset)), "?")
        lines.append("    (in %s)%-20s %8d  %s" % (section, "", size, held))
    image_bytes += sum(size for _, size, _ in loose)
    code = sum(s.size for s in table if s.name == ".text")
    lines.append("  code (.text): %d bytes (%.0f%%); images: %d bytes (%.0f%%)" % (
        code, 100 * code / len(data), image_bytes, 100 * image_bytes / len(data)))
    return "\n".join(lines)


if __name__ == "__main__":
    print("\n\n".join(describe(path) for path in sys.argv[1:]))
