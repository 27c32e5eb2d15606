#!/usr/bin/env bash
# Runs DM-QEL.COM in DOSBox over a list of runs, all in one DOSBox start:
# a table of cases costs one start, not one per case.
#
#   dosbox.sh ROOT RUNS
#
# ROOT is mounted as drive C:, and C:\DM-QEL.COM must be there. Each line of
# the file RUNS is a folder below C:\ in DOS form (backslashes; empty for the
# root) or a drive and a folder (A:\), then the arguments, each field after
# the byte 1Fh (runs.sh writes two more, which only freedos.sh takes). With
# DMQEL_DOS_IMAGE, that FAT disk image is drive A:; with DMQEL_DOS_FOLDER_D,
# that host folder is drive D:. Run N (counted from 1)
# leaves its standard output in ROOT/OUT/N.TXT and its exit status, read back
# with IF ERRORLEVEL, in ROOT/OUT/N.ST as S0 to S4. DMQEL_DOS_COMMAND, when
# set, is run in place of C:\DM-QEL.COM, with the same arguments (a batch
# file to test). DOSBox runs headless, on a 386.
set -u
root=$1
runs=$2
mkdir -p "$root/OUT"
for status in 0 1 2 3 4; do
    printf 'S%d' "$status" >"$root/OUT/S$status"
done
{
    printf '@ECHO OFF\r\n'
    run=0
    while IFS=$'\037' read -r folder arguments _; do
        run=$((run + 1))
        case $folder in
            ?:*) printf '%s\r\nCD %s\r\n' "${folder:0:2}" "${folder:2}" ;;
            *) printf 'C:\r\nCD \\%s\r\n' "$folder" ;;
        esac
        printf '%s %s >C:\\OUT\\%d.TXT\r\n' "${DMQEL_DOS_COMMAND:-C:\\DM-QEL.COM}" "$arguments" "$run"
        # IF ERRORLEVEL N holds for N and up: the last copy stands. (DOSBox's
        # shell drops the output of a command after IF into a redirection.)
        for status in 0 1 2 3 4; do
            printf 'IF ERRORLEVEL %d COPY C:\\OUT\\S%d C:\\OUT\\%d.ST\r\n' "$status" "$status" "$run"
        done
    done <"$runs"
    printf 'C:\r\nCD \\\r\n'
} >"$root/RUNS.BAT"
image=
[ -z "${DMQEL_DOS_IMAGE:-}" ] || image="imgmount a \"$DMQEL_DOS_IMAGE\" -t floppy"
folder_d=
[ -z "${DMQEL_DOS_FOLDER_D:-}" ] || folder_d="mount d \"$DMQEL_DOS_FOLDER_D\""
cat >"$root/DOSBOX.CNF" <<CONF
[sdl]
output=surface
[cpu]
core=normal
cputype=386
cycles=max
[mixer]
nosound=true
[autoexec]
mount c "$root"
$image
$folder_d
c:
call RUNS.BAT
exit
CONF
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 600 dosbox -conf "$root/DOSBOX.CNF" \
    </dev/null >"$root/DOSBOX.LOG" 2>&1
status=$?
[ "$status" = 0 ] || { echo "dosbox: DOSBox ended with $status"; tail -n 20 "$root/DOSBOX.LOG"; exit 1; }
