# SPDX-License-Identifier: GPL-3.0-or-later
"""What each part of a web program's wasm costs, raw and with brotli -q 11.

    python3 bench/web/parts.py PROGRAM.wasm LINK.map

PROGRAM.wasm must keep its function names (linked with --profiling-funcs,
which leaves the code as it is); LINK.map is wasm-ld's map of the same link
(-Wl,--print-map), which says which library and object file each function and
each piece of data came from. bench/web/parts builds both and runs this.

Prints two tables: the code by library (Qt's modules, its bundled third-party
libraries, ours, emscripten's), and the data by kind: each resource file's
entries sorted into fonts, pictures, translations and the rest, then the other
static data by library. A part's brotli figure is that of its own bytes alone,
so the parts add up to a little more than the whole.
"""
import collections
import re
import subprocess
import sys
import zlib


def leb128(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(wasm):
    """(id, name, start, end) of each section's contents."""
    at = 8
    while at < len(wasm):
        kind = wasm[at]
        size, start = leb128(wasm, at + 1)
        name = ""
        if kind == 0:
            length, after = leb128(wasm, start)
            name = wasm[after:after + length].decode()
        yield kind, name, start, start + size
        at = start + size


def function_names(wasm, start, end):
    """Function index -> name, from the name section's function names."""
    length, at = leb128(wasm, start)
    at += length
    names = {}
    while at < end:
        kind = wasm[at]
        size, body = leb128(wasm, at + 1)
        if kind == 1:
            count, entry = leb128(wasm, body)
            for _ in range(count):
                index, entry = leb128(wasm, entry)
                length, entry = leb128(wasm, entry)
                names[index] = wasm[entry:entry + length].decode("utf-8", "replace")
                entry += length
        at = body + size
    return names


def read_wasm(path):
    """The function bodies (name, bytes) and the memory image's segments."""
    wasm = open(path, "rb").read()
    imported = 0
    names = {}
    bodies = []
    memory = []
    for kind, name, start, end in sections(wasm):
        if kind == 2:
            count, at = leb128(wasm, start)
            for _ in range(count):
                for _ in range(2):  # module and field
                    length, at = leb128(wasm, at)
                    at += length
                what = wasm[at]
                at += 1
                if what == 0:
                    imported += 1
                    _, at = leb128(wasm, at)
                elif what == 1:  # table: type, limits
                    at += 1
                    flags = wasm[at]
                    _, at = leb128(wasm, at + 1)
                    if flags & 1:
                        _, at = leb128(wasm, at)
                elif what == 2:
                    flags = wasm[at]
                    _, at = leb128(wasm, at + 1)
                    if flags & 1:
                        _, at = leb128(wasm, at)
                else:  # global: type, mutability
                    at += 2
        elif kind == 10:
            count, at = leb128(wasm, start)
            for _ in range(count):
                size, body = leb128(wasm, at)
                bodies.append(wasm[at:body + size])
                at = body + size
        elif kind == 11:
            count, at = leb128(wasm, start)
            for _ in range(count):
                flags, at = leb128(wasm, at)
                address = 0
                if flags in (0, 2):
                    if flags == 2:
                        _, at = leb128(wasm, at)
                    # i32.const ADDRESS end
                    assert wasm[at] == 0x41, "a data segment not at a constant address"
                    address, at = leb128(wasm, at + 1)
                    at += 1
                size, at = leb128(wasm, at)
                memory.append((address, wasm[at:at + size]))
                at += size
        elif kind == 0 and name == "name":
            names = function_names(wasm, start, end)
    functions = [(names.get(imported + i, ""), body) for i, body in enumerate(bodies)]
    return wasm, functions, memory


LINE = re.compile(r"^\s*(\S+)\s+([0-9a-f]+)\s+([0-9a-f]+) ( *)(.*)$")


def read_map(path):
    """Function name -> input file, and the data's (address, size, file, symbol)."""
    owner = {}
    ambiguous = set()
    data = []
    section = None
    in_file = None
    for line in open(path, encoding="utf-8", errors="replace"):
        match = LINE.match(line)
        if not match:
            continue
        address, _, size, indent, text = match.groups()
        depth = len(indent) // 8
        if depth == 0:
            # The data's output segments (.rodata, .data, .bss) sit at the
            # same depth as the sections.
            if not (section == "DATA" and text.startswith(".")):
                section = text
        elif depth == 1:
            in_file = text.rsplit(":(", 1)[0]
            if section == "DATA" and address != "-":
                data.append([int(address, 16), int(size, 16), in_file, text])
        elif section == "CODE":
            if text in owner and owner[text] != in_file:
                ambiguous.add(text)
            owner.setdefault(text, in_file)
        elif section == "DATA" and data:
            data[-1][3] = text
    return owner, ambiguous, data


BUNDLED = {
    "BundledFreetype": "freetype",
    "BundledHarfbuzz": "harfbuzz",
    "BundledPcre2": "pcre2",
    "BundledLibpng": "libpng",
    "BundledLibjpeg": "libjpeg",
    "BundledZLIB": "zlib",
}
ZLIB = {"adler32", "compress", "crc32", "deflate", "gzclose", "gzlib", "gzread", "gzwrite",
        "infback", "inffast", "inflate", "inftrees", "trees", "uncompr", "zutil"}


def library(in_file):
    """The library an input file belongs to, for the tables."""
    if in_file.startswith("<internal>"):
        return "linker-made"
    member = re.search(r"\(([^()]*)\)$", in_file)
    member = member.group(1) if member else ""
    qt = re.search(r"/libQt6([A-Za-z0-9]+)\.a", in_file)
    if qt:
        name = qt.group(1)
        if name in BUNDLED:
            return BUNDLED[name]
        if name == "Core" and member.split(".")[0] in ZLIB:
            return "zlib (in QtCore)"
        if name == "Core" and member.startswith(("bignum", "cached-powers", "double-",
                                                 "fast-dtoa", "fixed-dtoa", "strtod")):
            return "double-conversion (in QtCore)"
        return "Qt" + name
    if "libqwasm.a" in in_file or "QWasmIntegrationPlugin" in in_file:
        return "QtGui: wasm platform plugin"
    resources = re.search(r"/objects-[^/]*/([A-Za-z]+)_resources_", in_file)
    if resources:
        return "Qt" + resources.group(1)
    system = re.search(r"/lib(c\+\+abi|c\+\+|c|compiler_rt|embind|GL|dlmalloc|emmalloc|"
                       r"html5|stubs|sockets|noexit)[-a-z]*\.a", in_file)
    if system:
        return "emscripten: lib" + system.group(1)
    if "/sysroot/" in in_file or "/emscripten/" in in_file:
        return "emscripten: other"
    ours = re.search(r"(?:^|/)src/([a-z]+)/", in_file)
    if ours:
        return "ours: " + ours.group(1)
    if "bench/web" in in_file:
        return "ours: bare page"
    return "other: " + in_file


def resource_entries(blob):
    """Each entry of an rcc data block: its kind and its bytes as stored."""
    at = 0
    while at + 4 <= len(blob):
        length = int.from_bytes(blob[at:at + 4], "big")
        if length == 0 or at + 4 + length > len(blob):
            break
        payload = blob[at + 4:at + 4 + length]
        yield kind_of(payload), blob[at:at + 4 + length]
        at += 4 + length


def kind_of(payload):
    content = payload
    if payload[:4] == b"\x28\xb5\x2f\xfd":
        content = subprocess.run(["zstd", "-dc"], input=payload, capture_output=True).stdout
    elif len(payload) > 6 and payload[4] == 0x78:
        try:
            content = zlib.decompress(payload[4:])
        except zlib.error:
            pass
    if content[:8] == b"\x89PNG\r\n\x1a\n":
        return "pictures"
    if content[:4] in (b"\x00\x01\x00\x00", b"true", b"OTTO", b"ttcf"):
        return "fonts"
    if content[:16] == bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd"):
        return "translations"
    if b"/* XPM */" in content[:64]:
        return "pictures"
    return "other resources"


def brotli(chunks):
    joined = b"".join(chunks)
    if not joined:
        return 0
    result = subprocess.run(["brotli", "-q", "11", "-c"], input=joined, capture_output=True,
                            check=True)
    return len(result.stdout)


def table(title, rows, total_label):
    print(f"\n{title}")
    print(f"| part | items | raw bytes | brotli bytes |")
    print(f"|---|---:|---:|---:|")
    all_chunks = []
    count = 0
    for name, chunks in sorted(rows.items(), key=lambda row: -sum(map(len, row[1]))):
        size = sum(map(len, chunks))
        print(f"| {name} | {len(chunks)} | {size:,} | {brotli(chunks):,} |")
        all_chunks += chunks
        count += len(chunks)
    print(f"| {total_label} | {count} | {sum(map(len, all_chunks)):,} | {brotli(all_chunks):,} |")


def main(wasm_path, map_path):
    wasm, functions, segments = read_wasm(wasm_path)
    owner, ambiguous, data = read_map(map_path)

    code = collections.defaultdict(list)
    unplaced = 0
    for name, body in functions:
        in_file = owner.get(name)
        if in_file is None:
            # wasm-opt's copies keep a name with a suffix, and the part that
            # its merge of similar functions shares a name with a prefix.
            in_file = owner.get(re.sub(r"^byn\$mgfn-shared\$|\.\d+$", "", name))
        if in_file is None:
            unplaced += 1
        code[library(in_file) if in_file else "not in the map"].append(body)

    image_end = max(address + len(chunk) for address, chunk in segments)
    image = bytearray(image_end)
    for address, chunk in segments:
        image[address:address + len(chunk)] = chunk
    stored = collections.defaultdict(list)
    for address, size, in_file, symbol in data:
        blob = bytes(image[address:address + size])
        part = library(in_file)
        if symbol.endswith("qt_resource_data"):
            resource = re.search(r"qrc_(\w+)\.cpp", in_file)
            resource = f" ({resource.group(1)}.qrc)" if resource else ""
            for kind, entry in resource_entries(blob):
                stored[f"{kind}: {part}{resource}"].append(entry)
        else:
            stored[f"other static data: {part}"].append(blob)

    print(f"{wasm_path}: {len(wasm):,} bytes, {brotli([wasm]):,} with brotli")
    for kind, name, start, end in sections(wasm):
        label = {10: "code section", 11: "data section"}.get(kind, name if kind == 0 else None)
        if label:
            print(f"  {label}: {end - start:,} bytes, {brotli([wasm[start:end]]):,} with brotli")
    table("Code by library (function bodies)", code, "all code")
    if unplaced:
        print(f"({unplaced} functions not found by name in the map; {len(ambiguous)} names "
              "the map gives to more than one file, counted with the first)")
    table("Data by kind (memory image; zeros the wasm does not store counted)", stored,
          "all data")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
