#!/usr/bin/python3
"""Counts the instructions DM-QEL.COM executes in its own code for one run,
on an x86 emulator library in 16-bit real mode (Debian's python3-unicorn),
with the int 21h functions the tool calls answered from a host folder: the
work a user of DOSBox or a 386 waits for, apart from DOS's own.

    dos_count.py DM-QEL.COM DRAWING...          one count per drawing
    dos_count.py --direction-set DM-QEL.COM DRAWING...
                                                the same, the program started
                                                with the direction flag set
    dos_count.py --profile DM-QEL.ELF DM-QEL.COM DRAWING
                                                the count by function, from
                                                the ELF's symbols
    dos_count.py --summary DM-QEL.COM SAMPLES DRAWING...
                                                the median and the maximum
                                                over the folder SAMPLES and
                                                over its drawings saved as
                                                binary by ezdxf, then each
                                                DRAWING's count

Each drawing is copied into a fresh folder as D.DXF and the tool runs there
as DM-QEL D.DXF. A rep instruction counts once, and once for each
iteration. Prints each drawing's count, status and the result's length.
It runs as /usr/bin/python3, which has Debian's packages.
"""
import bisect
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

from unicorn import Uc, UC_ARCH_X86, UC_MODE_16, UC_HOOK_CODE, UC_HOOK_INTR
from unicorn.x86_const import (UC_X86_REG_AX, UC_X86_REG_BX, UC_X86_REG_CS, UC_X86_REG_CX,
                               UC_X86_REG_DI, UC_X86_REG_DS, UC_X86_REG_DX, UC_X86_REG_EFLAGS,
                               UC_X86_REG_ES, UC_X86_REG_SI, UC_X86_REG_SP, UC_X86_REG_SS)

SEGMENT = 0x1000  # where the PSP lies; the program at SEGMENT:0100h
BASE = SEGMENT * 16
LIMIT = 50_000_000  # instructions: a run that takes more has hung


