#!/usr/bin/env bash
# DOS in DOSBox: a full disk gives status 2, never 0, although DOSBox
# reports every write and the commit as done there.
#   - A full host folder mounted as D: (a 16 KiB tmpfs, filled): DOSBox
#     loses the data as it closes its host file, and only reading the file
#     back shows it. Mounting needs root; elsewhere the case is skipped.
#   - A full FAT image mounted with imgmount as A:: DOSBox writes the data
#     into no cluster of the file, and reading it back returns it; only the
#     drive's free clusters show that nothing is left.
#
#   dos_full_disk.sh path/to/DM-QEL.COM path/to/PLAN.DXF
set -u
tool=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
drawing=$(cd "$(dirname "$2")" && pwd -P)/$(basename "$2")
here=$(cd "$(dirname "$0")" && pwd -P)
scratch=$(mktemp -d)
full_folder=$scratch/full
mkdir "$full_folder"
trap 'umount "$full_folder" 2>/dev/null; rm -rf "$scratch"' EXIT
cd "$scratch" || exit 2
export MTOOLS_SKIP_CHECK=1
export DMQEL_DOS=${DMQEL_DOS:-1}
passed=0 failed=0 skipped=0
expect() {  # expect WHAT TRUE-OR-FALSE
    if [ "$2" = true ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $1"; fi
}
# A status of 2 and a DRUMODXF.TMP that holds nothing, or says what it holds.
refused_empty() {  # refused_empty STATUS FILE
    [ "$1" = 2 ] || return 1
    [ ! -s "$2" ] && return 0
    echo "    DRUMODXF.TMP holds: $(od -An -c "$2" | head -c 200 | tr -s ' \n' ' ')"
    return 1
}

# A full 1.44 MB image: the drawing, then a file that takes every cluster left.
image=$scratch/A.IMG
mformat -i "$image" -f 1440 -C :: && mcopy -i "$image" "$drawing" ::/PLAN.DXF ||
    { echo "dos_full_disk: mtools failed"; exit 1; }
free=$(mdir -i "$image" :: | sed -n 's/^ *\([0-9 ]*\) bytes free$/\1/p' | tr -d ' ')
head -c "$free" /dev/zero >fill && mcopy -i "$image" fill ::/FILL && rm fill ||
    { echo "dos_full_disk: cannot fill the image"; exit 1; }
free=$(mdir -i "$image" :: | sed -n 's/^ *\([0-9 ]*\) bytes free$/\1/p' | tr -d ' ')
[ "$free" = 0 ] || { echo "dos_full_disk: the image still has $free bytes free"; exit 1; }
export DMQEL_DOS_IMAGE=$image

folder_case=false
if mount -t tmpfs -o size=16k tmpfs "$full_folder" 2>/dev/null; then
    cp "$drawing" "$full_folder/PLAN.DXF"
    dd if=/dev/zero of="$full_folder/FILL" bs=1k 2>/dev/null
    export DMQEL_DOS_FOLDER_D=$full_folder
    folder_case=true
else
    echo "SKIP a full host folder as D:: mounting a 16 KiB tmpfs needs root"
    skipped=$((skipped + 1))
fi

# shellcheck source=runs.sh
source "$here/runs.sh"
runs_begin "$tool" "$scratch"
run_in -d 'A:\' PLAN.DXF
[ "$folder_case" = false ] || run_in -d 'D:\' PLAN.DXF
runs_done || exit 1

mcopy -i "$image" ::/DRUMODXF.TMP image.tmp 2>/dev/null || : >image.tmp
expect "a full disk image: status $(run_status 1), not 2, or DRUMODXF.TMP not empty" \
    "$(refused_empty "$(run_status 1)" image.tmp && echo true)"
if [ "$folder_case" = true ]; then
    expect "a full host folder: status $(run_status 2), not 2, or DRUMODXF.TMP not empty" \
        "$(refused_empty "$(run_status 2)" "$full_folder/DRUMODXF.TMP" && echo true)"
fi
echo "dos_full_disk: $passed passed, $failed failed, $skipped skipped"
[ "$failed" = 0 ]
