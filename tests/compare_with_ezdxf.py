"""Compares dm-qel with ezdxf on every drawing in a folder of one's own,
for which there is no table of expected values: each drawing's three values
must be what ezdxf reads for the variables that lie inside the window.
Each drawing is loaded with ezdxf.readfile, and a text one that it cannot
load with ezdxf.recover.readfile, which also loads damaged text drawings.

    compare_with_ezdxf.py path/to/dm-qel path/to/drawings

A value the tool writes as text must be ezdxf's number; (null) must be a
variable that ezdxf does not have, or that lies past the window; status 1
(no drawing) must be a file in whose window ezdxf finds none of them. A
file ezdxf cannot load is not compared, and named with the tool's status;
the counts of compared and skipped drawings are printed.
DMQEL_RUNNER, when set, is put before the tool (wine).
"""
import math
import os
import re
import shutil
import sys
import tempfile

from runs import Runs

try:
    import ezdxf
    from ezdxf import recover
except ImportError:
    print("samples: skipped: no ezdxf (Debian: apt-get install python3-ezdxf)")
    sys.exit(77)

tool = os.path.abspath(sys.argv[1])
folder = sys.argv[2]
window = 10000
sentinel = b"AutoCAD Binary DXF\r\n\x1a\x00"
wanted = [("$DIMSCALE", None), ("$INSBASE", 0), ("$INSBASE", 1)]


def in_window(raw, name):
    """Whether the variable's name line stands in the window: after a group
    code 9 line in a text drawing, as a code-9 string in a binary one."""
    head = raw[:window]
    if head.startswith(sentinel):
        return name.encode() + b"\x00" in head
    pattern = rb"(?:^|\n)[ \t]*9[ \t]*\r?\n[ \t]*" + re.escape(name.encode()) + rb"[ \t]*\r?\n"
    return re.search(pattern, head) is not None


def expected_values(path):
    """What ezdxf reads for the three lookups inside the window, or None
    when ezdxf cannot load the file at all."""
    with open(path, "rb") as drawing:
        raw = drawing.read(window + 1)
    # readfile reads both forms; recover, for text alone, also loads a damaged
    # drawing, but raises on some that readfile loads.
    try:
        doc = ezdxf.readfile(path)
    except Exception:
        if raw.startswith(sentinel):
            return None  # not a drawing ezdxf loads
        try:
            doc = recover.readfile(path)[0]
        except Exception:  # not a drawing ezdxf loads
            return None
    values = []
    for name, index in wanted:
        value = doc.header.get(name) if in_window(raw, name) else None
        if value is not None and index is not None:
            value = value[index]
        values.append(value)
    return values


def same_number(text, value):
    try:
        number = float(text)
    except ValueError:
        return False
    return number == value or (math.isnan(number) and math.isnan(value))


scratch = tempfile.mkdtemp(prefix="dmqel-samples-")
runs = Runs(tool, scratch)
drawings = []
for name in sorted(os.listdir(folder)):
    path = os.path.abspath(os.path.join(folder, name))
    if not name.lower().endswith(".dxf") or not os.path.isfile(path):
        continue
    run_folder = os.path.join(scratch, f"S{len(drawings) + 1}")
    os.mkdir(run_folder)
    drawings.append((name, path, runs.add(run_folder, [path])))
runs.done()

passed = failed = binary = 0
not_compared = []
for name, path, number in drawings:
    status = runs.status(number)
    expected = expected_values(path)
    problem = None
    if expected is None:
        # ezdxf cannot load it: nothing to compare with, whatever the tool made of it.
        not_compared.append(f"{name} (dm-qel: status {status})")
        continue
    if status == 1:
        if any(value is not None for value in expected):
            problem = f"status 1, but ezdxf reads {expected}"
    elif status != 0:
        problem = f"status {status}; ezdxf reads {expected}"
    else:
        lines = runs.result(number).split(b"\r\n")
        texts = [lines[0].decode("latin-1")] + lines[1].decode("latin-1").split(",", 1)
        for text, value in zip(texts, expected):
            if (text == "(null)") != (value is None) or (value is not None and not same_number(text, value)):
                problem = f"dm-qel writes {texts}, ezdxf reads {expected}"
                break
    with open(path, "rb") as drawing:
        binary += drawing.read(len(sentinel)) == sentinel
    if problem is None:
        passed += 1
    else:
        failed += 1
        print(f"FAIL {name}: {problem}")
shutil.rmtree(scratch, ignore_errors=True)
for name in not_compared:
    print(f"not compared {name}: ezdxf cannot load it")
print(f"samples: compared {passed + failed} drawings, {binary} of them binary;"
      f" not compared {len(not_compared)}")
print(f"samples: {passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
