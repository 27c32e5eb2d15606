# shellcheck shell=bash
# Sourced by two_runs.sh and reader_copies.sh, as
#     source two_results.sh TOOL [RUNNER...]
# Makes a scratch folder that is removed at exit and enters it, and writes two drawings whose results tell a whole
# file from a mix, long.dxf with 79-character values and short.dxf, and what
# each run writes alone, long.want and short.want.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 2
long_value=$(printf '%079d' 7)
printf '  9\r\n$DIMSCALE\r\n 40\r\n%s\r\n  9\r\n$INSBASE\r\n 10\r\n%s\r\n 20\r\n%s\r\n' \
    "$long_value" "$long_value" "$long_value" >long.dxf
printf '  9\n$DIMSCALE\n 40\n1\n' >short.dxf
for drawing in long short; do
    "${@:2}" "$1" "$drawing.dxf" </dev/null >/dev/null 2>&1 ||
        { echo "$drawing.dxf alone failed"; exit 1; }
    mv drumodxf.tmp "$drawing.want"
done