class Dos:
    """The int 21h functions DM-QEL.COM calls, over a host folder as C:\\."""

    def __init__(self, emulator, folder):
        self.cpu = emulator
        self.folder = folder
        self.files = {}  # handle: open host file
        self.status = None

    def path(self, offset):
        name = self.string(offset).upper()
        if name[1:3] == ":\\":
            name = name[3:]
        return os.path.join(self.folder, name.replace("\\", "/"))

    def string(self, offset):
        data = bytes(self.cpu.mem_read(BASE + offset, 128))
        return data[:data.index(0)].decode("latin-1")

    def reg(self, register, value=None):
        if value is None:
            return self.cpu.reg_read(register)
        self.cpu.reg_write(register, value)
        return value

    def done(self, ok=True, error=0):
        flags = self.reg(UC_X86_REG_EFLAGS)
        self.reg(UC_X86_REG_EFLAGS, flags & ~1 if ok else flags | 1)
        if not ok:
            self.reg(UC_X86_REG_AX, error)

    def open(self, path, mode):
        try:
            file = open(path, mode)
        except FileNotFoundError:
            return self.done(False, 2)
        except OSError:
            return self.done(False, 5)
        handle = 5
        while handle in self.files:
            handle += 1
        self.files[handle] = file
        self.reg(UC_X86_REG_AX, handle)
        self.done()

    def call(self):
        ax = self.reg(UC_X86_REG_AX)
        ah, al = ax >> 8, ax & 0xff
        bx, cx, dx = (self.reg(r) for r in (UC_X86_REG_BX, UC_X86_REG_CX, UC_X86_REG_DX))
        if ah == 0x4C:
            self.status = al
            self.cpu.emu_stop()
        elif ah == 0x30:
            self.reg(UC_X86_REG_AX, 0x0005)  # DOS 5.0
        elif ah in (0x25, 0x0D):
            pass  # an interrupt vector; DOS's buffers
        elif ah == 0x19:
            self.reg(UC_X86_REG_AX, ax & 0xff00 | 2)  # C:
        elif ah == 0x47:
            self.cpu.mem_write(BASE + self.reg(UC_X86_REG_SI), b"\0")
            self.done()
        elif ah == 0x36:
            self.reg(UC_X86_REG_AX, 4)
            self.reg(UC_X86_REG_BX, 1000)
        elif ah == 0x43:
            path = self.path(dx)
            if os.path.isdir(path):
                self.reg(UC_X86_REG_CX, 0x10)
                self.done()
            elif os.path.exists(path):
                self.reg(UC_X86_REG_CX, 0x20)
                self.done()
            else:
                self.done(False, 2)
        elif ah == 0x3D:
            path = self.path(dx)
            if os.path.isdir(path):
                return self.done(False, 5)
            self.open(path, "rb" if al & 7 == 0 else "r+b")
        elif ah in (0x5B, 0x6C):
            path = self.path(self.reg(UC_X86_REG_SI) if ah == 0x6C else dx)
            # 6Ch's action: 12h replaces a file that exists, 10h fails.
            replace = ah == 0x6C and dx & 0x0F == 0x02
            if os.path.exists(path) and not replace:
                return self.done(False, 80)
            self.open(path, "w+b")
        elif ax == 0x7303:
            self.done(False, 0x7300)  # as DOS 5.0 (above), which has no FAT32 calls
        elif ah == 0x60:
            path = "C:\\" + self.string(self.reg(UC_X86_REG_SI)).upper()
            self.cpu.mem_write(BASE + self.reg(UC_X86_REG_DI), path.encode("latin-1") + b"\0")
            self.done()
        elif ah == 0x44:
            self.reg(UC_X86_REG_DX, 0x80 if bx < 5 else 0x02)
            self.done()
        elif ah == 0x3F:
            data = self.files[bx].read(cx)
            self.cpu.mem_write(BASE + dx, data)
            self.reg(UC_X86_REG_AX, len(data))
            self.done()
        elif ah == 0x40:
            data = bytes(self.cpu.mem_read(BASE + dx, cx))
            if bx in self.files:
                file = self.files[bx]
                if cx == 0:
                    file.truncate()
                else:
                    file.write(data)
            self.reg(UC_X86_REG_AX, cx)
            self.done()
        elif ah == 0x42:
            file = self.files[bx]
            file.flush()
            position = file.seek((cx << 16 | dx), al)
            self.reg(UC_X86_REG_AX, position & 0xffff)
            self.reg(UC_X86_REG_DX, position >> 16)
            self.done()
        elif ah == 0x68:
            self.files[bx].flush()
            self.done()
        elif ah == 0x3E:
            self.files.pop(bx).close()
            self.done()
        else:
            raise SystemExit(f"dos_count: int 21h function {ah:02X}h is not answered here")


