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
# A case marked limit puts a file-size limit before the runner; it needs
# POSIX, and DMQEL_SKIP_LIMIT=1 skips it under a runner such as valgrind,
# which writes files of its own and would meet the limit first.
# A case marked windows runs only under Wine (DMQEL_WINDOWS_PATH set); one
# marked slash only under Wine and on DOS, one marked dos only on DOS. A
# case marked preload puts the
# shim DMQEL_CLOSE_FAILS names (tests/close_fails.cpp) before the tool with
# LD_PRELOAD; without it, or with a runner, it is skipped. A case marked
# deep needs POSIX and a getcwd that takes a path of 9,998 characters:
# DMQEL_SKIP_DEEP=1 skips it under qemu-user, whose getcwd does not.
#
# With DMQEL_DOS=1 the tool is DM-QEL.COM and runs in DOSBox: every case's
# folder is made first, then one DOSBox start runs them all (runs.sh), then
# every case is checked. Cases marked posix, windows or limit do not exist
# there, nor those marked names (names longer than DOS's 8.3, with a space, or
# beyond ASCII; arguments past its 127-character command line) or mounted
# (a read-only attribute, which DOSBox's mounted folders do not show: a FAT
# image tests it).
set -u

tool=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd -P)
scratch=$(mktemp -d)
# Under Wine, drive Q: is mapped onto a case's folder to run in a drive's root.
drive_q=${WINEPREFIX:-$HOME/.wine}/dosdevices/q:
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"; [ -z "${DMQEL_WINDOWS_PATH:-}" ] || rm -f "$drive_q"' EXIT
passed=0 failed=0 skipped=0 case_number=0

# shellcheck source=runs.sh
source "$here/runs.sh"
runs_begin "$tool" "$scratch"
dos=${DMQEL_DOS:-}
dos_cases=()

