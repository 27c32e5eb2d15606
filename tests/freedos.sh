#!/usr/bin/env bash
# Runs DM-QEL.COM on a real DOS kernel, FreeDOS, over a list of runs, as
# dosbox.sh does in DOSBox, with the same arguments and the same results:
#
#   freedos.sh ROOT RUNS
#
# DMQEL_DOS=qemu or DMQEL_DOS=bochs picks the emulator; DMQEL_FREEDOS_IMAGE
# names the FreeDOS boot floppy, which is copied, never written. ROOT becomes
# drive C:, a partitioned FAT16 hard disk image made with mtools, and comes
# back from it once the runs are done: every file DOS wrote is copied back
# over ROOT. Each line of RUNS is a folder below C:\ in DOS form (empty for
# the root) or a drive and a folder (B:\), the arguments, a command that
# takes the place of C:\DM-QEL.COM (A:\LIMIT.COM 0900 C:\DM-QEL.COM) and one
# to run just before (A:\X87.COM F), each field after the byte 1Fh and the
# last two either empty. Run N leaves its standard output in ROOT/OUT/N.TXT
# and its status in ROOT/OUT/N.ST as S0 to S9. DMQEL_DOS_COMMAND, when set,
# takes the tool's place where a line names no command. DMQEL_DOS_FLOPPY
# names an image for drive B: (none: a drive with no disk), and
# DMQEL_DOS_FLOPPY_READ_ONLY=1 write-protects it. In QEMU,
# DMQEL_DOS_HARD_DISKS names up to three more hard disk images, separated
# by spaces, which FreeDOS makes D:, E: and F:. DMQEL_FREEDOS_LOG, when
# set, receives what the console showed. DMQEL_BOCHS_IPS sets the
# instructions a second of Bochs's clock (bench/dos_time).
#
# The console is the serial port (CTTY AUX). AUTOEXEC.BAT writes DOS UP
# there first: a boot that has not written it within its own time (120 s,
# DMQEL_FREEDOS_BOOT_SECONDS) hung in the emulator before any run, as QEMU
# now and then does at "- InitDisk", and is tried again, up to twice, each
# retry printed (and added to DMQEL_FREEDOS_RETRY_LOG, when set). Each run's
# number goes there before it runs: a run that prints nothing more for 30 s
# has hung; the emulator is killed, the run is reported, and FreeDOS boots
# again for the runs after it (DMQEL_FREEDOS_QUIET_SECONDS sets another
# limit). DMQEL_FREEDOS_NO_RUNS=1 writes an AUTOEXEC.BAT that never starts
# the runs, to test the retries. In QEMU, DMQEL_FREEDOS_KEYS names a plan
# of keys that freedos_keys.py types at the emulator's keyboard, through
# its monitor, as the runs go. The helpers of tests/dos/ are assembled with binutils and
# put on the floppy as A:\OFF.COM (flush DOS's buffers and end the emulator)
# and the others. Bochs's log is read for faults it reports, as a read
# past a real-mode segment's limit.
set -u
root=$1
runs=$2
here=$(cd "$(dirname "$0")" && pwd -P)
emulator=${DMQEL_DOS:-qemu}
image=${DMQEL_FREEDOS_IMAGE:-$here/../../shared/freedos/freedos722.img}
export MTOOLS_SKIP_CHECK=1
[ -f "$image" ] || { echo "freedos: no FreeDOS image $image"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/OUT"
statuses=(0 1 2 3 4 5 6 7 8 9)
for status in "${statuses[@]}"; do
    printf 'S%d' "$status" >"$root/OUT/S$status"
done

# The helpers, from source.
for helper in "$here"/dos/*.S; do
    name=$(basename "$helper" .S)
    as --32 -I "$here/dos" "$helper" -o "$work/$name.o" &&
        ld -m elf_i386 -Ttext=0x100 --oformat binary -e _start "$work/$name.o" -o "$work/${name^^}.COM" ||
        { echo "freedos: cannot assemble $helper"; exit 1; }
done

# Drive C:, 65 cylinders of 16 heads and 63 sectors, one FAT16 partition
# from sector 63, holding ROOT.
cylinders=65 heads=16 sectors=63
disk=$work/C.IMG
partition=$disk@@$((sectors * 512))
python3 - "$disk" "$cylinders" "$heads" "$sectors" <<'MBR' || exit 1
import struct, sys
path, cylinders, heads, sectors = sys.argv[1], *map(int, sys.argv[2:])
total, start = cylinders * heads * sectors, sectors
def chs(lba):
    c, h, s = lba // (heads * sectors), lba // sectors % heads, lba % sectors + 1
    return bytes([h, s | (c >> 2 & 0xc0), c & 0xff])
mbr = bytearray(512)
mbr[0x1be:0x1ce] = b"\x80" + chs(start) + b"\x06" + chs(total - 1) + struct.pack("<II", start, total - start)
mbr[510:] = b"\x55\xaa"
with open(path, "wb") as disk:
    disk.write(mbr)
    disk.truncate(total * 512)
MBR
mformat -i "$partition" -h "$heads" -s "$sectors" -H "$sectors" -T $((cylinders * heads * sectors - sectors)) :: &&
    mcopy -i "$partition" -s -Q "$root"/* ::/ || { echo "freedos: mtools cannot make drive C:"; exit 1; }

# The runs, as one batch file, from run FIRST on.
batch() {
    local first=$1 run=0 folder arguments command before
    printf '@ECHO OFF\r\n'
    while IFS=$'\037' read -r folder arguments command before; do
        run=$((run + 1))
        [ "$run" -ge "$first" ] || continue
        printf 'ECHO RUN %d\r\n' "$run"
        case $folder in
            ?:*) printf '%s\r\nCD %s\r\n' "${folder:0:2}" "${folder:2}" ;;
            *) printf 'C:\r\nCD \\%s\r\n' "$folder" ;;
        esac
        [ -z "$before" ] || printf '%s\r\n' "$before"
        command=${command:-${DMQEL_DOS_COMMAND:-C:\\DM-QEL.COM}}
        printf '%s %s >C:\\OUT\\%d.TXT\r\n' "$command" "$arguments" "$run"
        # IF ERRORLEVEL N holds for N and up: the last copy stands. The
        # copies also write and close files on C: after the run, so that a
        # prompt raised when DOS writes its buffers shows as a hang here.
        for status in "${statuses[@]}"; do
            printf 'IF ERRORLEVEL %d COPY C:\\OUT\\S%d C:\\OUT\\%d.ST >NUL\r\n' "$status" "$status" "$run"
        done
    done <"$runs"
    printf 'ECHO RUNS DONE\r\nC:\r\nCD \\\r\nA:\\OFF.COM\r\n'
}
total=$(wc -l <"$runs")

floppy=$work/A.IMG
printf 'SWITCHES=/N\r\nFILES=20\r\nBUFFERS=20\r\nSHELL=A:\\COMMAND.COM /E:512 /P\r\n' >"$work/CONFIG.SYS"
if [ "${DMQEL_FREEDOS_NO_RUNS:-}" = 1 ]; then
    printf '@ECHO OFF\r\n' >"$work/AUTOEXEC.BAT"
else
    printf '@ECHO OFF\r\nCTTY AUX\r\nECHO DOS UP\r\nC:\r\nCALL C:\\RUNS.BAT\r\n' >"$work/AUTOEXEC.BAT"
fi
boot_seconds=${DMQEL_FREEDOS_BOOT_SECONDS:-120}
quiet_seconds=${DMQEL_FREEDOS_QUIET_SECONDS:-30}

# Ends the typing of a boot, and shows what it said.
stop_keys() {
    [ -n "$keys" ] || return 0
    kill "$keys" 2>/dev/null
    wait "$keys" 2>/dev/null
    [ ! -s "$work/KEYS.OUT" ] || cat "$work/KEYS.OUT"
}

# Boots FreeDOS once; returns when A:\OFF.COM ended the emulator (0), when
# a run hung (1), or when DOS never came up (2).
boot() {
    local log=$work/SERIAL.LOG pid size=-1 quiet=0 waited=0 up=false
    cp "$image" "$floppy" && chmod u+w "$floppy" &&
        mcopy -o -i "$floppy" "$work/CONFIG.SYS" "$work/AUTOEXEC.BAT" "$work"/*.COM :: ||
        { echo "freedos: mtools cannot write the floppy"; exit 1; }
    # A killed Bochs leaves its images locked.
    rm -f "$log" "$work/SERIAL.SOCK" "$work/MONITOR.SOCK" "$work"/*.lock
    local floppy_b=() readonly_b=off
    [ "${DMQEL_DOS_FLOPPY_READ_ONLY:-}" = 1 ] && readonly_b=on
    if [ "$emulator" = bochs ]; then
        local drive_b=''
        case ${DMQEL_DOS_FLOPPY:-} in
            '') ;;
            none) drive_b='floppyb: type=720k, status=ejected' ;;
            *)
                drive_b="floppyb: 720k=$DMQEL_DOS_FLOPPY, status=inserted"
                [ "$readonly_b" = on ] && drive_b+=', write_protected=1'
                ;;
        esac
        cat >"$work/BOCHSRC" <<CONF
megs: 16
romimage: file=/usr/share/bochs/BIOS-bochs-latest
vgaromimage: file=/usr/share/vgabios/vgabios.bin
floppya: 720k=$floppy, status=inserted
$drive_b
ata0-master: type=disk, path=$disk, mode=flat, cylinders=$cylinders, heads=$heads, spt=$sectors
boot: floppy
com1: enabled=1, mode=file, dev=$log
display_library: term
log: $work/BOCHS.LOG
panic: action=fatal
error: action=report
clock: sync=none
${DMQEL_BOCHS_IPS:+cpu: ips=$DMQEL_BOCHS_IPS}
sound: driver=dummy
speaker: enabled=0
CONF
        printf 'c\n' >"$work/BOCHS.CMD"
        # No sound: with the packages CI installs beside Bochs (Wine's
        # among them), a Bochs that opened ALSA's sound device ended with
        # "buffer overflow detected" before the boot, once another Bochs
        # had run (a new Debian 12 root). In a session of its own: the term
        # display takes the caller's terminal where there is one.
        setsid bochs -q -f "$work/BOCHSRC" -rc "$work/BOCHS.CMD" </dev/null >"$work/EMULATOR.OUT" 2>&1 &
    else
        local monitor=(-monitor none)
        [ -z "${DMQEL_FREEDOS_KEYS:-}" ] || monitor=(-monitor "unix:$work/MONITOR.SOCK,server=on,wait=off")
        local hard_disks=() index=1 hard_disk
        for hard_disk in ${DMQEL_DOS_HARD_DISKS:-}; do
            hard_disks+=(-drive "file=$hard_disk,if=ide,index=$index,format=raw")
            index=$((index + 1))
        done
        case ${DMQEL_DOS_FLOPPY:-} in
            '') ;;
            none) floppy_b=(-drive "if=floppy,index=1") ;;
            *) floppy_b=(-drive "file=$DMQEL_DOS_FLOPPY,if=floppy,index=1,format=raw,readonly=$readonly_b") ;;
        esac
        qemu-system-i386 -display none -no-reboot -m 4 -boot a \
            -drive "file=$floppy,if=floppy,index=0,format=raw" "${floppy_b[@]}" \
            -drive "file=$disk,if=ide,index=0,format=raw" "${hard_disks[@]}" \
            -chardev "socket,id=console,path=$work/SERIAL.SOCK,server=on,wait=off,logfile=$log" \
            -serial chardev:console -device isa-debug-exit,iobase=0xf4,iosize=0x04 "${monitor[@]}" \
            </dev/null >"$work/EMULATOR.OUT" 2>&1 &
    fi
    pid=$!
    keys=
    if [ -n "${DMQEL_FREEDOS_KEYS:-}" ] && [ "$emulator" = qemu ]; then
        python3 "$here/freedos_keys.py" "$log" "$work/MONITOR.SOCK" "$work/SERIAL.SOCK" \
            "$DMQEL_FREEDOS_KEYS" >"$work/KEYS.OUT" 2>&1 &
        keys=$!
    fi
    # Bochs ignores SIGTERM: a hung emulator is killed.
    while kill -0 "$pid" 2>/dev/null; do
        sleep 1
        if [ "$up" = false ]; then
            waited=$((waited + 1))
            grep -q 'DOS UP' "$log" 2>/dev/null && up=true
            if [ "$up" = false ] && [ "$waited" -ge "$boot_seconds" ]; then
                kill -KILL "$pid" 2>/dev/null
                wait "$pid" 2>/dev/null
                stop_keys
                return 2
            fi
            continue
        fi
        local now
        now=$(stat -c %s "$log" 2>/dev/null || echo 0)
        if [ "$now" = "$size" ]; then
            quiet=$((quiet + 1))
        else
            quiet=0 size=$now
        fi
        if [ "$quiet" -ge "$quiet_seconds" ]; then
            kill -KILL "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
            stop_keys
            return 1
        fi
    done
    wait "$pid" 2>/dev/null
    stop_keys
    grep -q 'RUNS DONE' "$log"
}

first=1 hangs=0 boot_tries=0
while [ "$first" -le "$total" ]; do
    batch "$first" >"$work/RUNS.BAT"
    mcopy -o -i "$partition" "$work/RUNS.BAT" ::/RUNS.BAT || exit 1
    boot
    booted=$?
    [ "$booted" = 0 ] && break
    if [ "$booted" = 2 ]; then
        # The emulator's hang, not the program's: no run had started.
        boot_tries=$((boot_tries + 1))
        if [ "$boot_tries" -le 2 ]; then
            retry="freedos: FreeDOS did not come up in $emulator within ${boot_seconds} s; booting again (retry $boot_tries of 2)"
            echo "$retry"
            [ -z "${DMQEL_FREEDOS_RETRY_LOG:-}" ] || echo "$retry" >>"$DMQEL_FREEDOS_RETRY_LOG"
            continue
        fi
        echo "freedos: FreeDOS did not come up in $emulator in 3 boots of ${boot_seconds} s each"
        tail -c 2000 "$work/EMULATOR.OUT" 2>/dev/null
        [ ! -f "$work/BOCHS.LOG" ] || tail -n 15 "$work/BOCHS.LOG"
        exit 1
    fi
    boot_tries=0
    hung=$(tr -d '\r' <"$work/SERIAL.LOG" | sed -n 's/^RUN \([0-9]*\)$/\1/p' | tail -n 1)
    if [ -z "$hung" ]; then
        echo "freedos: FreeDOS did not start the runs in $emulator"
        tail -c 2000 "$work/SERIAL.LOG" "$work/EMULATOR.OUT" 2>/dev/null
        exit 1
    fi
    echo "freedos: run $hung hung in $emulator: $(sed -n "${hung}p" "$runs" | tr '\037' ' ')"
    hangs=$((hangs + 1))
    first=$((hung + 1))
done
if [ "$emulator" = bochs ] && grep -E '^[0-9]+[ep]\[' "$work/BOCHS.LOG" | grep -v 'Shutdown port' >"$work/FAULTS"; then
    echo "freedos: Bochs reports faults:"
    head -n 20 "$work/FAULTS"
    hangs=$((hangs + 1))
fi
rm -f "$work/SERIAL.SOCK"
[ -z "${DMQEL_FREEDOS_LOG:-}" ] || cp "$work/SERIAL.LOG" "$DMQEL_FREEDOS_LOG"
(cd "$root" && mcopy -i "$partition" -s -o -n '::/*' .) || { echo "freedos: mtools cannot read drive C:"; exit 1; }
[ "$hangs" = 0 ]
