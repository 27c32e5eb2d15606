#!/usr/bin/env bash
# Two runs at once in one folder, many times over: one with a long result,
# one with a short one. Afterwards drumodxf.tmp must hold one run's whole
# result, never a mix, and each run must end with 0, or with 2 where a
# refusal explains it: under Wine a run that finds the file held by the
# other is refused, and that other run must then have ended with 0. On
# POSIX a run waits for the other's lock, so no 2 is ever explained there.
# Counts outcomes; it is not a timed test.
#
#   two_runs.sh path/to/dm-qel [pairs]
#
# DMQEL_RUNNER, when set, is put before the tool (wine).
set -u
tool=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd -P)
pairs=${2:-300}
read -r -a runner <<<"${DMQEL_RUNNER:-}"
# shellcheck source=two_results.sh
source "$here/two_results.sh" "$tool" "${runner[@]}"

# Windows shares the held file with no one: the run that comes second is
# refused. A POSIX run waits instead.
refusals=false
case " ${runner[*]} " in *wine*) refusals=true ;; esac
mixed=0 bad_status=0 long_won=0 short_won=0 refused=0
for pair in $(seq "$pairs"); do
    # The tool writes nothing to standard error: what comes there is the
    # runner's (Wine's), shown with a wrong status.
    "${runner[@]}" "$tool" long.dxf </dev/null >/dev/null 2>long.errors &
    long_pid=$!
    "${runner[@]}" "$tool" short.dxf </dev/null >/dev/null 2>short.errors &
    short_pid=$!
    wait "$long_pid"
    long_status=$?
    wait "$short_pid"
    short_status=$?
    for run in "long $long_status $short_status" "short $short_status $long_status"; do
        read -r which status other <<<"$run"
        case $status in
            0) ;;
            2) if [ "$refusals" = true ] && [ "$other" = 0 ]; then
                refused=$((refused + 1))
            else
                bad_status=$((bad_status + 1))
                echo "pair $pair: the $which run ended with 2, the other with $other: no refusal explains it"
            fi ;;
            *)
                bad_status=$((bad_status + 1))
                echo "pair $pair: the $which run ended with $status"
                [ -s "$which.errors" ] && echo "    standard error: $(head -c 2000 "$which.errors")"
                ;;
        esac
    done
    # The file holds one run's whole result: that run must have ended with 0.
    # When both runs were refused, the file is an earlier pair's: wrong too.
    if cmp -s drumodxf.tmp long.want; then
        long_won=$((long_won + 1))
        [ "$long_status" = 0 ] || {
            bad_status=$((bad_status + 1))
            echo "pair $pair: the file holds the long result, that run ended with $long_status"
        }
    elif cmp -s drumodxf.tmp short.want; then
        short_won=$((short_won + 1))
        [ "$short_status" = 0 ] || {
            bad_status=$((bad_status + 1))
            echo "pair $pair: the file holds the short result, that run ended with $short_status"
        }
    else
        mixed=$((mixed + 1))
    fi
done
echo "two_runs: $pairs pairs: the long result whole $long_won times, the short one $short_won," \
    "$refused runs refused (status 2), $mixed mixed files, $bad_status wrong statuses"
failed=$((mixed + bad_status))
echo "two_runs: $((pairs - failed)) passed, $failed failed"
[ "$failed" = 0 ]
