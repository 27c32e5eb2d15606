"""Makes a FAT32 hard disk image for the DOS tests: one MBR partition of
type 0Ch from sector 63, formatted by mtools' mformat -F, then, on the
formatted file system, every free cluster but the first FREE marked bad in
both FATs, and FSInfo's free count set to COUNT (the true count when not
given; 0xFFFFFFFF is "unknown"). Files to hold are copied in first with
mcopy, so that their clusters are theirs.

    fat32_disk.py IMAGE MEGABYTES SECTORS-PER-CLUSTER FREE [COUNT] [FILE=NAME ...]

Prints the partition's byte offset, for mtools' IMAGE@@OFFSET.
"""
import array
import os
import struct
import subprocess
import sys

START = 63  # the partition's first sector
HEADS, SECTORS = 16, 63
BAD = 0x0FFFFFF7


def chs(lba):
    cylinder, head, sector = lba // (HEADS * SECTORS), lba // SECTORS % HEADS, lba % SECTORS + 1
    cylinder = min(cylinder, 1023)
    return bytes([head, sector | (cylinder >> 2 & 0xC0), cylinder & 0xFF])


def main(image, megabytes, per_cluster, free, count, files):
    total = int(megabytes) * 2048
    mbr = bytearray(512)
    mbr[0x1BE:0x1CE] = (b"\x80" + chs(START) + b"\x0c" + chs(total - 1) +
                        struct.pack("<II", START, total - START))
    mbr[510:] = b"\x55\xaa"
    with open(image, "wb") as disk:
        disk.write(mbr)
        disk.truncate(total * 512)
    offset = START * 512
    target = f"{image}@@{offset}"
    env = dict(os.environ, MTOOLS_SKIP_CHECK="1")
    subprocess.run(["mformat", "-i", target, "-F", "-c", per_cluster, "-h", str(HEADS),
                    "-s", str(SECTORS), "-H", str(START), "-T", str(total - START), "::"],
                   check=True, env=env)
    for file in files:
        source, name = file.split("=")
        subprocess.run(["mcopy", "-i", target, source, f"::/{name}"], check=True, env=env)

    with open(image, "r+b") as disk:
        disk.seek(offset)
        boot = disk.read(512)
        sector_size, = struct.unpack_from("<H", boot, 0x0B)
        cluster_sectors = boot[0x0D]
        reserved, = struct.unpack_from("<H", boot, 0x0E)
        fats = boot[0x10]
        sectors, = struct.unpack_from("<I", boot, 0x20)
        fat_sectors, = struct.unpack_from("<I", boot, 0x24)
        info_sector, = struct.unpack_from("<H", boot, 0x30)
        clusters = (sectors - reserved - fats * fat_sectors) // cluster_sectors
        assert clusters >= 65525, f"{clusters} clusters is no FAT32"
        fat_at = offset + reserved * sector_size
        disk.seek(fat_at)
        fat = array.array("I")
        fat.frombytes(disk.read(fat_sectors * sector_size))
        assert sys.byteorder == "little"
        left = int(free)
        for cluster in range(2, clusters + 2):
            if fat[cluster] & 0x0FFFFFFF == 0:
                if left > 0:
                    left -= 1
                else:
                    fat[cluster] = BAD
        assert left == 0, f"fewer than {free} clusters were free"
        for copy in range(fats):
            disk.seek(fat_at + copy * fat_sectors * sector_size)
            disk.write(fat.tobytes())
        disk.seek(offset + info_sector * sector_size + 0x1E8)
        disk.write(struct.pack("<II", int(count, 0) if count is not None else int(free), 0xFFFFFFFF))
    print(offset)


if __name__ == "__main__":
    files = [a for a in sys.argv[1:] if "=" in a]
    numbers = [a for a in sys.argv[1:] if "=" not in a]
    main(*numbers[:4], numbers[4] if len(numbers) > 4 else None, files)