def run(program, drawing, symbols=None, direction_set=False, result=None):
    """Runs DM-QEL D.DXF in a fresh folder holding `drawing`; returns the
    count, the status, the result's length and, with symbols, the count by
    function. With direction_set the program starts with the direction flag
    set, as a loader may leave it. A list given as `result` receives the
    result file's bytes, or None where there is none."""
    folder = tempfile.mkdtemp(prefix="dmqel-dos-count-")
    try:
        shutil.copy(drawing, os.path.join(folder, "D.DXF"))
        cpu = Uc(UC_ARCH_X86, UC_MODE_16)
        cpu.mem_map(0, 1 << 20)
        tail = b" D.DXF"
        psp = bytearray(256)
        psp[0:2] = b"\xcd\x20"
        psp[2:4] = (SEGMENT + 0x1000).to_bytes(2, "little")  # a whole 64 KiB segment
        psp[0x80] = len(tail)
        psp[0x81:0x81 + len(tail) + 1] = tail + b"\r"
        cpu.mem_write(BASE, bytes(psp) + open(program, "rb").read())
        for register in (UC_X86_REG_CS, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_SS):
            cpu.reg_write(register, SEGMENT)
        cpu.reg_write(UC_X86_REG_SP, 0xFFFE)
        if direction_set:
            cpu.reg_write(UC_X86_REG_EFLAGS, cpu.reg_read(UC_X86_REG_EFLAGS) | 0x400)
        dos = Dos(cpu, folder)
        counts = {}
        count = [0]

        def step(_, address, size, __):
            count[0] += 1
            if symbols is not None:
                name = symbols(address - BASE)
                counts[name] = counts.get(name, 0) + 1

        cpu.hook_add(UC_HOOK_CODE, step, begin=BASE, end=BASE + 0xFFFF)

        # An exception raised in a hook does not stop the emulator: what
        # ends the run is kept, and raised once it has stopped.
        stopped = []

        def interrupt(_, number, __):
            try:
                if number == 0x20:  # the int 20h at PSP:0, reached by a run gone astray
                    raise SystemExit("dos_count: the program ended through int 20h at PSP:0")
                if number != 0x21:
                    raise SystemExit(f"dos_count: int {number:02X}h")
                dos.call()
            except SystemExit as reason:
                stopped.append(reason)
                cpu.emu_stop()

        cpu.hook_add(UC_HOOK_INTR, interrupt)
        cpu.emu_start(BASE + 0x100, 0, count=LIMIT)
        if stopped:
            raise stopped[0]
        for file in dos.files.values():
            file.close()
        written = os.path.join(folder, "DRUMODXF.TMP")
        length = os.path.getsize(written) if os.path.exists(written) else -1
        if result is not None:
            result.append(open(written, "rb").read() if length >= 0 else None)
        return count[0], dos.status, length, counts
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def symbol_table(elf):
    """The function that holds each address, from nm."""
    listing = subprocess.run(["nm", "-C", "--defined-only", "-n", elf], capture_output=True,
                             text=True, check=True).stdout
    starts = []
    for line in listing.splitlines():
        address, kind, name = line.split(" ", 2)
        if kind.lower() == "t":
            starts.append((int(address, 16), name))
    addresses = [address for address, _ in starts]

    def lookup(offset):
        at = bisect.bisect_right(addresses, offset) - 1
        return starts[at][1] if at >= 0 else "?"
    return lookup


def summary(program, samples, drawings):
    import ezdxf  # noqa: F401 (recover needs the package loaded)
    from ezdxf import recover
    texts = sorted(os.path.join(samples, name) for name in os.listdir(samples)
                   if name.lower().endswith(".dxf"))
    resaved = tempfile.mkdtemp(prefix="dmqel-dos-binary-")
    binaries = []
    try:
        # As tests/binary_vs_ascii.py makes them: each drawing ezdxf loads,
        # saved as binary.
        for path in texts:
            try:
                doc, _ = recover.readfile(path)
                binary = os.path.join(resaved, os.path.basename(path))
                doc.saveas(binary, fmt="bin")
            except Exception:  # not a drawing ezdxf loads or writes
                continue
            binaries.append(binary)
        # Labelled by the folder given: the shared samples, or one's own.
        folder = os.path.basename(os.path.normpath(samples))
        for label, group in ((f"{folder}/", texts), ("their binary re-saves", binaries)):
            counts = []
            worst = (0, "")
            for path in group:
                count = run(program, path)[0]
                counts.append(count)
                worst = max(worst, (count, os.path.basename(path)))
            print(f"{label:22} {len(counts):3} drawings: median {statistics.median(counts):9,.0f},"
                  f" max {worst[0]:9,} ({worst[1]})")
    finally:
        shutil.rmtree(resaved, ignore_errors=True)
    for drawing in drawings:
        count, status, _, _ = run(program, drawing)
        print(f"{os.path.basename(drawing):27} {count:9,} (status {status})")


def main(arguments):
    if arguments[:1] == ["--profile"]:
        elf, program, drawing = arguments[1:4]
        count, status, length, counts = run(program, drawing, symbol_table(elf))
        print(f"{count} instructions, status {status}, {length} bytes written")
        for name, n in sorted(counts.items(), key=lambda item: -item[1])[:45]:
            print(f"  {n:8}  {name}")
        return
    if arguments[:1] == ["--summary"]:
        summary(arguments[1], arguments[2], arguments[3:])
        return
    direction_set = arguments[:1] == ["--direction-set"]
    if direction_set:
        arguments = arguments[1:]
    program, drawings = arguments[0], arguments[1:]
    for drawing in drawings:
        count, status, length, _ = run(program, drawing, direction_set=direction_set)
        print(f"{count}\t{status}\t{length}\t{drawing}")


if __name__ == "__main__":
    main(sys.argv[1:])
