#!/usr/bin/env bash
# DOS: a DRUMODXF.TMP with the read-only attribute is refused with status 2
# and left as it was, although DOSBox's own open would write it (an empty
# one too, which needs no emptying: only the tool's rule refuses it); a
# new one is written, and in a drive's root its third line is A:/. On a FAT
# disk image that mtools makes and DOSBox mounts as A:, since DOSBox's
# mounted folders show no attributes. An old DRUMODXF.TMP on such an image
# is emptied and written, as in a mounted folder: DOSBox 0.74's image driver
# empties a file only as it is opened so, never on a write of 0 bytes, and
# the new lines must have no old bytes after them.
#
#   dos_read_only.sh path/to/DM-QEL.COM path/to/PLAN.DXF
set -u
tool=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
drawing=$(cd "$(dirname "$2")" && pwd -P)/$(basename "$2")
here=$(cd "$(dirname "$0")" && pwd -P)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 2
export MTOOLS_SKIP_CHECK=1
# Only DOS has the attribute this shows.
export DMQEL_DOS=${DMQEL_DOS:-1}

old=$'OLD RESULT\r\nKEEP ME\r\n'
printf '%s' "$old" >old.tmp
image=$scratch/A.IMG
mformat -i "$image" -f 1440 -C :: &&
    mmd -i "$image" ::/RO &&
    mcopy -i "$image" "$drawing" ::/RO/PLAN.DXF &&
    mcopy -i "$image" old.tmp ::/RO/DRUMODXF.TMP &&
    mattrib -i "$image" +r ::/RO/DRUMODXF.TMP &&
    mcopy -i "$image" "$drawing" ::/PLAN.DXF &&
    mmd -i "$image" ::/OLD &&
    mcopy -i "$image" "$drawing" ::/OLD/PLAN.DXF &&
    mcopy -i "$image" old.tmp ::/OLD/DRUMODXF.TMP &&
    mmd -i "$image" ::/EMPTY &&
    mcopy -i "$image" "$drawing" ::/EMPTY/PLAN.DXF &&
    mcopy -i "$image" /dev/null ::/EMPTY/DRUMODXF.TMP &&
    mattrib -i "$image" +r ::/EMPTY/DRUMODXF.TMP || { echo "dos_read_only: mtools failed"; exit 1; }

# shellcheck source=runs.sh
source "$here/runs.sh"
runs_begin "$tool" "$scratch"
run_in -d 'A:\RO' PLAN.DXF
run_in -d 'A:\' PLAN.DXF
run_in -d 'A:\OLD' PLAN.DXF
run_in -d 'A:\EMPTY' PLAN.DXF
export DMQEL_DOS_IMAGE=$image
runs_done || exit 1

passed=0 failed=0
expect() {  # expect WHAT TRUE-OR-FALSE
    if [ "$2" = true ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $1"; fi
}
read_only_kept=false writable_written=false
[ "$(run_status 1)" = 2 ] && mcopy -i "$image" ::/RO/DRUMODXF.TMP ro.tmp && cmp -s ro.tmp old.tmp &&
    mattrib -i "$image" ::/RO/DRUMODXF.TMP | grep -q ' R ' && read_only_kept=true
expect "a read-only DRUMODXF.TMP: status $(run_status 1), not 2, or the file changed" "$read_only_kept"
printf '48.0\r\n0.0,0.0\r\nA:/' >want.tmp
[ "$(run_status 2)" = 0 ] && mcopy -i "$image" ::/DRUMODXF.TMP rw.tmp && cmp -s rw.tmp want.tmp &&
    writable_written=true
expect "a new DRUMODXF.TMP in A:\\: status $(run_status 2), not 0, or not the whole result" \
    "$writable_written"
old_replaced=false
printf '48.0\r\n0.0,0.0\r\nA:/OLD/' >want-old.tmp
[ "$(run_status 3)" = 0 ] && mcopy -i "$image" ::/OLD/DRUMODXF.TMP replaced.tmp &&
    cmp -s replaced.tmp want-old.tmp && old_replaced=true
expect "an old DRUMODXF.TMP on the image: status $(run_status 3), not 0, or not the whole result alone" \
    "$old_replaced"
# DOSBox writes a read-only file, and an empty one needs no emptying: only
# the tool's own rule refuses it.
empty_kept=false
[ "$(run_status 4)" = 2 ] && mcopy -i "$image" ::/EMPTY/DRUMODXF.TMP empty.tmp && [ ! -s empty.tmp ] &&
    empty_kept=true
expect "an empty read-only DRUMODXF.TMP: status $(run_status 4), not 2, or written" "$empty_kept"
echo "dos_read_only: $passed passed, $failed failed"
[ "$failed" = 0 ]
