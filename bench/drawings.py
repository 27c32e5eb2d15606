"""Writes the benchmark's drawings into the current folder: a header shaped
as AutoCAD writes one (variables of real names' lengths, points, integers,
strings) that fills the 10,000-byte window, with $INSBASE and $DIMSCALE at
its end, then entities; as CR LF text (crlf.dxf), LF text (lf.dxf) and
binary R2000 (binary.dxf); and for each variable, a header whose entry for
it never ends, in the three forms (endless-dimscale-crlf.dxf and so on).
Standard library only."""
import struct

# (name, [(group code, value)]) in the shapes AutoCAD's header has.
shapes = [
    ("$ACADMAINTVER", [(70, 6)]),
    ("$DWGCODEPAGE", [(3, "ANSI_1252")]),
    ("$EXTMIN", [(10, -12.5), (20, -3.25), (30, 0.0)]),
    ("$LIMCHECK", [(70, 0)]),
    ("$ORTHOMODE", [(70, 0)]),
    ("$CECOLOR", [(62, 256)]),
    ("$EXTMAX", [(10, 219.6812627452187), (20, 194.695759123913), (30, 0.0)]),
    ("$TEXTSIZE", [(40, 0.2)]),
    ("$TRACEWID", [(40, 0.05)]),
    ("$TEXTSTYLE", [(7, "Standard")]),
    ("$CLAYER", [(8, "0")]),
    ("$CELTYPE", [(6, "ByLayer")]),
    ("$DIMASZ", [(40, 0.18)]),
    ("$DIMEXO", [(40, 0.0625)]),
    ("$DIMTOL", [(70, 0)]),
    ("$DIMBLK", [(1, "")]),
    ("$DIMTXT", [(40, 0.18)]),
    ("$UCSORG", [(10, 0.0), (20, 0.0), (30, 0.0)]),
    ("$UCSXDIR", [(10, 1.0), (20, 0.0), (30, 0.0)]),
    ("$PUCSNAME", [(2, "")]),
    ("$HANDSEED", [(5, "20000")]),
    ("$TDCREATE", [(40, 2460000.5)]),
]


def header_entries():
    """The shapes over and over, their names numbered, until the window is full."""
    for i in range(10000):
        name, pairs = shapes[i % len(shapes)]
        yield f"{name}{i // len(shapes)}" if i >= len(shapes) else name, pairs


def wanted():
    return [("$INSBASE", [(10, 0.0), (20, 0.0), (30, 0.0)]), ("$DIMSCALE", [(40, 48.0)])]


def text(eol, limit=9300):
    lines = ["  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015"]
    for name, pairs in header_entries():
        lines += ["  9", name]
        for code, value in pairs:
            # AutoCAD right-aligns integers in six places: "     0".
            lines += [f"{code:3d}", f"{value:6d}" if isinstance(value, int) else str(value)]
        if len(eol.join(lines)) > limit:
            break
    for name, pairs in wanted():
        lines += ["  9", name] + [x for code, value in pairs for x in (f"{code:3d}", str(value))]
    lines += ["  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"]
    for k in range(400):
        lines += ["  0", "LINE", "  8", "0", " 10", f"{k}.0", " 20", "0.0"]
    lines += ["  0", "ENDSEC", "  0", "EOF"]
    return (eol.join(lines) + eol).encode()


def tag(code, value):
    head = struct.pack("<H", code)
    if isinstance(value, str):
        return head + value.encode() + b"\0"
    if 60 <= code <= 79:
        return head + struct.pack("<h", value)
    return head + struct.pack("<d", value)


def binary(limit=9800):
    data = b"AutoCAD Binary DXF\r\n\x1a\0"
    data += tag(0, "SECTION") + tag(2, "HEADER") + tag(9, "$ACADVER") + tag(1, "AC1015")
    for name, pairs in header_entries():
        data += tag(9, name) + b"".join(tag(code, value) for code, value in pairs)
        if len(data) > limit:
            break
    for name, pairs in wanted():
        data += tag(9, name) + b"".join(tag(code, value) for code, value in pairs)
    data += tag(0, "ENDSEC") + tag(0, "SECTION") + tag(2, "ENTITIES")
    for k in range(400):
        data += tag(0, "LINE") + tag(8, "0") + tag(10, float(k)) + tag(20, 0.0)
    return data + tag(0, "ENDSEC") + tag(0, "EOF")


def endless(name, eol):
    """A header whose variable `name` has an entry that never ends: (1, X)
    pairs to past the window, so that its value is looked for in every pair
    and the run ends with status 4. The other variable comes first."""
    before = ["  9", "$INSBASE", " 10", "0.0", " 20", "0.0"] if name == "$DIMSCALE" else \
        ["  9", "$DIMSCALE", " 40", "1.0"]
    lines = ["  0", "SECTION", "  2", "HEADER"] + before + ["  9", name] + ["  1", "X"] * 3000
    return (eol.join(lines) + eol).encode()


def endless_binary(name):
    data = b"AutoCAD Binary DXF\r\n\x1a\0" + tag(0, "SECTION") + tag(2, "HEADER")
    if name == "$DIMSCALE":
        data += tag(9, "$INSBASE") + tag(10, 0.0) + tag(20, 0.0)
    else:
        data += tag(9, "$DIMSCALE") + tag(40, 1.0)
    return data + tag(9, name) + tag(1, "X") * 3000


open("crlf.dxf", "wb").write(text("\r\n"))
open("lf.dxf", "wb").write(text("\n", 9600))
open("binary.dxf", "wb").write(binary())
for variable in ("$DIMSCALE", "$INSBASE"):
    stem = "endless-" + variable[1:].lower()
    open(stem + "-crlf.dxf", "wb").write(endless(variable, "\r\n"))
    open(stem + "-lf.dxf", "wb").write(endless(variable, "\n"))
    open(stem + "-binary.dxf", "wb").write(endless_binary(variable))
