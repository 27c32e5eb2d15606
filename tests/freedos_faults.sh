#!/usr/bin/env bash
# What only a real DOS kernel shows, on FreeDOS in QEMU or Bochs
# (DMQEL_DOS=qemu or bochs), each case with its status and bytes:
#   - a write-protected floppy as the current drive: 2, nothing asked;
#   - a floppy drive with no disk holding the drawing: 1, nothing asked;
#   - a full floppy as the current drive: 2, and DRUMODXF.TMP holds nothing;
#   - a binary drawing after a program that left the x87 stack full, and
#     with CR0.EM set, as on a 386SX without a coprocessor: its values;
#   - 4 KiB less memory than the program needs, with a guard block above
#     it: 1, the message on the console, the guard unchanged; and just
#     enough: 0;
#   - an older, longer DRUMODXF.TMP: emptied; a folder of that name: 2;
#   - a critical error on the result file's write that DOS lets the tool
#     only ignore (HOOK.COM I raises it): 2, never 0;
#   - ESP's upper half set at the start and after every DOS call, as a
#     32-bit program hooked on int 21h may leave it (HOOK.COM E), and EBP's
#     (HOOK.COM B): the drawing's values;
#   - the direction flag set after every DOS call, the start-up's own too,
#     and before the program starts (HOOK.COM D): the drawing's values;
#   - a result file that does not read back as written: one byte more
#     (HOOK.COM M) or one byte changed (HOOK.COM C) on its write: 2.
# A prompt would hang the run: freedos.sh names it after its time-out.
#
#   freedos_faults.sh path/to/DM-QEL.COM path/to/dm-qel.elf.map path/to/PLAN.DXF
set -u
tool=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
map=$(cd "$(dirname "$2")" && pwd -P)/$(basename "$2")
drawing=$(cd "$(dirname "$3")" && pwd -P)/$(basename "$3")
here=$(cd "$(dirname "$0")" && pwd -P)
case ${DMQEL_DOS:-} in
    qemu | bochs) ;;
    *) echo "freedos_faults: give DMQEL_DOS=qemu or bochs"; exit 1 ;;
