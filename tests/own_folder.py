"""The check of a folder of one's own (DMQEL_SAMPLES) must compare binary
drawings too: a folder of drawings that ezdxf writes, binary and ASCII, in
the R12 and R2000 forms, goes through samples.sh as a user would run it,
and every drawing must be compared, the binary ones among them.

    own_folder.py path/to/dm-qel

DMQEL_RUNNER, when set, is put before the tool (wine). Without ezdxf the
check is skipped (status 77).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

try:
    import ezdxf
except ImportError:
    print("own_folder: skipped: no ezdxf (Debian: apt-get install python3-ezdxf)")
    sys.exit(77)

tool = os.path.abspath(sys.argv[1])
folder = tempfile.mkdtemp(prefix="dmqel-own-")
binary = 0
for version in ("R12", "R2000"):
    for fmt in ("asc", "bin"):
        doc = ezdxf.new(version)
        doc.header["$DIMSCALE"] = 0.1 + 0.2
        doc.header["$INSBASE"] = (120.0, -3.5e20, 0.0)
        doc.saveas(os.path.join(folder, f"{version}-{fmt}.dxf"), fmt=fmt)
        binary += fmt == "bin"
made = len(os.listdir(folder))

run = subprocess.run(["bash", os.path.join(os.path.dirname(__file__), "samples.sh"), tool,
                      "no-shared-folder"], env=dict(os.environ, DMQEL_SAMPLES=folder,
                                                    DMQEL_PYTHON=sys.executable),
                     stdin=subprocess.DEVNULL, capture_output=True, text=True)
shutil.rmtree(folder, ignore_errors=True)
print(run.stdout, end="")
counts = re.search(r"compared (\d+) drawings, (\d+) of them binary", run.stdout)
wanted = (made, binary)
if run.returncode != 0 or counts is None or tuple(map(int, counts.groups())) != wanted:
    print(f"own_folder: FAIL: status {run.returncode}; wanted {made} drawings compared,"
          f" {binary} of them binary")
    print("own_folder: 0 passed, 1 failed")
    sys.exit(1)
print("own_folder: 1 passed, 0 failed")
