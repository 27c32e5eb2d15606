#!/usr/bin/env bash
# A FreeDOS boot that never starts the runs is the emulator's hang, not the
# program's: freedos.sh boots again twice, prints each retry, and then fails
# and says so. The boot floppy's AUTOEXEC.BAT here never starts the runs.
#
#   freedos_boot_hang.sh path/to/DM-QEL.COM
set -u
tool=$1
here=$(cd "$(dirname "$0")" && pwd -P)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$tool" "$scratch/DM-QEL.COM"
printf '\037PLAN.DXF\037\037\n' >"$scratch/runs"
DMQEL_FREEDOS_NO_RUNS=1 DMQEL_FREEDOS_BOOT_SECONDS=${DMQEL_FREEDOS_BOOT_SECONDS:-10} \
    bash "$here/freedos.sh" "$scratch" "$scratch/runs" >"$scratch/said" 2>&1
status=$?
cat "$scratch/said"
passed=0 failed=0
expect() {  # expect WHAT TRUE-OR-FALSE
    if [ "$2" = true ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $1"; fi
}
expect "freedos.sh ended with $status, not a failure" "$([ "$status" != 0 ] && echo true)"
expect "not two printed retries" \
    "$([ "$(grep -c 'did not come up.*booting again (retry [12] of 2)' "$scratch/said")" = 2 ] && echo true)"
expect "no failure that says DOS never came up" \
    "$(grep -q 'did not come up .* in 3 boots' "$scratch/said" && echo true)"
echo "freedos_boot_hang: $passed passed, $failed failed"
[ "$failed" = 0 ]