esac
export MTOOLS_SKIP_CHECK=1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=runs.sh
source "$here/runs.sh"
passed=0 failed=0
expect() {  # expect WHAT TRUE-OR-FALSE
    if [ "$2" = true ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $1"; fi
}
holds() {  # holds FILE BYTES: FILE holds exactly BYTES (printf %b form), or says what it holds
    printf '%b' "$2" | cmp -s - "$1" && return
    echo "    $1 holds: $(od -An -c "$1" 2>&1 | head -c 300 | tr -s ' \n' ' ')" >&2
    return 1
}
full='48.0\r\n0.0,0.0\r\n'

# A write-protected floppy as the current drive.
floppy=$scratch/B.IMG
mformat -i "$floppy" -f 720 -C :: && mcopy -i "$floppy" "$drawing" ::/PLAN.DXF ||
    { echo "freedos_faults: mtools failed"; exit 1; }
cp "$floppy" "$scratch/B.KEPT"
mkdir "$scratch/boot1"
runs_begin "$tool" "$scratch/boot1"
run_in -d 'B:\' PLAN.DXF
DMQEL_DOS_FLOPPY=$floppy DMQEL_DOS_FLOPPY_READ_ONLY=1 runs_done
expect "a write-protected current drive: status $(run_status 1), not 2, or the floppy changed" \
    "$([ "$(run_status 1)" = 2 ] && cmp -s "$floppy" "$scratch/B.KEPT" && echo true)"

# A drive with no disk.
mkdir -p "$scratch/boot2/NODISK"
runs_begin "$tool" "$scratch/boot2"
cd "$scratch/boot2/NODISK" || exit 2
run_in B:PLAN.DXF
DMQEL_DOS_FLOPPY=none runs_done
expect "a drive with no disk: status $(run_status 1), not 1" "$([ "$(run_status 1)" = 1 ] && echo true)"

# A full floppy: the drawing, then a file that takes every cluster left.
full_floppy=$scratch/FULL.IMG
mformat -i "$full_floppy" -f 720 -C :: && mcopy -i "$full_floppy" "$drawing" ::/PLAN.DXF &&
    free=$(mdir -i "$full_floppy" :: | sed -n 's/^ *\([0-9 ]*\) bytes free$/\1/p' | tr -d ' ') &&
    head -c "$free" /dev/zero >"$scratch/FILL" && mcopy -i "$full_floppy" "$scratch/FILL" ::/FILL ||
    { echo "freedos_faults: mtools cannot fill a floppy"; exit 1; }
mkdir "$scratch/boot4"
runs_begin "$tool" "$scratch/boot4"
run_in -d 'B:\' PLAN.DXF
DMQEL_DOS_FLOPPY=$full_floppy runs_done
mcopy -i "$full_floppy" ::/DRUMODXF.TMP "$scratch/full.tmp" 2>/dev/null || : >"$scratch/full.tmp"
expect "a full floppy: status $(run_status 1), not 2, or DRUMODXF.TMP not empty" \
    "$([ "$(run_status 1)" = 2 ] && [ ! -s "$scratch/full.tmp" ] && echo true)"

# The coprocessor, memory and the result file, in one boot.
boot=$scratch/boot3
mkdir -p "$boot"
runs_begin "$tool" "$boot"
x120='\0\0\0\0\0\0\136\100' x20='\0\0\0\0\0\0\064\100' x48='\0\0\0\0\0\0\110\100'
binary='AutoCAD Binary DXF\r\n\032\0\0SECTION\0\002HEADER\0\011$INSBASE\0\012'"$x120"'\024'"$x20"'\011$DIMSCALE\0\050'"$x48"'\0ENDSEC\0'
for folder in X87F X87E; do
    mkdir "$boot/$folder" && printf "$binary" >"$boot/$folder/D.DXF"
done
cd "$boot/X87F" && run_in -b 'A:\X87.COM F' D.DXF
cd "$boot/X87E" && run_in -b 'A:\X87.COM E' D.DXF
# The memory the program needs, from the link, in paragraphs.
needed=$((16#$(sed -n 's/^ *0x0*\([0-9a-f]*\) *__memory_needed = .*/\1/p' "$map")))
[ "$needed" -gt 0 ] || { echo "freedos_faults: no __memory_needed in $map"; exit 1; }
enough=$(((needed + 15) / 16))
hooked=(HIGHESP HIGHEBP DFLAG MORE CHANGED)
mkdir "$boot/LESS" "$boot/ENOUGH" "$boot/OLDER" "$boot/FOLDER" "$boot/IGNORE"
for folder in "${hooked[@]}"; do mkdir "$boot/$folder"; done
for folder in LESS ENOUGH OLDER FOLDER IGNORE "${hooked[@]}"; do cp "$drawing" "$boot/$folder/PLAN.DXF"; done
cd "$boot/LESS" && run_in -b 'A:\X87.COM C' -c "A:\\LIMIT.COM $(printf '%04X' $((enough - 256))) C:\\DM-QEL.COM" PLAN.DXF
cd "$boot/ENOUGH" && run_in -c "A:\\LIMIT.COM $(printf '%04X' "$enough") C:\\DM-QEL.COM" PLAN.DXF
printf '%0300d' 0 >"$boot/OLDER/DRUMODXF.TMP"
cd "$boot/OLDER" && run_in PLAN.DXF
mkdir "$boot/FOLDER/DRUMODXF.TMP"
cd "$boot/FOLDER" && run_in PLAN.DXF
cd "$boot/IGNORE" && run_in -c 'A:\HOOK.COM I C:\DM-QEL.COM' PLAN.DXF
cd "$boot/HIGHESP" && run_in -c 'A:\HOOK.COM E C:\DM-QEL.COM' PLAN.DXF
cd "$boot/HIGHEBP" && run_in -c 'A:\HOOK.COM B C:\DM-QEL.COM' PLAN.DXF
cd "$boot/DFLAG" && run_in -c 'A:\HOOK.COM D C:\DM-QEL.COM' PLAN.DXF
cd "$boot/MORE" && run_in -c 'A:\HOOK.COM M C:\DM-QEL.COM' PLAN.DXF
cd "$boot/CHANGED" && run_in -c 'A:\HOOK.COM C C:\DM-QEL.COM' PLAN.DXF
DMQEL_FREEDOS_LOG=$scratch/console.log runs_done
r12='48.0\r\n120.0,20.0\r\n'
expect "the x87 stack left full: status $(run_status 1), or not the drawing's values" \
    "$([ "$(run_status 1)" = 0 ] && holds "$boot/X87F/DRUMODXF.TMP" "${r12}C:/X87F/" && echo true)"
expect "CR0.EM set: status $(run_status 2), or not the drawing's values" \
    "$([ "$(run_status 2)" = 0 ] && holds "$boot/X87E/DRUMODXF.TMP" "${r12}C:/X87E/" && echo true)"
expect "4 KiB less memory: status $(run_status 3), not 1 (9: the guard block was written), or a result file" \
    "$([ "$(run_status 3)" = 1 ] && [ ! -e "$boot/LESS/DRUMODXF.TMP" ] && echo true)"
expect "4 KiB less memory: no message on the console" \
    "$(tr -d '\r' <"$scratch/console.log" | grep -qx 'DM-QEL: not enough memory' && echo true)"
expect "just enough memory ($enough paragraphs): status $(run_status 4), or not the whole result" \
    "$([ "$(run_status 4)" = 0 ] && holds "$boot/ENOUGH/DRUMODXF.TMP" "${full}C:/ENOUGH/" && echo true)"
expect "an older, longer DRUMODXF.TMP: status $(run_status 5), or not emptied first" \
    "$([ "$(run_status 5)" = 0 ] && holds "$boot/OLDER/DRUMODXF.TMP" "${full}C:/OLDER/" && echo true)"
expect "a folder DRUMODXF.TMP: status $(run_status 6), not 2" "$([ "$(run_status 6)" = 2 ] && echo true)"
expect "a critical error only to be ignored on the write: status $(run_status 7), not 2" \
    "$([ "$(run_status 7)" = 2 ] && echo true)"
expect "ESP's upper half set by int 21h: status $(run_status 8), or not the whole result" \
    "$([ "$(run_status 8)" = 0 ] && holds "$boot/HIGHESP/DRUMODXF.TMP" "${full}C:/HIGHESP/" && echo true)"
expect "EBP's upper half set by int 21h: status $(run_status 9), or not the whole result" \
    "$([ "$(run_status 9)" = 0 ] && holds "$boot/HIGHEBP/DRUMODXF.TMP" "${full}C:/HIGHEBP/" && echo true)"
expect "the direction flag set by int 21h: status $(run_status 10), or not the whole result" \
    "$([ "$(run_status 10)" = 0 ] && holds "$boot/DFLAG/DRUMODXF.TMP" "${full}C:/DFLAG/" && echo true)"
expect "a result file one byte longer than written: status $(run_status 11), not 2" \
    "$([ "$(run_status 11)" = 2 ] && echo true)"
expect "a result file with a byte changed: status $(run_status 12), not 2" \
    "$([ "$(run_status 12)" = 2 ] && echo true)"
echo "freedos_faults ($DMQEL_DOS): $passed passed, $failed failed"
[ "$failed" = 0 ]
