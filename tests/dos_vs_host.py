#!/usr/bin/python3
"""DM-QEL.COM's searches against the host build's on drawings made at
random: the DOS build searches with loops of its own (src/dos/search.cpp),
the host build with the portable ones (src/search.cpp), and both must give
the same status and the same values for every drawing.

    dos_vs_host.py HOST-DM-QEL DM-QEL.COM [COUNT [SEED]]

The drawings are text, LF or CR LF, and binary, R12 and R2000: header
entries of the two variables, of names that start as theirs do, of others;
comments long and short; in binary ones, stretches of tags far between
names, with a name's bytes where no name tag is; bytes that share the bits
of a '$', a Ctrl-Z or a NUL in the DOS search's table, put anywhere; in
most text drawings one Ctrl-Z or NUL, anywhere; windows filled past 10,000
bytes among them. DM-QEL.COM runs on unicorn (bench/dos_count.py); the
result files' directory lines differ by system and are left out. Prints
each drawing that differs, kept in a folder, and ends with status 1 if any
did.
"""
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench"))
import dos_count  # noqa: E402

NAMES = [b"$DIMSCALE", b"$INSBASE", b"$DIMSCALEX", b"$DIMSAH", b"$DIMSE1", b"$INSBASEZ",
         b"$INSUNITS", b"$INSB", b"$DIMS", b"$D", b"$I", b"$ACADVER", b"$EXTMIN"]
ODD_BYTES = [b"Z", b"d", b"@", b"\x80", b"\x9a", b"\xa4", b"\xc4", b"\xc9", b"\t", b" ",
             b"$", b"$$", b"\r", b"\n"]


def with_end_byte(rnd, drawing, start):
    """Most drawings get one Ctrl-Z or NUL, anywhere from `start` on: the
    first ends the text, so a second would hide where the search missed the
    first."""
    if rnd.random() < 0.3:
        return drawing
    at = rnd.randrange(start, min(len(drawing), 10001))
    return drawing[:at] + rnd.choice([b"\x1a", b"\0"]) + drawing[at:]


def text_drawing(rnd):
    line_end = rnd.choice([b"\n", b"\r\n"])
    out = bytearray()
    for line in (b"  0", b"SECTION", b"  2", b"HEADER"):
        out += line + line_end
    while len(out) < rnd.choice([300, 3000, 11000]):
        kind = rnd.random()
        if kind < 0.55:
            out += rnd.choice([b"  9", b"9", b" 9 "]) + line_end + rnd.choice(NAMES) + line_end
            for code in rnd.sample([b" 40", b" 10", b" 20", b"  1", b" 70", b"140", b"  9"],
                                   rnd.randint(0, 3)):
                out += code + line_end + str(rnd.randint(0, 999)).encode() + line_end
        elif kind < 0.75:
            length = rnd.choice([0, 1, 3, 100, 300, 520, 700, 1500])
            out += b"999" + line_end + b"0" * length + line_end
        elif kind < 0.85:
            out += rnd.choice(ODD_BYTES) * rnd.randint(1, 3)
        else:
            out += b"x" * rnd.randint(1, 7)
    return with_end_byte(rnd, bytes(out), 0)


def filler(rnd, code, string):
    """A stretch of tags of up to 4,000 bytes, far between names, which a
    walk for names may search ahead of: numbers, chunks and strings, some
    holding a name's bytes where no name tag is, now and then a name."""
    out = bytearray()
    length = rnd.choice([200, 1100, 2500, 4000])
    while len(out) < length:
        kind = rnd.random()
        if kind < 0.4:
            number, size = rnd.choice([(10, 8), (20, 8), (40, 8), (70, 2), (90, 4)])
            out += code(number) + bytes(rnd.randrange(256) for _ in range(size))
        elif kind < 0.5:
            chunk = rnd.choice([b"", b"$DIMSCALE", b"\0$INSBASE\0", b"\xff" * 9])
            out += code(310) + bytes([len(chunk)]) + chunk
        else:
            out += string(rnd.choice([1, 2, 8, 100, 1000, 1072, 9]),
                          rnd.choice([b"abc", b"", b"$", b"x$DIMSCALE", b"$DIMSCAL", b"$INSBASE",
                                      b"$DIMSCALE", b"$INSBASEZ", b"$ACADVER"]))
    return bytes(out)


