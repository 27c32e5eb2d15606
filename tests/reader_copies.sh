#!/usr/bin/env bash
# Windows: runs of dm-qel beside a reader that copies drumodxf.tmp over and
# over, as a second batch loop would hand it on. In the second half of the
# runs each finds no file and creates it, as after a del. Every copy that succeeds
# must hold one run's whole result, never an empty or a spliced file; a copy
# may fail (a run holds the file), and a run may end with 2 (the reader
# holds it).
# Counts outcomes; it is not a timed test. Only under Wine: POSIX has no
# such sharing rule, and there one folder hands off one result at a time.
#
#   reader_copies.sh path/to/dm-qel [rounds]
#
# DMQEL_RUNNER is put before the tool and the readers (wine); DMQEL_READ_LOOP
# names tests/read_loop.cpp's program.
set -u
tool=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd -P)
rounds=${2:-200}
if [ -z "${DMQEL_WINDOWS_PATH:-}" ]; then
    echo "reader_copies: skipped: Windows only (run under Wine)"
    exit 77
fi
read -r -a runner <<<"${DMQEL_RUNNER:-}"
# shellcheck source=two_results.sh
source "$here/two_results.sh" "$tool" "${runner[@]}"
cp long.want drumodxf.tmp

# The reader: a batch file that copies the file again and again, as a
# second batch loop would, until the runs are done.
printf '%s\r\n' '@echo off' 'set n=0' ':again' 'if exist done.flag goto :eof' 'set /a n=n+1' \
    'copy /y drumodxf.tmp c%n%.tmp >NUL 2>NUL' 'goto again' >reader.bat
"${runner[@]}" cmd /c reader.bat </dev/null >/dev/null 2>&1 &
reader_pid=$!
# And a program that reads it as fast as Windows lets it
# (tests/read_loop.cpp), which meets the short time from a run's create to
# its write that a copy now and then misses.
"${runner[@]}" "$DMQEL_READ_LOOP" drumodxf.tmp done.flag long.want short.want </dev/null >read_loop.out 2>&1 &
fast_pid=$!
refused=0 bad_status=0
for round in $(seq "$rounds"); do
    drawing=long
    [ $((round % 2)) = 0 ] && drawing=short
    [ "$round" -gt $((rounds / 2)) ] && rm -f drumodxf.tmp
    "${runner[@]}" "$tool" "$drawing.dxf" </dev/null >/dev/null 2>run.errors
    status=$?
    case $status in
        0) ;;
        2) refused=$((refused + 1)) ;;
        *)
            bad_status=$((bad_status + 1))
            echo "round $round: the run ended with $status"
            [ -s run.errors ] && echo "    standard error: $(head -c 2000 run.errors)"
            ;;
    esac
done
: >done.flag
wait "$reader_pid"
wait "$fast_pid"
fast_status=$?
tr -d '\r' <read_loop.out

whole=0 broken=0
for copy in c*.tmp; do
    [ -f "$copy" ] || continue
    if cmp -s "$copy" long.want || cmp -s "$copy" short.want; then
        whole=$((whole + 1))
    else
        broken=$((broken + 1))
        [ "$broken" -le 5 ] && echo "$copy holds $(od -An -c "$copy" | head -c 200 | tr -s ' \n' ' ')"
    fi
done
echo "reader_copies: $rounds runs, $refused of them refused (status 2), $bad_status wrong statuses;" \
    "$whole whole copies, $broken broken ones"
[ "$fast_status" = 0 ] || broken=$((broken + 1))
failed=$((broken + bad_status))
echo "reader_copies: $((whole + rounds - bad_status)) passed, $failed failed"
[ "$failed" = 0 ]
