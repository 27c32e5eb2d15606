"""Checks the binary DXF reading against a real DXF writer, ezdxf: each
drawing is saved by ezdxf as binary and as ASCII, and dm-qel's result file
for the binary one must equal its result file for the ASCII one.

    binary_vs_ascii.py path/to/dm-qel [path/to/dxf-samples]

The drawings are the samples ezdxf loads, re-saved, and new ones in the R12
and R2000 forms with values whose text is easy to get wrong. Each pair is
saved first, in folders with 8.3 names, then the runs are made (runs.py: on
DOS all in one emulator start), and each result's third line must be its
own folder's. DMQEL_RUNNER, when set, is put before the tool (wine); with
DMQEL_DOS=1 the tool is DM-QEL.COM. DMQEL_PART=K/N takes every Nth pair
from the Kth on, so that N emulator starts can share the pairs. Without
ezdxf the check is skipped (status 77), with the reason.
"""
import math
import os
import shutil
import sys
import tempfile

from runs import Runs

try:
    import ezdxf
    from ezdxf import recover
except ImportError:
    print("binary_vs_ascii: skipped: no ezdxf (Debian: apt-get install python3-ezdxf)")
    sys.exit(77)

tool = os.path.abspath(sys.argv[1])
samples = sys.argv[2] if len(sys.argv) > 2 else ""
scratch = tempfile.mkdtemp(prefix="dmqel-bin-")


def new_drawings():
    values = [48.0, 0.1 + 0.2, 1e-20, -3.5e20, 1e16, 1e15, -0.0, 5e-324, 120.0, 20.0,
              1.7976931348623157e308, math.nan, math.inf, -math.inf]
    for version in ("R12", "R2000", "R2018"):
        for i, scale in enumerate(values):
            doc = ezdxf.new(version)
            doc.header["$DIMSCALE"] = scale
            doc.header["$INSBASE"] = (values[(i + 3) % len(values)], values[(i + 7) % len(values)], 0)
            yield f"new {version} $DIMSCALE={scale!r}", doc


def sample_drawings():
    if not os.path.isdir(samples):
        return
    for name in sorted(os.listdir(samples)):
        if not name.endswith(".dxf"):
            continue
        try:
            doc, _ = recover.readfile(os.path.join(samples, name))
        except Exception:  # not a drawing ezdxf loads: nothing to re-save
            continue
        yield name, doc


def compare(drawings):
    """Saves each pair in folders PnA and PnB, runs them all, and compares:
    status 0, the same first two lines, and each third line its folder's
    own."""
    runs = Runs(tool, scratch)
    pairs = []
    for label, doc in drawings:
        number = len(pairs) + 1
        folders = [os.path.join(scratch, f"P{number}{form}") for form in "AB"]
        try:
            for folder, fmt in zip(folders, ("asc", "bin")):
                os.makedirs(folder, exist_ok=True)
                doc.saveas(os.path.join(folder, "D.DXF"), fmt=fmt)
        except Exception as error:  # ezdxf cannot write this one in both forms
            print(f"not compared {label}: ezdxf: {error}")
            for folder in folders:
                shutil.rmtree(folder, ignore_errors=True)
            continue
        pairs.append((label, [runs.add(folder, ["D.DXF"]) for folder in folders]))
    runs.done()
    passed = failed = 0
    for label, numbers in pairs:
        results = []
        for number in numbers:
            lines = (runs.result(number) or b"").split(b"\r\n")
            results.append((runs.status(number), lines[:-1], lines[-1] == runs.directory_line(number)))
        if results[0] == results[1] and results[0][0] == 0 and results[0][2]:
            passed += 1
        else:
            failed += 1
            print(f"FAIL {label}: ASCII gives {results[0]!r}, binary {results[1]!r}")
            # The tool writes nothing to standard error: what comes there is
            # the runner's (Wine's).
            for form, number in zip(("ASCII", "binary"), numbers):
                if runs.stderr(number):
                    print(f"    standard error of the {form} run: {runs.stderr(number)!r}")
    return passed, failed


drawings = list(new_drawings()) + list(sample_drawings())
part, parts = (int(n) for n in os.environ.get("DMQEL_PART", "1/1").split("/"))
drawings = drawings[part - 1::parts]
passed, failed = compare(drawings)
shutil.rmtree(scratch, ignore_errors=True)
print(f"binary_vs_ascii: {passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
