# shellcheck shell=bash
# Sourced by the test scripts: the working-directory line dm-qel should write
# for the current folder, and the name of its result file there. With DMQEL_WINDOWS_PATH (say "winepath -w") the
# folder is first put in the Windows form that the tool sees there; with
# DMQEL_DOS_ROOT, in the DOS form below the folder DOSBox mounts as C:.
directory_line() {
    local path
    if [ -n "${DMQEL_DOS_ROOT:-}" ]; then
        # DOSBox mounts that folder as C: and shows its names in capitals.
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