# Joins its arguments as DXF lines with CR LF (crlf) or LF (lf) line ends.
crlf() { printf '%s\r\n' "$@"; }
lf() { printf '%s\n' "$@"; }
# N filler characters.
filler() { local text; printf -v text '%*s' "$1" ''; printf '%s' "${text// /x}"; }
# Makes and enters folders below the current one that add exactly LEFT
# characters to its path: a separator and a name of at most LONGEST
# characters each.
deepen() {
    local left=$1 longest=$2 name
    while [ "$left" -gt 0 ]; do
        # The last name takes what is left; one before it leaves two.
        name=$longest
        [ "$left" -le $((longest + 1)) ] && name=$((left - 1))
        [ "$left" = $((longest + 2)) ] && name=$((longest - 1))
        mkdir "$(filler "$name")" && cd "$(filler "$name")" || exit 2
        left=$((left - name - 1))
    done
}
# Until the working directory's absolute path is exactly N characters long.
deep_folder() { deepen $(($1 - $(pwd -P | wc -c) + 1)) 200; }
# Until it is N characters long in DOS form below C:\, in 8.3 names.
dos_deep_folder() {
    local below=${PWD#"$scratch"/}
    deepen $(($1 - ${#below})) 8
}

# Makes a folder named by printf's %b form of NAME, with the CR LF drawing
# as PLAN.DXF in it, for the tool to run in.
folder_with_plan() {
    workdir=$(printf '%b' "$1"; printf x)
    workdir=${workdir%x}
    mkdir "$workdir" && cp "$scratch/plan.dxf" "$workdir/PLAN.DXF"
}

version="dm-qel $(sed -n 's/^project(dm_qel VERSION \([0-9.]*\).*/\1/p' "$here/../CMakeLists.txt")"$'\r\n'
usage=$'USAGE:\r\nDM-QEL <file>.DXF\r\n   opens  <file>.DXF  to read base and scale\r\nDM-QEL DRUMOTMP.TXT X\r\n   opens "drumotmp.txt" to read .DXF file name\r\n   then it opens that .DXF file to read base and scale\r\n'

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
{ lf 999 "$(filler $((10000 - 4 - 1 - ${#value_entry} - 1)))"; lf "$value_entry" 0 EOF; } >"$scratch/lf9999.dxf"
{ lf 999 "$(filler $((10000 - 4 - 1 - ${#value_entry} - 2)))"; lf "$value_entry" 0 EOF; } >"$scratch/lf9998.dxf"
# A CR LF drawing whose value line's CR is byte 9,999 and its LF byte 10,000:
# the pair split by the window still ends the line.
crlf_entry=$'  9\r\n$DIMSCALE\r\n 40\r\n1.0'
{ crlf 999 "$(filler $((9999 - 5 - 2 - ${#crlf_entry})))"; crlf "$crlf_entry" 0 EOF; } >"$scratch/cr9999.dxf"
# Binary DXF, R12 (1-byte group codes) and R2000 (2-byte codes): $INSBASE
# 120, 20 and $DIMSCALE 48 as little-endian doubles.
x120='\0\0\0\0\0\0\136\100' x20='\0\0\0\0\0\0\064\100' x48='\0\0\0\0\0\0\110\100'
sentinel='AutoCAD Binary DXF\r\n\032\0'
printf "$sentinel"'\0SECTION\0\002HEADER\0\011$ACADVER\0\001AC1009\0\011$INSBASE\0\012'"$x120"'\024'"$x20"'\011$DIMSCALE\0\050'"$x48"'\0ENDSEC\0\0EOF\0' \
    >"$scratch/r12.dxf"
printf "$sentinel"'\0\0SECTION\0\002\0HEADER\0\011\0$INSBASEX\0\012\0'"$x20"'\011\0$INSBASE\0\012\0'"$x120"'\024\0'"$x20"'\011\0$DIMSCALE\0\050\0'"$x48"'\0\0ENDSEC\0' \
    >"$scratch/r2000.dxf"
# The tags a walk passes over: a name too short to be one and one that
# begins as $DIMSCALE does, an escaped R12 code, a chunk whose bytes are a
# (40, 9.0) tag, a code from 1072 on, a 2-byte and a 4-byte integer.
x9='\0\0\0\0\0\0\042\100'
printf "$sentinel"'\0SECTION\0\002HEADER\0\011$DIM\0\011$DIMSCALEX\0\050'"$x9"'\011$DIMSCALE\0\377\350\003a\0\377\066\001\011\050'"$x9"'\106\0\0\050'"$x48"'\011$INSBASE\0\012'"$x120"'\024'"$x20"'\0ENDSEC\0' \
    >"$scratch/r12-walk.dxf"
printf "$sentinel"'\0\0SECTION\0\011\0$DIM\0\011\0$DIMSCALEX\0\050\0'"$x9"'\011\0$DIMSCALE\0\320\007zz\0\066\001\012\050\0'"$x9"'\057\004\050\0\0\0\106\0\0\0\050\0'"$x48"'\011\0$INSBASE\0\012\0'"$x120"'\024\0'"$x20"'\0\0ENDSEC\0' \
    >"$scratch/r20walk.dxf"
# Names far into the tags, which a walk for names may find by searching
# ahead of it: a first variable, then COUNT 2-byte integers (70: 4 bytes a
# tag in R2000, 3 in R12), then TAIL. In R2000, after $DIMSCALE, 2,480 of
# them and two 1-byte integers (290) put the NUL of a (9, $INSBASE) tag, the
# shortest name, at byte index 9,999, the window's last: found, with its
# value past the window, status 4. 2,481 and one 290 put it one byte
# further on, past the window: absent.
far_names() {  # far_names R12|R2000 FIRST COUNT TAIL
    local tag='\106\0\0\0' head='\0\0SECTION\0\002\0HEADER\0' i
    [ "$1" = R12 ] && tag='\106\0\0' head='\0SECTION\0\002HEADER\0'
    printf "$sentinel$head$2"
    for ((i = 0; i < $3; i++)); do printf "$tag"; done
    printf "$4"
}
insbase12='\011$INSBASE\0\012'"$x120"'\024'"$x20" insbase='\011\0$INSBASE\0\012\0'"$x120"'\024\0'"$x20"
far_names R12 "$insbase12" 800 '\001$DIMSCALE\0\011$DIMSCALE\0\050'"$x48" >"$scratch/far12.dxf"
far_names R2000 "$insbase" 800 '\001\0$DIMSCALE\0\011\0$DIMSCALE\0\050\0'"$x48" >"$scratch/far2000.dxf"
far_names R2000 "$insbase" 800 '\001\0$DIMSCALE\0\011\0$DIMSCAL\0\050\0'"$x48" >"$scratch/fardecoy.dxf"
dimscale='\011\0$DIMSCALE\0\050\0'"$x48" bools='\042\001\0\042\001\0'
far_names R2000 "$dimscale" 2480 "$bools"'\011\0$INSBASE\0\012\0'"$x120" >"$scratch/farlast.dxf"
far_names R2000 "$dimscale" 2481 '\042\001\0\011\0$INSBASE\0\012\0'"$x120" >"$scratch/farpast.dxf"
# A name whose last letter is byte index 9,999, which the NUL takes, is cut:
# absent. One byte earlier it is whole, on the text's last line: status 4.
{ lf 0 SECTION 999 "$(filler 9972)"; lf '  9' '$DIMSCALE' ' 40' 1.0 0 EOF; } >"$scratch/name9999.dxf"
{ lf 0 SECTION 999 "$(filler 9971)"; lf '  9' '$DIMSCALE' ' 40' 1.0 0 EOF; } >"$scratch/name9998.dxf"
# A variable that starts past the window counts as absent.
{ lf 0 SECTION 999 "$(filler 10000)"; lf 9 '$DIMSCALE' 40 2.0; } >"$scratch/beyond.dxf"

# run_case NAME SETUP STATUS STDOUT RESULT [MARK] -- ARGS...
#   SETUP   shell code run in the case's folder first; it may change to
#           another folder, or set `workdir` to one, for the tool to run in;
#           it may set `check` to shell code that must hold after the run,
#           and `limit` to a command put before the runner (prlimit).
#   STDOUT  expected standard output, exactly.
#   RESULT  expected bytes of drumodxf.tmp, in printf %b form; @D stands for
#           the working-directory line. A lone - stands for "no regular file
#           of that name" (none, a folder, a device); a lone = puts an old
#           result file in place before SETUP and expects it unchanged.
#   MARK    posix, windows, limit, names or mounted (above).
run_case() {
    local name=$1 setup=$2 want_status=$3 want_stdout=$4 want_result=$5
    shift 5
    local only=
    if [ "$1" != -- ]; then only=$1; shift; fi
    shift  # --
    case_number=$((case_number + 1))
    if [ "$only" = deep ]; then
        if [ "${DMQEL_SKIP_DEEP:-}" = 1 ]; then
            echo "SKIP $name: qemu-user's getcwd takes no path of 9,998 characters"
            skipped=$((skipped + 1))
            return
        fi
        only=posix
    fi
    if [ "$only" = slash ] && [ -z "$dos" ] && [ -z "${DMQEL_WINDOWS_PATH:-}" ]; then
        echo "SKIP $name: DOS and Windows only (/? can name no file there)"
        skipped=$((skipped + 1))
        return
    fi
    if [ "$only" = dos ] && [ -z "$dos" ]; then
        echo "SKIP $name: DOS only"
        skipped=$((skipped + 1))
        return
    fi
    if [ -n "$dos" ] && [ -n "$only" ] && [ "$only" != slash ] && [ "$only" != dos ]; then
        echo "SKIP $name: not on DOS ($only)"
        skipped=$((skipped + 1))
        return
    fi
    if [ "$only" = posix ] && [ "${DMQEL_SKIP_POSIX:-}" = 1 ]; then
        echo "SKIP $name: needs what only POSIX gives (a FIFO, /proc, /dev, symbolic links, paths of over 260 characters)"
        skipped=$((skipped + 1))
        return
    fi
    if [ "$only" = limit ] && [ "${DMQEL_SKIP_POSIX:-}${DMQEL_SKIP_LIMIT:-}" != '' ]; then
        echo "SKIP $name: a file-size limit needs POSIX, and a runner that writes no files of its own"
        skipped=$((skipped + 1))
        return
    fi
    if [ "$only" = preload ] && { [ -z "${DMQEL_CLOSE_FAILS:-}" ] || [ -n "${DMQEL_RUNNER:-}" ]; }; then
        echo "SKIP $name: needs the LD_PRELOAD shim of a Linux build (DMQEL_CLOSE_FAILS), and no runner"
        skipped=$((skipped + 1))
        return
    fi
    if [ "$only" = windows ] && [ -z "${DMQEL_WINDOWS_PATH:-}" ]; then
        echo "SKIP $name: Windows only (drive letters, Windows names), run under Wine"
        skipped=$((skipped + 1))
        return
    fi
    local dir=$scratch/c$case_number
    mkdir "$dir" && cd "$dir" || exit 2
    workdir='' check='' limit=()
    if [ "$want_result" = = ]; then
        printf '%s' "$old" >drumodxf.tmp
        want_result=$old
    fi
    eval "$setup"
    [ -z "$workdir" ] || cd "$workdir" || exit 2

    run_prefix=("${limit[@]}")
    run_in "$@"
    if [ -n "$dos" ]; then
        # Checked after every case has run, in one emulator start.
        dos_cases+=("$PWD" "$name" "$want_status" "$want_stdout" "$want_result" "$check")
    else
        verify "$name" "$want_status" "$want_stdout" "$want_result" "$check" \
            "$(run_status "$run_number")" "$(run_stdout "$run_number")" "$(run_stderr "$run_number")"
    fi
    cd "$scratch" || exit 2
}

# verify NAME STATUS STDOUT RESULT CHECK GOT-STATUS GOT-STDOUT GOT-STDERR:
# checks a case's run in its folder, the current one.
verify() {
    local name=$1 want_status=$2 want_stdout=$3 want_result=$4 check=$5 status=$6
    local got_stdout=$7 got_stderr=$8 problems='' result
    result=$(result_file)
    [ "$status" = "$want_status" ] || problems+=" status $status, not $want_status;"
    printf '%s' "$want_stdout" >"$scratch/want-stdout"
    cmp -s "$got_stdout" "$scratch/want-stdout" || problems+=" standard output differs;"
    [ -s "$got_stderr" ] && problems+=" standard error: $(head -c 200 "$got_stderr");"
    if [ "$want_result" = - ]; then
        [ -f "$result" ] && problems+=" drumodxf.tmp exists;"
    else
        local want
        want=$(printf '%b' "$want_result"; printf x)
        want=${want%x}
        want=${want//@D/$(directory_line)}
        printf '%s' "$want" >"$scratch/want-result"
        if ! cmp -s "$result" "$scratch/want-result"; then
            problems+=" drumodxf.tmp is $(od -An -c "$result" 2>&1 | head -c 300 | tr -s ' \n' ' '),"
            problems+=" not $(od -An -c "$scratch/want-result" | head -c 300 | tr -s ' \n' ' ');"
        fi
    fi
    if [ -n "$check" ] && ! eval "$check"; then problems+=" afterwards, not true: $check;"; fi
    if [ -z "$problems" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL $name:$problems"
    fi
}

cp_plan='cp ../plan.dxf PLAN.DXF'
plan_bytes=$(cat "$scratch/plan.dxf"; printf x)
plan_bytes=${plan_bytes%x}
full='48.0\r\n0.0,0.0\r\n@D'
nulls='(null)\r\n(null),(null)\r\n@D'

# --- command line ---------------------------------------------------------
run_case 'no arguments: usage' '' 1 "$usage" = --
run_case '--version: the version line' '' 0 "$version" = -- --version
run_case '--help: the usage text' '' 0 "$usage" = -- --help
run_case '/? on DOS and Windows: the usage text and the version line' '' 0 "$usage$version" = slash -- '/?'
run_case '/? on POSIX names a file' '' 1 '' = posix -- '/?'
run_case './--version names a drawing' "cp ../plan.dxf ./--version" 0 '' "$full" names -- ./--version
run_case '--version with a second argument is the list form' "$cp_plan; crlf PLAN >--version" \
    0 '' "$full" names -- --version x
run_case 'three arguments: usage' "$cp_plan" 1 "$usage" = -- PLAN.DXF x y
run_case 'a tab before the drawing separates it, as a space does' "$cp_plan" 0 '' "$full" dos -- $'\tPLAN.DXF'
run_case '--helpx names a drawing' '' 1 '' = -- --helpx
run_case 'direct form' "$cp_plan" 0 '' "$full" -- PLAN.DXF
run_case 'direct form adds no extension' 'cp ../plan.dxf PLAN' 0 '' "$full" -- PLAN
run_case 'direct form: no extension, no such file' "$cp_plan" 1 '' = -- PLAN
run_case 'one argument naming a list file: no drawing' "$cp_plan; crlf PLAN >list.txt" \
    1 '' = -- list.txt
run_case 'one argument naming a list file of a number: no drawing' \
    "cp ../plan.dxf 4711.DXF; crlf 4711 >list.txt" 1 '' = -- list.txt
run_case 'argument of 79 characters' "cp ../plan.dxf $(filler 79)" 0 '' "$full" names -- "$(filler 79)"
run_case 'a path of 150 characters' \
    "mkdir -p $(filler 70)/$(filler 70); cp ../plan.dxf $(filler 70)/$(filler 70)/PLAN.DXF" \
    0 '' "$full" names -- "$(filler 70)/$(filler 70)/PLAN.DXF"
# The longest name Linux opens: 4,095 bytes and the NUL, folders included.
long_folders=$(for _ in $(seq 15); do printf '%s/' "$(filler 255)"; done)
run_case 'a name of 4,095 bytes' "mkdir -p $long_folders; cp ../plan.dxf $long_folders$(filler 255)" \
    0 '' "$full" posix -- "$long_folders$(filler 255)"
run_case 'a name of 4,096 bytes: refused, not cut' \
    "mkdir -p $long_folders; cp ../plan.dxf $long_folders$(filler 254)" \
    1 '' = posix -- "./$long_folders$(filler 254)"
run_case 'argument of 10,000 characters' '' 1 '' = names -- "$(filler 10000)"
# DOS's names are 79 characters at most: through 8.3 folders and . steps.
dots=$(printf './%.0s' $(seq 28))
run_case 'DOS: a name of 79 characters' "mkdir -p AAAAAAAA/AAAAAAAA; cp ../plan.dxf AAAAAAAA/AAAAAAAA/P.DXF" \
    0 '' "$full" dos -- "AAAAAAAA/AAAAAAAA/${dots}P.DXF"
run_case 'DOS: a name of 80 characters is refused' "mkdir -p AAAAAAAA/AAAAAAAA; cp ../plan.dxf AAAAAAAA/AAAAAAAA/PL.DXF" \
    1 '' = dos -- "AAAAAAAA/AAAAAAAA/${dots}PL.DXF"

# --- list-file form -------------------------------------------------------
run_case 'list form, CR LF line' "$cp_plan; crlf PLAN OTHER >list.txt" 0 '' "$full" -- list.txt x
run_case 'list form, last line without a line end' "$cp_plan; printf PLAN >list.txt" \
    0 '' "$full" -- list.txt x
run_case 'list form, the second argument is never read' "$cp_plan; crlf PLAN >list.txt" \
    0 '' "$full" -- list.txt no-such-file
run_case 'list form, a line ending in .DXF' 'cp ../plan.dxf PLAN.DXF.DXF; lf PLAN.DXF >list.txt' \
    0 '' "$full" names -- list.txt x
run_case 'list form, spaces stay part of the name' "cp ../plan.dxf 'PLAN .DXF'; lf 'PLAN ' >list.txt" \
    0 '' "$full" names -- list.txt x
run_case 'list form, 71 characters' "cp ../plan.dxf $(filler 71).DXF; crlf $(filler 71) >list.txt" \
    0 '' "$full" names -- list.txt x
run_case 'list form, 72 characters' "cp ../plan.dxf $(filler 72).DXF; crlf $(filler 72) >list.txt" \
    0 '' "$full" names -- list.txt x
run_case 'list form, a line of 127 characters naming a drawing in folders' \
    "mkdir -p $(filler 60)/$(filler 61); cp ../plan.dxf $(filler 60)/$(filler 61)/PLAN.DXF; crlf $(filler 60)/$(filler 61)/PLAN >list.txt" \
    0 '' "$full" names -- list.txt x
run_case 'list form, a line longer than a name can be' "crlf $(filler 4092) >list.txt" 1 '' = -- list.txt x
run_case 'list form, plan finds plan.dxf' "cp ../plan.dxf plan.dxf; crlf plan >list.txt" \
    0 '' "$full" posix -- list.txt x
run_case 'list form, plan.DXF wins over plan.dxf' \
    "cp ../plan.dxf plan.DXF; cp ../librecad.dxf plan.dxf; crlf plan >list.txt" \
    0 '' "$full" posix -- list.txt x
run_case 'list form, a folder plan.DXF is not passed over' \
    "mkdir plan.DXF; cp ../plan.dxf plan.dxf; crlf plan >list.txt" 1 '' = posix -- list.txt x
# A batch file's ECHO %1 > DRUMOTMP.TXT leaves a space before the line end.
run_case 'list form, a trailing space as ECHO leaves it' "$cp_plan; printf 'PLAN \\r\\n' >list.txt" \
    0 '' "$full" -- list.txt x
run_case 'list form, trailing spaces and tabs' "$cp_plan; printf 'PLAN \\t \\r\\n' >list.txt" \
    0 '' "$full" -- list.txt x
run_case 'list form, the name as written comes first' \
    "cp ../plan.dxf 'PLAN .DXF'; cp ../librecad.dxf PLAN.DXF; printf 'PLAN \\r\\n' >list.txt" \
    0 '' "$full" names -- list.txt x
run_case 'list form, with its blanks plan .dxf comes before plan.DXF' \
    "cp ../plan.dxf 'plan .dxf'; cp ../librecad.dxf plan.DXF; printf 'plan \\n' >list.txt" \
    0 '' "$full" posix -- list.txt x
run_case 'list form, a line of blanks opens .DXF' "cp ../plan.dxf .DXF; printf '  \\r\\n' >list.txt" \
    0 '' "$full" names -- list.txt x
# The line with its blanks is longer than a name may be (255 bytes on
# Linux): no such file, so the stem without them is tried.
run_case 'list form, 248 trailing blanks' "$cp_plan; { printf PLAN; printf '%248s\\r\\n' ''; } >list.txt" \
    0 '' "$full" names -- list.txt x
run_case 'list form, 248 trailing blanks on DOS: more than a DOS name holds' \
    "$cp_plan; { printf PLAN; printf '%248s\\r\\n' ''; } >list.txt" 1 '' = dos -- list.txt x
run_case 'list form, a trailing space and no drawing' "printf 'PLAN \\r\\n' >list.txt" \
    1 '' = -- list.txt x
run_case 'list form, a UTF-8 byte order mark' "$cp_plan; printf '\\357\\273\\277PLAN\\r\\n' >list.txt" \
    0 '' "$full" -- list.txt x
run_case 'list form, UTF-16 LE as PowerShell writes it' \
    "$cp_plan; printf '\\377\\376P\\0L\\0A\\0N\\0\\r\\0\\n\\0' >list.txt" 0 '' "$full" -- list.txt x
run_case 'list form, UTF-16 LE that is not valid' \
    "$cp_plan; printf '\\377\\376P\\0\\0\\330L\\0\\n\\0' >list.txt" 1 '' = -- list.txt x
run_case 'list form, empty list file' "$cp_plan; : >list.txt" 1 '' = -- list.txt x
run_case 'list form, Ctrl-Z first' "$cp_plan; printf '\\032PLAN\\r\\n' >list.txt" 1 '' = -- list.txt x
run_case 'list form, a NUL in the line' "cp ../plan.dxf PL; printf 'PL\\000AN\\n' >list.txt" \
    1 '' = -- list.txt x
run_case 'list form, no list file' "$cp_plan" 1 '' = -- list.txt x
run_case 'list form, the list file is a folder' "$cp_plan; mkdir list.txt" 1 '' = -- list.txt x
run_case 'list form, the list names a folder' 'mkdir PLAN.DXF; lf PLAN >list.txt' 1 '' = -- list.txt x
run_case 'list form, the drawing is missing' 'crlf PLAN >list.txt' 1 '' = -- list.txt x
run_case 'list form, a list file naming itself: no drawing' 'lf LIST >LIST.DXF' 1 '' = -- LIST.DXF x
# Each writer gives up after 5 s, so that a tool that never opens the pipe
# cannot leave it blocked on CTest's output.
# The writer keeps the pipe open for 2 s after the first line: a run that
# read past it would wait for the writer.
run_case 'list form, from a pipe that stays open after the first line' \
    "$cp_plan; mkfifo list; timeout 5 sh -c \"printf 'PLAN\\r\\nMORE' >list\" 2>/dev/null & sleep 0.1; (exec 3>list; sleep 2) & writer=\$!; check='kill -0 \$writer 2>/dev/null'" \
    0 '' "$full" posix -- list x
run_case 'list form, from a pipe' \
    "$cp_plan; mkfifo list; timeout 5 sh -c 'exec >list; printf PL; sleep 0.2; printf \"AN\\\\n\"' 2>/dev/null &" \
    0 '' "$full" posix -- list x

# --- drawing --------------------------------------------------------------
run_case 'missing drawing leaves an old result file' '' 1 '' = -- PLAN.DXF
run_case 'a folder as the drawing' 'mkdir PLAN.DXF' 1 '' = -- PLAN.DXF
run_case 'read error: status 3, result file empty' "printf '$old' >drumodxf.tmp" 3 '' '' posix -- /proc/self/mem
run_case 'a device with no data: no drawing' '' 1 '' = posix -- /dev/null
run_case 'a device of NUL bytes: no drawing' '' 1 '' = posix -- /dev/zero
run_case 'a UTF-8 mark, then a header variable first' \
    "printf '\\357\\273\\277  9\\r\\n\$INSBASE\\r\\n 10\\r\\n1.0\\r\\n 20\\r\\n2.0\\r\\n  9\\r\\n\$DIMSCALE\\r\\n 40\\r\\n3\\r\\n  0\\r\\nENDSEC\\r\\n' >B.DXF" \
    0 '' '3\r\n1.0,2.0\r\n@D' -- B.DXF
run_case 'LibreCAD: an X of 120 is not the code of Y' '' 0 '' '1\r\n120,40\r\n@D' -- ../librecad.dxf
run_case 'no $DIMSCALE, no $INSBASE' "lf 0 SECTION 2 HEADER 9 '\$ACADVER' 1 AC1009 >d.dxf" \
    0 '' "$nulls" -- d.dxf
run_case 'lower case names are other names' "lf 9 '\$dimscale' 40 2 9 '\$insbase' 10 1 20 2 >d.dxf" \
    0 '' "$nulls" -- d.dxf
run_case 'spaces and an empty value are written as they stand' \
    "lf 9 '\$DIMSCALE' 40 ' 2.5 ' 9 '\$INSBASE' 10 '' 20 -7 >d.dxf" 0 '' ' 2.5 \r\n,-7\r\n@D' -- d.dxf
run_case 'a Ctrl-Z ends the text' "{ lf 9 '\$DIMSCALE' 40 3; printf '\\032\\n'; lf 9 '\$INSBASE' 10 1 20 2; } >d.dxf" \
    0 '' '3\r\n(null),(null)\r\n@D' -- d.dxf
run_case 'a NUL ends the text' "{ lf 9 '\$DIMSCALE' 40 3; printf '\\000\\n'; lf 9 '\$INSBASE' 10 1 20 2; } >d.dxf" \
    0 '' '3\r\n(null),(null)\r\n@D' -- d.dxf
# The end byte has a line of its own: the name's line before it is then a
# code line 9 all the same, and only the text's end hides the name.
# Where the text's end is not yet known: more than 128 bytes past the
# first pair and the first name. The end byte at each place in a double
# word, and bytes that share a search's bits with a '$', a Ctrl-Z or a NUL
# ('Z', 'd', '@' and bytes from 80h on) before the names.
stretch=$(printf '%0200d' 0)
end_bytes=('a Ctrl-Z:\032' 'a NUL:\000')
for end_byte in "${end_bytes[@]}"; do
    for pad in '' x xx xxx; do
        run_case "${end_byte%%:*} ends the text, ${#pad} bytes further on" \
            "{ lf 9 '\$DIMSCALE' 40 3 999 $stretch$pad; printf '${end_byte#*:}\\n'; lf 9 '\$INSBASE' 10 1 20 2; } >d.dxf" \
            0 '' '3\r\n(null),(null)\r\n@D' -- d.dxf
    done
done
run_case 'bytes that look like a $, a Ctrl-Z or a NUL to a search' \
    "{ lf 9 '\$DIMSCALE' 40 3 999 $stretch 999 'Zd@ dZ@Z' 999; printf '\\244\\232\\200\\344\\332\\300\\n'; lf 9 '\$INSBASE' 10 1 20 2; } >d.dxf" \
    0 '' '3\r\n1,2\r\n@D' -- d.dxf
# A name after more than 512 bytes without a '$', and an end byte there,
# which is looked for back from the name.
gap=$(printf '%0500d' 0)
run_case 'a name after a long stretch without a $' \
    "lf 9 '\$DIMSCALE' 40 3 999 $gap$gap$gap 9 '\$INSBASE' 10 1 20 2 >d.dxf" 0 '' '3\r\n1,2\r\n@D' -- d.dxf
for end_byte in "${end_bytes[@]}"; do
    run_case "${end_byte%%:*} in a long stretch without a \$" \
        "{ lf 9 '\$DIMSCALE' 40 3 999 $gap$gap; printf '${end_byte#*:}\\n'; lf $gap 9 '\$INSBASE' 10 1 20 2; } >d.dxf" \
        0 '' '3\r\n(null),(null)\r\n@D' -- d.dxf
done

run_case 'a drawing from a FIFO in two pieces' \
    "mkfifo d.dxf; timeout 5 sh -c 'exec >d.dxf; head -c 60 ../plan.dxf; sleep 0.3; tail -c +61 ../plan.dxf' 2>/dev/null &" \
    0 '' "$full" posix -- d.dxf
run_case 'a comment that mentions $DIMSCALE before the header' \
    "{ lf 999 'sets \$DIMSCALE' 0 SECTION 2 HEADER 9 '\$DIMSCALE' 40 2.5; } >d.dxf" \
    0 '' '2.5\r\n(null),(null)\r\n@D' -- d.dxf
run_case '$INSBASEX before $INSBASE is another variable' \
    "lf 0 SECTION 9 '\$INSBASEX' 10 9 20 9 9 '\$INSBASE' 10 1 20 2 >d.dxf" \
    0 '' '(null)\r\n1,2\r\n@D' -- d.dxf
run_case 'binary R12' '' 0 '' '48.0\r\n120.0,20.0\r\n@D' -- ../r12.dxf
run_case 'binary R2000, $INSBASEX first' '' 0 '' '48.0\r\n120.0,20.0\r\n@D' -- ../r2000.dxf
run_case 'binary R12, tags to pass over' '' 0 '' '48.0\r\n120.0,20.0\r\n@D' -- ../r12-walk.dxf
run_case 'binary R2000, tags to pass over' '' 0 '' '48.0\r\n120.0,20.0\r\n@D' -- ../r20walk.dxf
run_case 'binary R12, a name far into the tags' '' 0 '' '48.0\r\n120.0,20.0\r\n@D' -- ../far12.dxf
run_case 'binary R2000, a name far into the tags' '' 0 '' '48.0\r\n120.0,20.0\r\n@D' -- ../far2000.dxf
run_case 'binary, a name'"'"'s bytes far into the tags, in no name tag' '' \
    0 '' '(null)\r\n120.0,20.0\r\n@D' -- ../fardecoy.dxf
run_case 'binary, a name tag that ends with the window' '' 4 '' '48.0\r\n' -- ../farlast.dxf
run_case 'binary, a name tag that ends one byte past the window' '' \
    0 '' '48.0\r\n(null),(null)\r\n@D' -- ../farpast.dxf
run_case 'binary, the sentinel alone: no drawing' "printf '$sentinel' >d.dxf" 1 '' = -- d.dxf
run_case 'binary, the sentinel and 100 random bytes: no drawing' \
    "{ printf '$sentinel'; printf '\\007\\023\\214'; head -c 97 /dev/urandom; } >d.dxf" 1 '' = -- d.dxf

# --- files that are no drawing: status 1, an old result file untouched ---
run_case 'an empty file' ': >d.dxf' 1 '' = -- d.dxf
run_case 'a letter' "lf 'Dear Sir,' 'the plans follow.' >d.dxf" 1 '' = -- d.dxf
run_case 'a drawing that starts with a comment' "{ lf 999 'made by hand'; cat ../plan.dxf; } >d.dxf" \
    0 '' "$full" -- d.dxf
run_case 'a header variable first' "lf 9 '\$DIMSCALE' 40 2.5 >d.dxf" 0 '' '2.5\r\n(null),(null)\r\n@D' -- d.dxf
run_case 'a comment, then no section: no drawing' "lf 999 'made by hand' 0 EOF >d.dxf" 1 '' = -- d.dxf
run_case 'a file cut inside its first pair: no drawing' "printf '  0\\r\\nSECT' >d.dxf" 1 '' = -- d.dxf
run_case 'program bytes' "head -c 4000 '$tool' >d.dxf" 1 '' = -- d.dxf

# --- status 4, and what it leaves -----------------------------------------
run_case 'status 4 in the $DIMSCALE lookup' "printf '$old' >drumodxf.tmp; lf 9 '\$DIMSCALE' 70 1 9 X >d.dxf" \
    4 '' '' -- d.dxf
run_case 'status 4 in the X lookup' "lf 9 '\$DIMSCALE' 40 2 9 '\$INSBASE' 20 1 9 X >d.dxf" \
    4 '' '2\r\n' -- d.dxf
run_case 'status 4 in the Y lookup' "lf 9 '\$DIMSCALE' 40 2 9 '\$INSBASE' 10 5 30 0 0 ENDSEC >d.dxf" \
    4 '' '2\r\n5,' -- d.dxf
run_case 'status 4 for a value of 80 characters' "lf 9 '\$DIMSCALE' 40 $(filler 80) >d.dxf" \
    4 '' '' -- d.dxf
# Code lines an entry's search passes over by their last bytes: 140 and 70
# end as 40 and 0 do, blanks after a code are trimmed, an empty line is no
# code, a code may stand after a tab or at the line's start, and a 9 after
# a tab ends the entry.
run_case 'entry codes told by their last bytes, LF' \
    "lf 9 '\$DIMSCALE' ' 140' 5 ' 41' 6 70 7 '' 8 \$'40\t' 48.0 9 '\$INSBASE' '' x ' 30' 3 ' 10 ' 1.5 \$'\t20' 2.5 0 ENDSEC >d.dxf" \
    0 '' '48.0\r\n1.5,2.5\r\n@D' -- d.dxf
run_case 'entry codes told by their last bytes, CR LF' \
    "crlf 9 '\$DIMSCALE' ' 140' 5 ' 41' 6 70 7 '' 8 \$'40\t' 48.0 9 '\$INSBASE' '' x ' 30' 3 ' 10 ' 1.5 '20' 2.5 0 ENDSEC >d.dxf" \
    0 '' '48.0\r\n1.5,2.5\r\n@D' -- d.dxf
run_case 'a 9 after a tab ends the entry' "lf 9 '\$DIMSCALE' ' 41' 1 \$'\t9' X ' 40' 2.0 >d.dxf" \
    4 '' '' -- d.dxf
run_case 'CR line ends only: one line, no drawing' "printf '  9\\r\$DIMSCALE\\r 40\\r1.0\\r' >d.dxf" 1 '' = -- d.dxf

# --- the 10,000-byte window -----------------------------------------------
run_case 'window: a full read loses its last character' '' 4 '' '' -- ../lf9999.dxf
run_case 'window: a value ending at byte 9,998 is whole' '' 0 '' '1.0\r\n(null),(null)\r\n@D' \
    -- ../lf9998.dxf
run_case 'window: a CR LF pair split by its end' '' 0 '' '1.0\r\n(null),(null)\r\n@D' -- ../cr9999.dxf
run_case 'window: a variable past it is absent' '' 0 '' "$nulls" -- ../beyond.dxf
run_case 'window: a name whose last letter the NUL takes is absent' '' 0 '' "$nulls" -- ../name9999.dxf
run_case 'window: a name that ends at byte 9,998 is whole, its entry empty' '' 4 '' '' -- ../name9998.dxf

# --- result file ----------------------------------------------------------
run_case 'an existing result file is emptied first' \
    "$cp_plan; printf '%s' '$(filler 300)' >drumodxf.tmp" 0 '' "$full" -- PLAN.DXF
# The umask is the run's alone: the check puts the table's own back.
run_case 'a result file made under umask 222 is written whole' \
    "$cp_plan; check=\"umask \$(umask)\"; umask 222" 0 '' "$full" posix -- PLAN.DXF
run_case 'a result file with only the group write bit is written' \
    "$cp_plan; printf '$old' >drumodxf.tmp; chmod 0464 drumodxf.tmp" 0 '' "$full" posix -- PLAN.DXF
run_case 'a result file that is a link to /dev/null' \
    "$cp_plan; ln -s /dev/null drumodxf.tmp" 0 '' - posix -- PLAN.DXF
# ASan's runtime must come first among the libraries, unless told otherwise.
run_case 'a result file whose close fails: status 2' \
    "$cp_plan; limit=(env ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=\"\$DMQEL_CLOSE_FAILS\")" \
    2 '' "$full" preload -- PLAN.DXF
run_case 'a read-only result file is left as it was' \
    "$cp_plan; printf '$old' >drumodxf.tmp; chmod a-w drumodxf.tmp" 2 '' "$old" mounted -- PLAN.DXF
run_case 'a folder as the result file' "$cp_plan; mkdir drumodxf.tmp" 2 '' - -- PLAN.DXF
run_case 'a full disk is a failed run' "$cp_plan; ln -s /dev/full drumodxf.tmp" 2 '' - posix -- PLAN.DXF
run_case 'a result file that is a link writes the file it names' \
    "$cp_plan; printf '$old' >target; ln -s target drumodxf.tmp" 0 '' "$full" posix -- PLAN.DXF
run_case 'a dangling link as the result file is refused' \
    "$cp_plan; ln -s nowhere drumodxf.tmp; check='[ ! -e nowhere ]'" 2 '' - posix -- PLAN.DXF
run_case 'the drawing linked as drumodxf.tmp is left as it was' \
    "$cp_plan; ln -s PLAN.DXF drumodxf.tmp" 2 '' "$plan_bytes" posix -- PLAN.DXF
run_case 'the drawing hard-linked as drumodxf.tmp is left as it was' \
    "$cp_plan; ln PLAN.DXF drumodxf.tmp" 2 '' "$plan_bytes" posix -- PLAN.DXF
run_case 'the list file named drumodxf.tmp is left as it was' \
    "$cp_plan; crlf PLAN >drumodxf.tmp" 2 '' 'PLAN\r\n' -- drumodxf.tmp x
run_case 'the list file linked as drumodxf.tmp is left as it was' \
    "$cp_plan; crlf PLAN >list.txt; ln -s list.txt drumodxf.tmp" 2 '' 'PLAN\r\n' posix -- list.txt x
run_case 'the drawing named drumodxf.tmp is left as it was' \
    'cp ../plan.dxf drumodxf.tmp' 2 '' "$plan_bytes" -- drumodxf.tmp
run_case 'a result FIFO without a reader: status 2 at once' \
    "$cp_plan; mkfifo drumodxf.tmp" 2 '' - posix -- PLAN.DXF
# The helper holds the FIFO's only reader and a lock on it, so the tool
# opens it and then waits for the lock; when the helper leaves, no reader
# is left for the tool's write.
run_case 'a result FIFO whose reader leaves: status 2, no signal' \
    "$cp_plan; mkfifo drumodxf.tmp; { exec 3<>drumodxf.tmp; flock -x 3; sleep 1; } >/dev/null 2>&1 & sleep 0.3" \
    2 '' - posix -- PLAN.DXF
run_case 'a long working directory is written whole' \
    "mkdir -p $(filler 100)/$(filler 100); workdir=$(filler 100)/$(filler 100); cp ../plan.dxf \$workdir/PLAN.DXF" \
    0 '' "$full" names -- PLAN.DXF
run_case 'DOS: a working directory of 63 characters, the deepest DOS has' \
    "dos_deep_folder 63; cp $scratch/plan.dxf PLAN.DXF" 0 '' "$full" dos -- PLAN.DXF
run_case 'a working directory of 9,998 characters is written whole' \
    "deep_folder 9998; cp $scratch/plan.dxf PLAN.DXF" 0 '' "$full" deep -- PLAN.DXF
run_case 'a working directory of 9,999 characters: status 3' \
    "deep_folder 9999; cp $scratch/plan.dxf PLAN.DXF" 3 '' '48.0\r\n0.0,0.0\r\n' posix -- PLAN.DXF
# The result file's third line must be one line: a folder whose name holds
# an LF, a CR or a Ctrl-Z cannot be written there.
for byte in 'an LF:\n' 'a CR:\r' 'a Ctrl-Z:\032' 'a backslash:\\'; do
    run_case "a working directory with ${byte%%:*} in its name: status 3" \
        "folder_with_plan 'a${byte#*:}b'" 3 '' '48.0\r\n0.0,0.0\r\n' posix -- PLAN.DXF
done
run_case 'a working directory with a space and a tab in its name' "folder_with_plan 'a b\\tc'" \
    0 '' "$full" posix -- PLAN.DXF
run_case 'a working directory with a space in its name' "folder_with_plan 'dm qel'" \
    0 '' "$full" names -- PLAN.DXF
run_case 'a file-size limit: status 2, what fitted stays' "$cp_plan; limit=(prlimit --fsize=10)" \
    2 '' '48.0\r\n0.0,' limit -- PLAN.DXF
run_case 'a removed working directory cannot hold the result file' \
    'mkdir gone; cd gone; rmdir ../gone' 2 '' - posix -- "$scratch/plan.dxf"

# --- names beyond ASCII ------------------------------------------------------
run_case 'a drawing named in Cyrillic' 'cp ../plan.dxf ПЛАН.DXF' 0 '' "$full" names -- ПЛАН.DXF
run_case 'a UTF-16 list naming a Cyrillic drawing' \
    "cp ../plan.dxf ПЛАН.DXF; printf '\\377\\376\\037\\004\\033\\004\\020\\004\\035\\004\\r\\0\\n\\0' >list.txt" \
    0 '' "$full" names -- list.txt x
run_case 'a Cyrillic working directory is written as its bytes' \
    'mkdir ПАПКА; workdir=ПАПКА; cp ../plan.dxf ПАПКА/PLAN.DXF' 0 '' "$full" posix -- PLAN.DXF

# --- Windows only ---------------------------------------------------------
run_case 'a list in the ANSI code page naming PLÄN.DXF' \
    "cp ../plan.dxf PLÄN.DXF; printf 'PL\\304N\\r\\n' >list.txt" 0 '' "$full" windows -- list.txt x
run_case 'a working directory the ANSI code page cannot spell: status 3' \
    'mkdir ПАПКА; workdir=ПАПКА; cp ../plan.dxf ПАПКА/PLAN.DXF' 3 '' '48.0\r\n0.0,0.0\r\n' windows -- PLAN.DXF
run_case 'the root of a drive is a drive letter, a colon and a slash' \
    "$cp_plan; ln -sfn \"\$PWD\" \"\$drive_q\"" 0 '' '48.0\r\n0.0,0.0\r\nQ:/' windows -- PLAN.DXF
# DMQEL_HOLD_OPEN (tests/hold_open.cpp) holds the drawing open for writing
# for 5 s, and says so by making HELD first.
run_case 'a drawing another program holds open for writing is read' \
    "$cp_plan; \${runs_runner[*]} \"\$DMQEL_HOLD_OPEN\" PLAN.DXF HELD >/dev/null 2>&1 & for _ in \$(seq 100); do [ -e HELD ] && break; sleep 0.1; done" \
    0 '' "$full" windows -- PLAN.DXF
run_case 'the NUL device as the drawing: no drawing' '' 1 '' = windows -- NUL
# The same helper holds drumodxf.tmp open for writing, sharing everything:
# a run shares it with no one, so it cannot have it.
run_case 'a result file another program holds open for writing: status 2, left as it was' \
    "$cp_plan; \${runs_runner[*]} \"\$DMQEL_HOLD_OPEN\" drumodxf.tmp HELD >/dev/null 2>&1 & for _ in \$(seq 100); do [ -e HELD ] && break; sleep 0.1; done" \
    2 '' = windows -- PLAN.DXF

if [ -n "$dos" ]; then
    runs_done || exit 1
    for ((run = 1; 6 * (run - 1) < ${#dos_cases[@]}; run++)); do
        at=$((6 * (run - 1)))
        cd "${dos_cases[at]}" || exit 2
        verify "${dos_cases[at + 1]}" "${dos_cases[at + 2]}" "${dos_cases[at + 3]}" \
            "${dos_cases[at + 4]}" "${dos_cases[at + 5]}" "$(run_status "$run")" \
            "$(run_stdout "$run")" "$(run_stderr "$run")"
    done
    cd "$scratch" || exit 2
else
    # The usage text and the version into a pipe whose reader has gone, and
    # the version into a full device: no signal, status 1.
    cd "$scratch" || exit 2
    for arguments in '' --version; do
        # shellcheck disable=SC2086 # no argument at all for ''
        { sleep 0.3; "${runs_runner[@]}" "$tool" $arguments 2>/dev/null; echo $? >pipe-status; } | true
        if [ "$(cat pipe-status)" = 1 ]; then
            passed=$((passed + 1))
        else
            failed=$((failed + 1))
            echo "FAIL ${arguments:-the usage text} into a closed pipe: status $(cat pipe-status), not 1"
        fi
    done
    if [ -z "${DMQEL_SKIP_POSIX:-}" ]; then
        "${runs_runner[@]}" "$tool" --version >/dev/full 2>/dev/null
        status=$?
        if [ "$status" = 1 ]; then
            passed=$((passed + 1))
        else
            failed=$((failed + 1))
            echo "FAIL --version into /dev/full: status $status, not 1"
        fi
    fi
fi

echo "end_to_end: $passed passed, $failed failed, $skipped skipped"
[ "$failed" = 0 ]