def binary_drawing(rnd):
    two_byte_codes = rnd.random() < 0.5

    def code(number):
        if two_byte_codes:
            return struct.pack("<H", number)
        return bytes([number]) if number < 255 else b"\xff" + struct.pack("<H", number)

    def string(number, text):
        return code(number) + text + b"\0"

    out = bytearray(b"AutoCAD Binary DXF\r\n\x1a\0")
    out += string(0, b"SECTION") + string(2, b"HEADER")
    while len(out) < rnd.choice([300, 3000, 11000]):
        kind = rnd.random()
        if kind < 0.5:
            out += string(9, rnd.choice(NAMES))
            for number in rnd.sample([40, 10, 20, 1, 70, 90, 310, 1071, 1072, 9, 0],
                                     rnd.randint(0, 3)):
                if number in (40, 10, 20):
                    out += code(number) + struct.pack("<d", rnd.choice([1.0, 0.5, -2.25, 1e20]))
                elif number == 70:
                    out += code(number) + struct.pack("<h", rnd.randint(-9, 9))
                elif number in (90, 1071):
                    out += code(number) + struct.pack("<i", rnd.randint(-9, 9))
                elif number == 310:
                    chunk = bytes(rnd.randrange(256) for _ in range(rnd.randint(0, 20)))
                    out += code(number) + bytes([len(chunk)]) + chunk
                else:
                    out += string(number, rnd.choice([b"", b"X", b"$DIMSCALE", b"$INSB"]))
        elif kind < 0.8:
            out += string(999, b"0" * rnd.choice([0, 1, 100, 700]))
        elif kind < 0.85:
            out += filler(rnd, code, string)
        else:
            out += rnd.choice(ODD_BYTES) * rnd.randint(1, 3)
    return bytes(out)


def host_run(tool, drawing):
    folder = tempfile.mkdtemp(prefix="dmqel-host-")
    try:
        shutil.copy(drawing, os.path.join(folder, "D.DXF"))
        status = subprocess.run([tool, "D.DXF"], cwd=folder, check=False).returncode
        result = os.path.join(folder, "drumodxf.tmp")
        return status, open(result, "rb").read() if os.path.exists(result) else None
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def values(result):
    """The result file less its directory line."""
    return None if result is None else result.split(b"\r\n")[:2]


def main(arguments):
    tool, program = os.path.abspath(arguments[0]), arguments[1]
    count = int(arguments[2]) if len(arguments) > 2 else 400
    rnd = random.Random(int(arguments[3]) if len(arguments) > 3 else 20270102)
    kept = tempfile.mkdtemp(prefix="dmqel-dos-vs-host-")
    differ = 0
    statuses = {}
    for number in range(count):
        drawing = os.path.join(kept, f"D{number}.DXF")
        with open(drawing, "wb") as file:
            file.write(text_drawing(rnd) if number % 2 == 0 else binary_drawing(rnd))
        host_status, host_result = host_run(tool, drawing)
        dos_result = []
        dos_status = dos_count.run(program, drawing, result=dos_result)[1]
        statuses[host_status] = statuses.get(host_status, 0) + 1
        if (host_status, values(host_result)) != (dos_status, values(dos_result[0])):
            differ += 1
            print(f"{drawing}: host {host_status} {values(host_result)}, "
                  f"DOS {dos_status} {values(dos_result[0])}")
        else:
            os.remove(drawing)
    outcomes = ", ".join(f"{n} ended {status}" for status, n in sorted(statuses.items()))
    print(f"dos_vs_host: {count} drawings ({outcomes}), {differ} differ")
    if differ == 0:
        shutil.rmtree(kept, ignore_errors=True)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
