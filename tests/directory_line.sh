# shellcheck shell=bash
# Sourced by the test scripts: the working-directory line dm-qel should write
# for the current folder. With DMQEL_WINDOWS_PATH (say "winepath -w") the
# folder is first put in the Windows form that the tool sees there.
directory_line() {
    local path
    if [ -n "${DMQEL_WINDOWS_PATH:-}" ]; then
        path=$($DMQEL_WINDOWS_PATH "$(pwd -P)")
    else
        path=$(pwd -P)
    fi
    path=${path//\\//}
    [ "${path: -1}" = / ] || path=$path/
    printf '%s' "$path"
}
