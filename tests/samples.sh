#!/usr/bin/env bash
# Runs dm-qel on the real drawings of the shared sample folder and compares
# the values with samples.tsv, which holds what a full DXF reader sees for
# each header variable inside the first 10,000 bytes ((null) where the
# variable lies further on or is missing).
#
#   samples.sh path/to/dm-qel path/to/dxf-samples
#
# With DMQEL_SAMPLES=/path/to/drawings it compares that folder's drawings
# with what ezdxf reads in them instead (compare_with_ezdxf.py). Without
# either folder there is nothing to compare: status 77, skipped. With
# DMQEL_DOS=1 the tool is DM-QEL.COM, run in DOSBox on copies of the drawings
# under 8.3 names, all in one DOSBox start (runs.sh).
set -u
tool=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd -P)
samples=$2
table=$(cd "$(dirname "$0")" && pwd -P)/samples.tsv
# shellcheck source=runs.sh
source "$here/runs.sh"
if [ -n "${DMQEL_SAMPLES:-}" ]; then
    # CTest runs this in the build tree: a relative folder would name some
    # other place.
    [ -d "$DMQEL_SAMPLES" ] || { echo "samples: DMQEL_SAMPLES=$DMQEL_SAMPLES is no folder (give an absolute path)"; exit 1; }
    exec "${DMQEL_PYTHON:-python3}" "$(dirname "$0")/compare_with_ezdxf.py" "$tool" "$DMQEL_SAMPLES"
fi
if [ ! -d "$samples" ]; then
    echo "samples: skipped: no folder $samples; DMQEL_SAMPLES=/path/to/drawings compares a folder of your own with ezdxf"
    exit 77
fi
samples=$(cd "$samples" && pwd -P)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
runs_begin "$tool" "$scratch"
passed=0 failed=0

# Each drawing in a folder of its own, S1 to Sn, as D.DXF: a short name,
# since many sample names are longer than a drawing name may be. A link to
# it, where the system has links; a copy on DOS.
rows=()
while IFS=$'\t' read -r file want_status want_scale want_x want_y; do
    [ "$file" = file ] && continue
    rows+=("$file" "$want_status" "$want_scale" "$want_x" "$want_y")
    folder=$scratch/S$((${#rows[@]} / 5))
    mkdir "$folder" && cd "$folder" || exit 2
    if [ -n "${DMQEL_DOS:-}" ]; then
        cp "$samples/$file" D.DXF
    else
        ln -s "$samples/$file" D.DXF
    fi
    run_in D.DXF
done <"$table"
runs_done || exit 1

# The result file against the table's row. The tool writes nothing to
# standard error: what comes there is the runner's (Wine's), shown with a
# failure.
for ((run = 1; 5 * (run - 1) < ${#rows[@]}; run++)); do
    at=$((5 * (run - 1)))
    cd "$scratch/S$run" || exit 2
    file=${rows[at]} want_status=${rows[at + 1]} status=$(run_status "$run")
    got=$(od -An -c "$(result_file)" 2>/dev/null | tr -s ' \n' ' ')
    want=$(printf '%s\r\n%s,%s\r\n%s' "${rows[at + 2]}" "${rows[at + 3]}" "${rows[at + 4]}" \
        "$(directory_line)" | od -An -c | tr -s ' \n' ' ')
    [ "$want_status" != 0 ] && want=
    if [ "$status" = "$want_status" ] && [ "$got" = "$want" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL $file: status $status (want $want_status), result$got"
        [ -s "$(run_stderr "$run")" ] && echo "    standard error: $(head -c 2000 "$(run_stderr "$run")")"
    fi
done
echo "samples: $passed passed, $failed failed"
[ "$failed" = 0 ]
