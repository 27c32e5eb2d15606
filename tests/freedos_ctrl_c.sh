#!/usr/bin/env bash
# Ctrl-C and Ctrl-Break on a real DOS kernel, FreeDOS in QEMU: while the
# program reads its drawing from CON (under CTTY AUX, QEMU's keyboard and
# screen), the key goes to QEMU's keyboard through its monitor, with BREAK
# ON; then the drawing is typed and ended with Ctrl-Z. The run must end with
# 0 and the typed drawing's values, and the batch must go on. The same keys
# end READCON.COM, which reads CON with no handler of its own: that shows
# the keys reach a program, so that the first two cases can fail.
#
#   freedos_ctrl_c.sh path/to/DM-QEL.COM path/to/PLAN.DXF
set -u
tool=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
drawing=$(cd "$(dirname "$2")" && pwd -P)/$(basename "$2")
here=$(cd "$(dirname "$0")" && pwd -P)
[ "${DMQEL_DOS:-}" = qemu ] || { echo "freedos_ctrl_c: give DMQEL_DOS=qemu"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=runs.sh
source "$here/runs.sh"
passed=0 failed=0
expect() {  # expect WHAT TRUE-OR-FALSE
    if [ "$2" = true ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $1"; fi
}
boot=$scratch/boot
mkdir -p "$boot"
runs_begin "$tool" "$boot"
for folder in CC CP XC XP AFTER; do mkdir "$boot/$folder"; done
cp "$drawing" "$boot/AFTER/PLAN.DXF"
cd "$boot/CC" && run_in -b 'BREAK ON' CON
cd "$boot/CP" && run_in -b 'BREAK ON' CON
cd "$boot/XC" && run_in -b 'BREAK ON' -c 'A:\READCON.COM' CON
cd "$boot/XP" && run_in -b 'BREAK ON' -c 'A:\READCON.COM' CON
cd "$boot/AFTER" && run_in PLAN.DXF
printf '1 ctrl-c type\n2 ctrl-pause type\n3 ctrl-c answer\n4 ctrl-pause answer\n' >"$scratch/keys"
# A hang is a failure: a prompt nobody answers, or a run that never ended.
DMQEL_FREEDOS_KEYS=$scratch/keys DMQEL_FREEDOS_QUIET_SECONDS=45 runs_done ||
    { echo "freedos_ctrl_c: a run hung"; exit 1; }
typed() {  # typed FOLDER: its DRUMODXF.TMP holds the typed drawing's values
    printf '2.5\r\n(null),(null)\r\nC:/%s/' "$1" | cmp -s - "$boot/$1/DRUMODXF.TMP"
}
expect "Ctrl-C while DM-QEL reads CON: status $(run_status 1), not 0, or not the typed values" \
    "$([ "$(run_status 1)" = 0 ] && typed CC && echo true)"
expect "Ctrl-Break while DM-QEL reads CON: status $(run_status 2), not 0, or not the typed values" \
    "$([ "$(run_status 2)" = 0 ] && typed CP && echo true)"
# Status 5 is READCON's own end: the key did not end it.
expect "Ctrl-C did not end a reader without a handler (status $(run_status 3)): the test shows nothing" \
    "$([ "$(run_status 3)" != 5 ] && echo true)"
expect "Ctrl-Break did not end a reader without a handler (status $(run_status 4)): the test shows nothing" \
    "$([ "$(run_status 4)" != 5 ] && echo true)"
expect "the batch did not go on: the run after gave $(run_status 5), not 0" \
    "$([ "$(run_status 5)" = 0 ] && echo true)"
echo "freedos_ctrl_c: $passed passed, $failed failed"
[ "$failed" = 0 ]
