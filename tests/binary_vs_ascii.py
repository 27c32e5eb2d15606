"""Checks the binary DXF reading against a real DXF writer, ezdxf: each
drawing is saved by ezdxf as binary and as ASCII, and dm-qel's result file
for the binary one must equal its result file for the ASCII one.

    binary_vs_ascii.py path/to/dm-qel [path/to/dxf-samples]

The drawings are the samples ezdxf loads, re-saved, and new ones in the R12
and R2000 forms with values whose text is easy to get wrong. DMQEL_RUNNER,
when set, is put before the tool (wine). With DMQEL_DOS=1 the tool is
DM-QEL.COM: every pair is saved first, in folders with 8.3 names, then one
DOSBox start runs them all (dosbox.sh), and each result's third line must be
its own folder's. Without ezdxf the check is skipped (status 77), with the
reason.
"""
import math
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

try:
    import ezdxf
    from ezdxf import recover
except ImportError:
    print("binary_vs_ascii: skipped: no ezdxf (Debian: apt-get install python3-ezdxf)")
    sys.exit(77)

tool = os.path.abspath(sys.argv[1])
samples = sys.argv[2] if len(sys.argv) > 2 else ""
runner = shlex.split(os.environ.get("DMQEL_RUNNER", ""))
dos = bool(os.environ.get("DMQEL_DOS"))
scratch = tempfile.mkdtemp(prefix="dmqel-bin-")


def result_for(doc, fmt):
    """dm-qel's status and result file for `doc` saved in `fmt`, in a folder
    of its own; the folder's name is the same for both forms, so that the
    working-directory lines match."""
    folder = os.path.join(scratch, "run")
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    doc.saveas(os.path.join(folder, "d.dxf"), fmt=fmt)
    # The tool writes nothing to standard error: what comes there is the
    # runner's (Wine's), kept to be shown if the comparison fails.
    run = subprocess.run(runner + [tool, "d.dxf"], cwd=folder, stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    path = os.path.join(folder, "drumodxf.tmp")
    content = open(path, "rb").read() if os.path.exists(path) else None
    return (run.returncode, content), run.stderr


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


def compare_in_dos(drawings):
    """Saves each pair in folders PnA and PnB, runs them all in one DOSBox
    start, and compares: the same first two lines, and each third line its
    folder's own."""
    shutil.copy(tool, os.path.join(scratch, "DM-QEL.COM"))
    pairs = []
    with open(os.path.join(scratch, "runs"), "w") as runs:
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
            runs.write(f"P{number}A\tD.DXF\nP{number}B\tD.DXF\n")
            pairs.append(label)
    subprocess.run(["bash", os.path.join(os.path.dirname(os.path.abspath(__file__)), "dosbox.sh"),
                    scratch, os.path.join(scratch, "runs")], check=True)
    passed = failed = 0
    for number, label in enumerate(pairs, 1):
        results = []
        for form, run in (("A", 2 * number - 1), ("B", 2 * number)):
            folder = os.path.join(scratch, f"P{number}{form}")
            with open(os.path.join(scratch, "OUT", f"{run}.ST"), "rb") as status:
                code = status.read()
            names = [name for name in os.listdir(folder) if name.lower() == "drumodxf.tmp"]
            content = open(os.path.join(folder, names[0]), "rb").read() if names else b""
            lines = content.split(b"\r\n")
            own_folder = lines[-1] == f"C:/P{number}{form}/".encode()
            results.append((code, lines[:-1], own_folder))
        if results[0] == results[1] and results[0][0] == b"S0" and results[0][2]:
            passed += 1
        else:
            failed += 1
            print(f"FAIL {label}: ASCII gives {results[0]!r}, binary {results[1]!r}")
    return passed, failed


def compare_here(drawings):
    passed = failed = 0
    for label, doc in drawings:
        try:
            ascii_result, ascii_errors = result_for(doc, "asc")
            binary_result, binary_errors = result_for(doc, "bin")
        except Exception as error:  # ezdxf cannot write this one in both forms
            print(f"not compared {label}: ezdxf: {error}")
            continue
        if ascii_result == binary_result and ascii_result[0] == 0:
            passed += 1
        else:
            failed += 1
            print(f"FAIL {label}: ASCII gives {ascii_result!r}, binary {binary_result!r}")
            for form, errors in (("ASCII", ascii_errors), ("binary", binary_errors)):
                if errors:
                    print(f"    standard error of the {form} run: {errors!r}")
    return passed, failed


drawings = list(new_drawings()) + list(sample_drawings())
passed, failed = compare_in_dos(drawings) if dos else compare_here(drawings)
shutil.rmtree(scratch, ignore_errors=True)
print(f"binary_vs_ascii: {passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
