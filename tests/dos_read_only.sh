#!/usr/bin/env bash
# DOS: a DRUMODXF.TMP with the read-only attribute is refused with status 2
# and left as it was, although DOS's own open and create would empty it; a
# new one is written, and in a drive's root its third line is A:/. On a FAT
# disk image that mtools makes and DOSBox mounts as A:, since DOSBox's
# mounted folders show no attributes. DOSBox 0.74 cannot empty a file in
# place on such an image: an old, longer DRUMODXF.TMP there must give status
# 2 and stay as it was, never the new lines with old bytes after them.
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
    mcopy -i "$image" old.tmp ::/OLD/DRUMODXF.TMP || { echo "dos_read_only: mtools failed"; exit 1; }

cp "$tool" DM-QEL.COM
printf 'A:\\RO\tPLAN.DXF\nA:\\\tPLAN.DXF\nA:\\OLD\tPLAN.DXF\n' >runs
DMQEL_DOS_IMAGE=$image bash "$here/dosbox.sh" "$scratch" runs || exit 1

passed=0 failed=0
expect() {  # expect WHAT TRUE-OR-FALSE
    if [ "$2" = true ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $1"; fi
}
read_only_kept=false writable_written=false
[ "$(cat OUT/1.ST)" = S2 ] && mcopy -i "$image" ::/RO/DRUMODXF.TMP ro.tmp && cmp -s ro.tmp old.tmp &&
    mattrib -i "$image" ::/RO/DRUMODXF.TMP | grep -q ' R ' && read_only_kept=true
expect "a read-only DRUMODXF.TMP: status $(cat OUT/1.ST), not S2, or the file changed" "$read_only_kept"
printf '48.0\r\n0.0,0.0\r\nA:/' >want.tmp
[ "$(cat OUT/2.ST)" = S0 ] && mcopy -i "$image" ::/DRUMODXF.TMP rw.tmp && cmp -s rw.tmp want.tmp &&
    writable_written=true
expect "a new DRUMODXF.TMP in A:\\: status $(cat OUT/2.ST), not S0, or not the whole result" \
    "$writable_written"
old_kept=false
[ "$(cat OUT/3.ST)" = S2 ] && mcopy -i "$image" ::/OLD/DRUMODXF.TMP kept.tmp && cmp -s kept.tmp old.tmp &&
    old_kept=true
expect "an old DRUMODXF.TMP that DOSBox cannot empty: status $(cat OUT/3.ST), not S2, or changed" \
    "$old_kept"
echo "dos_read_only: $passed passed, $failed failed"
[ "$failed" = 0 ]
