#!/usr/bin/env bash
# End-to-end table: runs the built dm-qel in a fresh folder for each case and
# checks its exit status, the exact bytes of standard output, an empty
# standard error and the exact bytes of drumodxf.tmp.
#
#   end_to_end.sh path/to/dm-qel
#
# DMQEL_RUNNER, when set, is put before the tool (valgrind, wine). A case
# marked posix needs a facility only POSIX systems have (/dev/full, /proc,
# symbolic links, deep paths); DMQEL_SKIP_POSIX=1 skips those, with the reason.
# A case marked windows runs only under Wine (DMQEL_WINDOWS_PATH set).
set -u

tool=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
read -r -a runner <<<"${DMQEL_RUNNER:-}"
scratch=$(mktemp -d)
# Under Wine, drive Q: is mapped onto a case's folder to run in a drive's root.
drive_q=${WINEPREFIX:-$HOME/.wine}/dosdevices/q:
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"; [ -z "${DMQEL_WINDOWS_PATH:-}" ] || rm -f "$drive_q"' EXIT
passed=0 failed=0 skipped=0 case_number=0

# shellcheck source=directory_line.sh
source "$(dirname "$0")/directory_line.sh"

# Joins its arguments as DXF lines with CR LF (crlf) or LF (lf) line ends.
crlf() { printf '%s\r\n' "$@"; }
lf() { printf '%s\n' "$@"; }
# N filler characters.
filler() { local text; printf -v text '%*s' "$1" ''; printf '%s' "${text// /x}"; }

usage=$'USAGE:\r\nDM-QEL <file>.DXF\r\n   opens  <file>.DXF  to read base and scale\r\nDM-QEL DRUMOTMP.TXT\r\n   opens "drumotmp.txt" to read .DXF file name\r\n   then it opens that .DXF file to read base and scale\r\n'

# A drawing as AutoCAD writes it: CR LF, group codes right-aligned.
crlf '  0' SECTION '  2' HEADER '  9' '$ACADVER' '  1' AC1009 \
     '  9' '$INSBASE' ' 10' 0.0 ' 20' 0.0 ' 30' 0.0 \
     '  9' '$DIMSCALE' ' 40' 48.0 '  0' ENDSEC '  0' EOF >"$scratch/plan.dxf"
# As LibreCAD writes it: LF, no padding, an X that ends in 20.
lf 0 SECTION 2 HEADER 9 '$INSBASE' 10 120 20 40 30 0 9 '$DIMSCALE' 40 1 0 ENDSEC >"$scratch/librecad.dxf"
old=$'OLD RESULT\r\nKEEP ME\r\n'

# Window fixtures: the first 10,000 bytes are read, at most 9,999 searched.
# The value line "1.0" ends with its LF at byte index 9,999, the last one
# read, which the NUL takes: the line has no end, status 4. One byte earlier
# it is searched whole.
value_entry=$'  9\n$DIMSCALE\n 40\n1.0'
{ lf 999 "$(filler $((10000 - 4 - 1 - ${#value_entry} - 1)))"; lf "$value_entry" 0 EOF; } >"$scratch/lf-at-9999.dxf"
{ lf 999 "$(filler $((10000 - 4 - 1 - ${#value_entry} - 2)))"; lf "$value_entry" 0 EOF; } >"$scratch/lf-at-9998.dxf"
# A CR LF drawing whose value line's CR is byte 9,999 and its LF byte 10,000:
# the pair split by the window still ends the line.
crlf_entry=$'  9\r\n$DIMSCALE\r\n 40\r\n1.0'
{ crlf 999 "$(filler $((9999 - 5 - 2 - ${#crlf_entry})))"; crlf "$crlf_entry" 0 EOF; } >"$scratch/cr-at-9999.dxf"
# A variable that starts past the window counts as absent.
{ lf 999 "$(filler 10000)"; lf 9 '$DIMSCALE' 40 2.0; } >"$scratch/beyond.dxf"

