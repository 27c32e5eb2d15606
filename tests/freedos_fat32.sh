#!/usr/bin/env bash
# FAT32 drives on FreeDOS in QEMU (DMQEL_DOS=qemu), near full: hard disks
# made by tests/fat32_disk.py, each holding a given number of free clusters
# (every other one marked bad) and a given FSInfo free count, each its own
# drive, D: to F:. Each run's current folder is a drive's root, where
# DRUMODXF.TMP goes; the drawing is on C:. A drive with room for the
# result gives 0 and the whole result, whatever its free count says: on
# FAT32, function 36h counts in clusters scaled up and rounded down, and
# FSInfo's count may be stale. A truly full one gives 2 and an empty file.
#
#   freedos_fat32.sh path/to/DM-QEL.COM path/to/PLAN.DXF
set -u
tool=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
drawing=$(cd "$(dirname "$2")" && pwd -P)/$(basename "$2")
here=$(cd "$(dirname "$0")" && pwd -P)
[ "${DMQEL_DOS:-}" = qemu ] || { echo "freedos_fat32: give DMQEL_DOS=qemu"; exit 1; }
export MTOOLS_SKIP_CHECK=1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=runs.sh
source "$here/runs.sh"
printf 'OLD RESULT OF THIRTY-THREE BYTES\n' >"$scratch/old.tmp"

# NAME MEGABYTES SECTORS-PER-CLUSTER FREE FSINFO-COUNT OLD-RESULT STATUS
cases=(
    'ONE 600 8 1 - no 0'                  # 1 free cluster of 4 KiB
    'OLD 600 8 0 - yes 0'                 # none free but an old result's
    'FULL 600 8 0 - no 2'                 # truly full: 2, an empty file
    'STALE 600 8 100 0 no 0'              # 100 free, FSInfo says none
    'UNKNOWN 600 1 1 0xFFFFFFFF no 0'     # 1 free of 512 bytes, FSInfo unknown
    'BIG 3000 8 1 - no 0'                 # 1 free of 4 KiB on 3,000 MB
)
passed=0 failed=0
expect() {  # expect WHAT TRUE-OR-FALSE
    if [ "$2" = true ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $1"; fi
}

# Three drives a boot.
for ((first = 0; first < ${#cases[@]}; first += 3)); do
    boot=$scratch/boot$first
    mkdir -p "$boot/PLANS" && cp "$drawing" "$boot/PLANS/PLAN.DXF"
    runs_begin "$tool" "$boot"
    disks=() offsets=() names=() statuses=() letters=(D E F)
    for ((at = first; at < first + 3 && at < ${#cases[@]}; at++)); do
        read -r name megabytes per_cluster free count old status <<<"${cases[at]}"
        disk=$scratch/$name.IMG
        arguments=("$disk" "$megabytes" "$per_cluster" "$free")
        [ "$count" = - ] || arguments+=("$count")
        [ "$old" = no ] || arguments+=("$scratch/old.tmp=DRUMODXF.TMP")
        offset=$(python3 "$here/fat32_disk.py" "${arguments[@]}") ||
            { echo "freedos_fat32: cannot make $name.IMG"; exit 1; }
        letter=${letters[at - first]}
        run_in -d "$letter:\\" 'C:\PLANS\PLAN.DXF'
        disks+=("$disk") offsets+=("$offset") names+=("$name") statuses+=("$status")
    done
    DMQEL_DOS_HARD_DISKS="${disks[*]}" runs_done
    for i in "${!disks[@]}"; do
        letter=${letters[i]} got=$(run_status $((i + 1)))
        result=$scratch/${names[i]}.TMP
        mcopy -i "${disks[i]}@@${offsets[i]}" ::/DRUMODXF.TMP "$result" 2>/dev/null || rm -f "$result"
        if [ "${statuses[i]}" = 0 ]; then
            printf '48.0\r\n0.0,0.0\r\n%s:/' "$letter" >"$scratch/want"
            expect "${cases[first + i]}: status $got, not 0, or not the whole result" \
                "$([ "$got" = 0 ] && cmp -s "$result" "$scratch/want" && echo true)"
        else
            expect "${cases[first + i]}: status $got, not 2, or DRUMODXF.TMP not there and empty" \
                "$([ "$got" = 2 ] && [ -f "$result" ] && [ ! -s "$result" ] && echo true)"
        fi
    done
done
echo "freedos_fat32 ($DMQEL_DOS): $passed passed, $failed failed"
[ "$failed" = 0 ]
