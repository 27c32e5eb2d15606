# shellcheck shell=bash
# Sourced by the shell tests: runs the tool in folders and reads back what
# each run left, its status, standard output and standard error, and the
# result file in its folder. On Linux and under Wine (DMQEL_RUNNER) a run
# happens as it is added. On DOS (DMQEL_DOS set) runs are collected, and
# runs_done runs them all in one emulator start, since each start costs
# seconds: DOSBox (dosbox.sh), or FreeDOS in QEMU or Bochs (freedos.sh) with
# DMQEL_DOS=qemu or bochs.
#
#   runs_begin TOOL ROOT   ROOT holds every run's folder; on DOS it is drive
#                          C:, with the tool as C:\DM-QEL.COM
#   run_in ARGS...         runs the tool in the current folder (below ROOT on
#                          DOS), or on DOS `run_in -d 'A:\RO' ARGS...` in a
#                          folder of another drive; sets run_number. On
#                          FreeDOS, -c COMMAND runs COMMAND ARGS... instead of
#                          the tool, -b COMMAND runs COMMAND just before
#   runs_done              DOS: runs every run collected; elsewhere nothing
#   run_status N           the status of run N, 0 to 255
#   run_stdout N, run_stderr N: the files that hold them
#
# run_prefix, an array, goes before the runner (prlimit).

runs_begin() {
    runs_tool=$1
    runs_root=$2
    runs_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd -P)
    read -r -a runs_runner <<<"${DMQEL_RUNNER:-}"
    run_number=0
    run_prefix=()
    mkdir -p "$runs_root/OUT"
    if [ -n "${DMQEL_DOS:-}" ]; then
        cp "$runs_tool" "$runs_root/DM-QEL.COM"
        export DMQEL_DOS_ROOT=$runs_root
        : >"$runs_root/runs"
    fi
}

run_in() {
    local dos_folder='' command='' before=''
    while :; do
        case ${1:-} in
            -d) dos_folder=$2 ;;
            -c) command=$2 ;;
            -b) before=$2 ;;
            *) break ;;
        esac
        shift 2
    done
    run_number=$((run_number + 1))
    local out=$runs_root/OUT/$run_number
    if [ -n "${DMQEL_DOS:-}" ]; then
        if [ -z "$dos_folder" ]; then
            dos_folder=${PWD#"$runs_root"}
            dos_folder=${dos_folder#/}
            dos_folder=${dos_folder//\//\\}
        fi
        # Paths in DOS form; /? is a switch.
        local argument arguments=()
        for argument in "$@"; do
            [ "$argument" = '/?' ] || argument=${argument//\//\\}
            arguments+=("$argument")
        done
        # Fields apart by 1Fh, which no argument holds: a tab is blank, and
        # read would drop an empty field between two.
        printf '%s\037%s\037%s\037%s\n' "$dos_folder" "${arguments[*]}" "$command" "$before" \
            >>"$runs_root/runs"
        : >"$out.ERR"
        return
    fi
    "${run_prefix[@]}" "${runs_runner[@]}" "$runs_tool" "$@" >"$out.TXT" 2>"$out.ERR" </dev/null
    printf 'S%d' "$?" >"$out.ST"
}

runs_done() {
    case ${DMQEL_DOS:-} in
        '') ;;
        qemu | bochs) bash "$runs_here/freedos.sh" "$runs_root" "$runs_root/runs" ;;
        *) bash "$runs_here/dosbox.sh" "$runs_root" "$runs_root/runs" ;;
    esac
}

run_status() {
    local status
    status=$(cat "$runs_root/OUT/$1.ST" 2>/dev/null) || { printf 'none'; return; }
    printf '%s' "${status#S}"
}
run_stdout() { printf '%s' "$runs_root/OUT/$1.TXT"; }
run_stderr() { printf '%s' "$runs_root/OUT/$1.ERR"; }

# The working-directory line dm-qel should write for the current folder.
# With DMQEL_WINDOWS_PATH (say "winepath -w") the folder is first put in the
# Windows form that the tool sees there; on DOS, in the DOS form below ROOT,
# which the emulator mounts as C: and shows in capitals.
directory_line() {
    local path
    if [ -n "${DMQEL_DOS_ROOT:-}" ]; then
        path=$(pwd -P)
        path=C:${path#"$DMQEL_DOS_ROOT"}
        path=${path^^}
    elif [ -n "${DMQEL_WINDOWS_PATH:-}" ]; then
        path=$($DMQEL_WINDOWS_PATH "$(pwd -P)")
    else
        path=$(pwd -P)
    fi
    path=${path//\\//}
    [ "${path: -1}" = / ] || path=$path/
    printf '%s' "$path"
}

# The result file in the current folder. DOS makes a new one as
# DRUMODXF.TMP, and DOSBox opens an old drumodxf.tmp by that name.
result_file() {
    local file
    for file in *; do
        [ "${file,,}" = drumodxf.tmp ] && { printf '%s' "$file"; return; }
    done
    printf drumodxf.tmp
}
