"""Types at QEMU's keyboard while FreeDOS runs a batch of runs (freedos.sh).

    freedos_keys.py SERIAL.LOG MONITOR.SOCK SERIAL.SOCK PLAN

Each line of PLAN is a run's number, a key for QEMU's sendkey (ctrl-c,
ctrl-pause) and what follows it: "type" types a small drawing, a Ctrl-Z and
Enter, for a program that goes on reading CON after the key; "answer" sends
N on COM1, the console, where FreeCOM asks whether to end the batch after a
program the key ended, then types a Ctrl-Z and Enter only if the
batch has not gone on, so that a program the key did not end ends by
itself. Each key goes when the run's "RUN N" line shows on the console and
the program has had time to open CON.
"""
import socket
import sys
import time

serial_log, monitor_path, serial_path, plan_path = sys.argv[1:5]
DRAWING = ["0", "SECTION", "9", "$DIMSCALE", "40", "2.5", "0", "ENDSEC"]


def connect(path):
    for _ in range(600):
        try:
            peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            peer.connect(path)
            peer.setblocking(False)
            return peer
        except OSError:
            time.sleep(0.1)
    sys.exit(f"freedos_keys: cannot connect to {path}")


def console():
    try:
        with open(serial_log, "rb") as log:
            return log.read().replace(b"\r", b"").decode("ascii", "replace").split("\n")
    except OSError:
        return []


def drain(peer):
    try:
        while peer.recv(4096):
            pass
    except OSError:
        pass


def key_name(c):
    if c.isdigit() or c.islower():
        return c
    if c.isupper():
        return "shift-" + c.lower()
    return {"$": "shift-4", ".": "dot", "\r": "ret"}[c]


def send_key(monitor, name):
    monitor.sendall(f"sendkey {name}\n".encode())
    time.sleep(0.2)
    drain(monitor)


def wait_for(predicate, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(0.2)
    return False


def first_run():
    """The first run of this boot: after a hang, FreeDOS boots again for the
    runs after the one that hung."""
    runs = [int(line[4:]) for line in console() if line[4:].isdigit() and line.startswith("RUN ")]
    return runs[0] if runs else None


plan = [line.split() for line in open(plan_path) if line.strip()]
monitor = connect(monitor_path)
serial = connect(serial_path)
if not wait_for(lambda: first_run() is not None, 600):
    sys.exit("freedos_keys: no run started")
for number, key, then in plan:
    if int(number) < first_run():
        continue
    started = f"RUN {number}"
    if not wait_for(lambda: started in console(), 600):
        sys.exit(f"freedos_keys: run {number} never started")
    time.sleep(2)  # the program opens CON and waits for a line
    send_key(monitor, key)
    time.sleep(1)
    if then == "answer":
        # One key answers: a CR after it would stay behind and answer the
        # next prompt, which takes CR for Yes.
        serial.sendall(b"N")
        after = f"RUN {int(number) + 1}"
        if wait_for(lambda: after in console() or "RUNS DONE" in console(), 10):
            continue
    else:
        for line in DRAWING:
            for c in line + "\r":
                send_key(monitor, key_name(c))
    send_key(monitor, "ctrl-z")
    send_key(monitor, "ret")
