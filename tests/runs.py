"""Runs dm-qel in folders and reads back what each run left: its status,
its standard error and the result file in its folder, as tests/runs.sh does
for the shell tests. On Linux and under Wine (DMQEL_RUNNER) a run happens as
it is added. On DOS (DMQEL_DOS set) the runs are collected, and done() runs
them all in one emulator start (dosbox.sh; freedos.sh with DMQEL_DOS=qemu
or bochs), since each start costs seconds;
the folders must then lie below the root, which the emulator mounts as C:,
and have 8.3 names.
"""
import os
import shlex
import shutil
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))


class Runs:
    def __init__(self, tool, root):
        self.tool = os.path.abspath(tool)
        self.root = os.path.realpath(root)
        self.runner = shlex.split(os.environ.get("DMQEL_RUNNER", ""))
        self.dos = bool(os.environ.get("DMQEL_DOS"))
        self.folders, self.statuses, self.errors, self.lines = [], [], [], []
        self.windows_root = None
        os.makedirs(os.path.join(self.root, "OUT"), exist_ok=True)
        if self.dos:
            shutil.copy(self.tool, os.path.join(self.root, "DM-QEL.COM"))

    def add(self, folder, arguments):
        """Runs the tool in `folder` with `arguments`, or collects the run on
        DOS; returns the run's number, counted from 1."""
        folder = os.path.realpath(folder)
        self.folders.append(folder)
        if self.dos:
            below = os.path.relpath(folder, self.root)
            below = "" if below == "." else below.replace("/", "\\")
            self.lines.append(f"{below}\x1f{' '.join(arguments)}\x1f\x1f\n")
            self.statuses.append(None)
            self.errors.append(b"")
        else:
            run = subprocess.run(self.runner + [self.tool] + arguments, cwd=folder,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE)
            self.statuses.append(run.returncode)
            self.errors.append(run.stderr)
        return len(self.folders)

    def done(self):
        """DOS: runs every run collected, in one emulator start."""
        if not self.dos:
            return
        runs = os.path.join(self.root, "runs")
        with open(runs, "w") as listing:
            listing.writelines(self.lines)
        emulator = "freedos.sh" if os.environ["DMQEL_DOS"] in ("qemu", "bochs") else "dosbox.sh"
        subprocess.run(["bash", os.path.join(HERE, emulator), self.root, runs], check=True)
        for number in range(1, len(self.folders) + 1):
            path = os.path.join(self.root, "OUT", f"{number}.ST")
            if os.path.exists(path):
                with open(path) as status:
                    self.statuses[number - 1] = int(status.read().lstrip("S"))

    def status(self, number):
        """The run's exit status; None where a DOS run left none."""
        return self.statuses[number - 1]

    def stderr(self, number):
        return self.errors[number - 1]

    def result(self, number):
        """The bytes of the run's result file, or None where there is none.
        DOS makes a new one as DRUMODXF.TMP."""
        folder = self.folders[number - 1]
        for name in os.listdir(folder):
            if name.lower() == "drumodxf.tmp":
                with open(os.path.join(folder, name), "rb") as result:
                    return result.read()
        return None

    def directory_line(self, number):
        """The working-directory line the run should write: the folder in the
        form the tool sees it (Windows' under Wine, with DMQEL_WINDOWS_PATH;
        DOS's below C:, in capitals), with slashes and a final slash."""
        folder = self.folders[number - 1]
        below = os.path.relpath(folder, self.root)
        below = "" if below == "." else below
        if self.dos:
            path = "C:/" + below.upper()
        elif os.environ.get("DMQEL_WINDOWS_PATH"):
            # Asked once, for the root: each Wine start costs a second.
            if self.windows_root is None:
                self.windows_root = subprocess.run(
                    shlex.split(os.environ["DMQEL_WINDOWS_PATH"]) + [self.root], check=True,
                    capture_output=True, text=True).stdout.strip()
            path = self.windows_root.rstrip("\\") + "\\" + below
        else:
            path = folder
        path = path.replace("\\", "/")
        return (path if path.endswith("/") else path + "/").encode()