# run_case NAME SETUP STATUS STDOUT RESULT [posix|windows] -- ARGS...
#   SETUP   shell code run in the case's folder first; it may change to
#           another folder, or set `workdir` to one, for the tool to run in.
#   STDOUT  expected standard output, exactly.
#   RESULT  expected bytes of drumodxf.tmp, in printf %b form; @D stands for
#           the working-directory line. A lone - stands for "no regular file
#           of that name" (none, a folder, a device); a lone = puts an old
#           result file in place before SETUP and expects it unchanged.
run_case() {
    local name=$1 setup=$2 want_status=$3 want_stdout=$4 want_result=$5
    shift 5
    local only=
    if [ "$1" != -- ]; then only=$1; shift; fi
    shift  # --
    case_number=$((case_number + 1))
    if [ "$only" = posix ] && [ "${DMQEL_SKIP_POSIX:-}" = 1 ]; then
        echo "SKIP $name: needs what only POSIX gives (a FIFO, /proc, /dev, symbolic links, paths of over 260 characters)"
        skipped=$((skipped + 1))
        return
    fi
    if [ "$only" = windows ] && [ -z "${DMQEL_WINDOWS_PATH:-}" ]; then
        skipped=$((skipped + 1))
        return
    fi
    local dir=$scratch/c$case_number
    mkdir "$dir" && cd "$dir" || exit 2
    workdir=
    if [ "$want_result" = = ]; then
        printf '%s' "$old" >drumodxf.tmp
        want_result=$old
    fi
    eval "$setup"
    [ -z "$workdir" ] || cd "$workdir" || exit 2

    local status problems=
    "${runner[@]}" "$tool" "$@" >"$scratch/stdout" 2>"$scratch/stderr" </dev/null
    status=$?
    [ "$status" = "$want_status" ] || problems+=" status $status, not $want_status;"
    printf '%s' "$want_stdout" >"$scratch/want-stdout"
    cmp -s "$scratch/stdout" "$scratch/want-stdout" || problems+=" standard output differs;"
    [ -s "$scratch/stderr" ] && problems+=" standard error: $(head -c 200 "$scratch/stderr");"
    if [ "$want_result" = - ]; then
        [ -f drumodxf.tmp ] && problems+=" drumodxf.tmp exists;"
    else
        local want
        want=$(printf '%b' "$want_result"; printf x)
        want=${want%x}
        want=${want//@D/$(directory_line)}
        printf '%s' "$want" >"$scratch/want-result"
        if ! cmp -s drumodxf.tmp "$scratch/want-result"; then
            problems+=" drumodxf.tmp is $(od -An -c drumodxf.tmp 2>&1 | head -c 300 | tr -s ' \n' ' '),"
            problems+=" not $(od -An -c "$scratch/want-result" | head -c 300 | tr -s ' \n' ' ');"
        fi
    fi
    cd "$scratch" || exit 2
    if [ -z "$problems" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL $name:$problems"
    fi
}

cp_plan='cp ../plan.dxf PLAN.DXF'
full='48.0\r\n0.0,0.0\r\n@D'
nulls='(null)\r\n(null),(null)\r\n@D'

# --- command line ---------------------------------------------------------
run_case 'no arguments: usage' '' 1 "$usage" = --
run_case 'three arguments: usage' "$cp_plan" 1 "$usage" = -- PLAN.DXF x y
run_case 'direct form' "$cp_plan" 0 '' "$full" -- PLAN.DXF
run_case 'direct form adds no extension' 'cp ../plan.dxf PLAN' 0 '' "$full" -- PLAN
run_case 'direct form: no extension, no such file' "$cp_plan" 1 '' = -- PLAN
run_case 'one argument naming a list file searches it' "$cp_plan; crlf PLAN >list.txt" \
    0 '' "$nulls" -- list.txt
run_case 'argument of 79 characters' "cp ../plan.dxf $(filler 79)" 0 '' "$full" -- "$(filler 79)"
run_case 'argument of 80 characters: refused, not cut' \
    "cp ../plan.dxf $(filler 79); cp ../plan.dxf $(filler 80)" 1 '' = -- "$(filler 80)"
run_case 'argument of 10,000 characters' '' 1 '' = -- "$(filler 10000)"

# --- list-file form -------------------------------------------------------
run_case 'list form, CR LF line' "$cp_plan; crlf PLAN OTHER >list.txt" 0 '' "$full" -- list.txt x
run_case 'list form, last line without a line end' "$cp_plan; printf PLAN >list.txt" \
    0 '' "$full" -- list.txt x
run_case 'list form, the second argument is never read' "$cp_plan; crlf PLAN >list.txt" \
    0 '' "$full" -- list.txt no-such-file
run_case 'list form, a line ending in .DXF' 'cp ../plan.dxf PLAN.DXF.DXF; lf PLAN.DXF >list.txt' \
    0 '' "$full" -- list.txt x
run_case 'list form, spaces stay part of the name' "cp ../plan.dxf 'PLAN .DXF'; lf 'PLAN ' >list.txt" \
    0 '' "$full" -- list.txt x
run_case 'list form, 71 characters' "cp ../plan.dxf $(filler 71).DXF; crlf $(filler 71) >list.txt" \
    0 '' "$full" -- list.txt x
run_case 'list form, 72 characters' "cp ../plan.dxf $(filler 72).DXF; crlf $(filler 72) >list.txt" \
    1 '' = -- list.txt x
run_case 'list form, empty list file' "$cp_plan; : >list.txt" 1 '' = -- list.txt x
run_case 'list form, Ctrl-Z first' "$cp_plan; printf '\\032PLAN\\r\\n' >list.txt" 1 '' = -- list.txt x
run_case 'list form, a NUL in the line' "cp ../plan.dxf PL; printf 'PL\\000AN\\n' >list.txt" \
    1 '' = -- list.txt x
run_case 'list form, no list file' "$cp_plan" 1 '' = -- list.txt x
run_case 'list form, the list file is a folder' "$cp_plan; mkdir list.txt" 1 '' = -- list.txt x
run_case 'list form, the list names a folder' 'mkdir PLAN.DXF; lf PLAN >list.txt' 1 '' = -- list.txt x
run_case 'list form, the drawing is missing' 'crlf PLAN >list.txt' 1 '' = -- list.txt x
run_case 'list form, a list file naming itself' 'lf LIST >LIST.DXF' 0 '' "$nulls" -- LIST.DXF x
# The writer gives up after 5 s, so that a tool that never opens the pipe
# cannot leave it blocked on CTest's output.
run_case 'list form, from a pipe' \
    "$cp_plan; mkfifo list; timeout 5 sh -c 'exec >list; printf PL; sleep 0.2; printf \"AN\\\\n\"' 2>/dev/null &" \
    0 '' "$full" posix -- list x

# --- drawing --------------------------------------------------------------
run_case 'missing drawing leaves an old result file' '' 1 '' = -- PLAN.DXF
run_case 'a folder as the drawing' 'mkdir PLAN.DXF' 1 '' = -- PLAN.DXF
run_case 'read error: status 3, result file empty' "printf '$old' >drumodxf.tmp" 3 '' '' posix -- /proc/self/mem
run_case 'a device with no data' '' 0 '' "$nulls" posix -- /dev/null
run_case 'a device of NUL bytes: one read, then the end' '' 0 '' "$nulls" posix -- /dev/zero
run_case 'LibreCAD: an X of 120 is not the code of Y' '' 0 '' '1\r\n120,40\r\n@D' -- ../librecad.dxf
run_case 'no $DIMSCALE, no $INSBASE' "lf 0 SECTION 2 HEADER 9 '\$ACADVER' 1 AC1009 >d.dxf" \
    0 '' "$nulls" -- d.dxf
run_case 'lower case names are other names' "lf 9 '\$dimscale' 40 2 9 '\$insbase' 10 1 20 2 >d.dxf" \
    0 '' "$nulls" -- d.dxf
run_case 'spaces and an empty value are written as they stand' \
    "lf 9 '\$DIMSCALE' 40 ' 2.5 ' 9 '\$INSBASE' 10 '' 20 -7 >d.dxf" 0 '' ' 2.5 \r\n,-7\r\n@D' -- d.dxf
run_case 'a Ctrl-Z ends the text' "{ lf 9 '\$DIMSCALE' 40 3; printf '\\032'; lf 9 '\$INSBASE' 10 1 20 2; } >d.dxf" \
    0 '' '3\r\n(null),(null)\r\n@D' -- d.dxf
run_case 'a NUL ends the text' "{ lf 9 '\$DIMSCALE' 40 3; printf '\\000'; lf 9 '\$INSBASE' 10 1 20 2; } >d.dxf" \
    0 '' '3\r\n(null),(null)\r\n@D' -- d.dxf

# --- status 4, and what it leaves -----------------------------------------
run_case 'status 4 in the $DIMSCALE lookup' "printf '$old' >drumodxf.tmp; lf 9 '\$DIMSCALE' 70 1 9 X >d.dxf" \
    4 '' '' -- d.dxf
run_case 'status 4 in the X lookup' "lf 9 '\$DIMSCALE' 40 2 9 '\$INSBASE' 20 1 9 X >d.dxf" \
    4 '' '2\r\n' -- d.dxf
run_case 'status 4 in the Y lookup' "lf 9 '\$DIMSCALE' 40 2 9 '\$INSBASE' 10 5 30 0 0 ENDSEC >d.dxf" \
    4 '' '2\r\n5,' -- d.dxf
run_case 'status 4 for a value of 80 characters' "lf 9 '\$DIMSCALE' 40 $(filler 80) >d.dxf" \
    4 '' '' -- d.dxf
run_case 'CR line ends only: status 4' "printf '  9\\r\$DIMSCALE\\r 40\\r1.0\\r' >d.dxf" 4 '' '' -- d.dxf

# --- the 10,000-byte window -----------------------------------------------
run_case 'window: a full read loses its last character' '' 4 '' '' -- ../lf-at-9999.dxf
run_case 'window: a value ending at byte 9,998 is whole' '' 0 '' '1.0\r\n(null),(null)\r\n@D' \
    -- ../lf-at-9998.dxf
run_case 'window: a CR LF pair split by its end' '' 0 '' '1.0\r\n(null),(null)\r\n@D' -- ../cr-at-9999.dxf
run_case 'window: a variable past it is absent' '' 0 '' "$nulls" -- ../beyond.dxf

# --- result file ----------------------------------------------------------
run_case 'an existing result file is emptied first' \
    "$cp_plan; printf '%s' '$(filler 300)' >drumodxf.tmp" 0 '' "$full" -- PLAN.DXF
run_case 'a read-only result file is left as it was' \
    "$cp_plan; printf '$old' >drumodxf.tmp; chmod a-w drumodxf.tmp" 2 '' "$old" -- PLAN.DXF
run_case 'a folder as the result file' "$cp_plan; mkdir drumodxf.tmp" 2 '' - -- PLAN.DXF
run_case 'a full disk is a failed run' "$cp_plan; ln -s /dev/full drumodxf.tmp" 2 '' - posix -- PLAN.DXF
run_case 'a result file that is a link writes the file it names' \
    "$cp_plan; printf '$old' >target; ln -s target drumodxf.tmp" 0 '' "$full" posix -- PLAN.DXF
run_case 'a long working directory is written whole' \
    "mkdir -p $(filler 100)/$(filler 100); workdir=$(filler 100)/$(filler 100); cp ../plan.dxf \$workdir/PLAN.DXF" \
    0 '' "$full" -- PLAN.DXF
run_case 'a working directory too long to be had: status 3' \
    "for i in \$(seq 44); do mkdir $(filler 230) && cd $(filler 230) || exit 2; done; cp $scratch/plan.dxf PLAN.DXF" \
    3 '' '48.0\r\n0.0,0.0\r\n' posix -- PLAN.DXF
run_case 'a removed working directory cannot hold the result file' \
    'mkdir gone; cd gone; rmdir ../gone' 2 '' - posix -- "$scratch/plan.dxf"

# --- Windows only ---------------------------------------------------------
run_case 'the root of a drive is a drive letter, a colon and a slash' \
    "$cp_plan; ln -sfn \"\$PWD\" \"\$drive_q\"" 0 '' '48.0\r\n0.0,0.0\r\nQ:/' windows -- PLAN.DXF
run_case 'the NUL device as the drawing' '' 0 '' "$nulls" windows -- NUL

echo "end_to_end: $passed passed, $failed failed, $skipped skipped"
[ "$failed" = 0 ]
