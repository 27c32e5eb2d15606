#!/usr/bin/env bash
# The batch loop of the Windows README under Wine, or of the DOS README in
# DOSBox and on FreeDOS, run as written: the first block of lines that
# starts with "  @ECHO OFF", without its indent, as a batch file. Windows:
# over a folder whose name and whose drawings' names hold spaces; DOS: with
# no FOR, over names given as arguments, one of them missing, in a folder,
# and in DOSBox on a disk image as well. Elsewhere there is no
# batch file to run: status 77, skipped.
#
#   readme_loops.sh path/to/tool path/to/packaging path/to/PLAN.DXF
set -u
tool=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
packaging=$2
drawing=$3
here=$(cd "$(dirname "$0")" && pwd -P)
if [ -n "${DMQEL_DOS:-}" ]; then
    readme=$packaging/README-dos.txt
elif [ -n "${DMQEL_WINDOWS_PATH:-}" ]; then
    readme=$packaging/README-windows.txt
else
    echo "readme_loops: skipped: the READMEs' batch files run on Windows and DOS"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=runs.sh
source "$here/runs.sh"
runs_begin "$tool" "$scratch"
# The block as written, in CR LF.
batch() {
    awk '/^  @ECHO OFF/ { on = 1 } on && /^$/ { exit } on { sub(/^  /, ""); printf "%s\r\n", $0 }' "$readme"
}
[ -n "$(batch)" ] || { echo "readme_loops: no batch file in $readme"; exit 1; }
passed=0 failed=0
expect() {  # expect WHAT FILE WANT: FILE holds WANT exactly (- for no file)
    if { [ "$3" = - ] && [ ! -e "$2" ]; } || { [ "$3" != - ] && [ "$(cat "$2" 2>/dev/null)" = "$3" ]; }; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL $1: $(od -c "$2" 2>&1 | head -5)"
    fi
}

if [ -n "${DMQEL_DOS:-}" ]; then
    # Each run replaces the DRUMODXF.TMP of the one before: in a folder, and
    # in DOSBox on a FAT disk image too, whose driver DOSBox has apart.
    mkdir "$scratch/LOOP" && cd "$scratch/LOOP" || exit 2
    batch >DMQEL.BAT
    cp "$tool" DM-QEL.COM
    for plan in PLAN1 PLAN2 PLAN3; do cp "$drawing" "$plan.DXF"; done
    run_in PLAN1 MISSING PLAN2 PLAN3
    if [ "${DMQEL_DOS:-}" = 1 ]; then
        export MTOOLS_SKIP_CHECK=1 DMQEL_DOS_IMAGE=$scratch/A.IMG
        mformat -i "$DMQEL_DOS_IMAGE" -f 1440 -C :: && mmd -i "$DMQEL_DOS_IMAGE" ::/LOOP &&
            mcopy -i "$DMQEL_DOS_IMAGE" DMQEL.BAT DM-QEL.COM PLAN1.DXF PLAN2.DXF PLAN3.DXF ::/LOOP ||
            { echo "readme_loops: mtools failed"; exit 1; }
        run_in -d 'A:\LOOP' PLAN1 MISSING PLAN2 PLAN3
    fi
    DMQEL_DOS_COMMAND='CALL DMQEL.BAT' runs_done || exit 1
    want=$(printf '48.0\r\n0.0,0.0\r\n%s' "$(directory_line)")
    for plan in PLAN1 PLAN2 PLAN3; do expect "$plan.TXT" "$plan.TXT" "$want"; done
    expect 'no MISSING.TXT' MISSING.TXT -
    if [ -n "${DMQEL_DOS_IMAGE:-}" ]; then
        mkdir "$scratch/IMAGE" && cd "$scratch/IMAGE" || exit 2
        mcopy -i "$DMQEL_DOS_IMAGE" '::/LOOP/*.TXT' . 2>/dev/null
        want=$(printf '48.0\r\n0.0,0.0\r\nA:/LOOP/')
        for plan in PLAN1 PLAN2 PLAN3; do expect "$plan.TXT on a disk image" "$plan.TXT" "$want"; done
        expect 'no MISSING.TXT on a disk image' MISSING.TXT -
    fi
else
    folder="$scratch/dm qel folder"
    mkdir "$folder" && cd "$folder" || exit 2
    batch >LOOP.BAT
    cp "$tool" dm-qel.exe
    cp "$drawing" "Plan mit Leerzeichen.dxf"
    cp "$drawing" PLAN.DXF
    printf 'Dear Sir,\r\n' >LETTER.DXF
    "${runs_runner[@]}" cmd /c LOOP.BAT </dev/null >"$scratch/loop.out" 2>&1
    want=$(printf '48.0\r\n0.0,0.0\r\n%s' "$(directory_line)")
    expect 'a name with spaces' 'Plan mit Leerzeichen.TXT' "$want"
    expect 'PLAN.TXT' PLAN.TXT "$want"
    expect 'no LETTER.TXT' LETTER.TXT -
    [ "$failed" = 0 ] || cat "$scratch/loop.out"
fi
echo "readme_loops: $passed passed, $failed failed"
[ "$failed" = 0 ]
