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
# either folder there is nothing to compare: status 77, skipped.
set -u
tool=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
samples=$2
table=$(cd "$(dirname "$0")" && pwd -P)/samples.tsv
# shellcheck source=directory_line.sh
source "$(dirname "$0")/directory_line.sh"
read -r -a runner <<<"${DMQEL_RUNNER:-}"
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
cd "$scratch" || exit 2
passed=0 failed=0
while IFS=$'\t' read -r file want_status want_scale want_x want_y; do
    [ "$file" = file ] && continue
    # A short link: many sample names are longer than a drawing name may be.
    ln -sf "$samples/$file" d.dxf
    rm -f drumodxf.tmp
    # The tool writes nothing to standard error: what comes there is the
    # runner's (Wine's), shown with a failure.
    "${runner[@]}" "$tool" d.dxf </dev/null >/dev/null 2>errors
    status=$?
    got=$(od -An -c drumodxf.tmp 2>/dev/null | tr -s ' \n' ' ')
    want=$(printf '%s\r\n%s,%s\r\n%s' "$want_scale" "$want_x" "$want_y" "$(directory_line)" | od -An -c | tr -s ' \n' ' ')
    [ "$want_status" != 0 ] && want=
    if [ "$status" = "$want_status" ] && [ "$got" = "$want" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL $file: status $status (want $want_status), result$got"
        [ -s errors ] && echo "    standard error: $(head -c 2000 errors)"
    fi
done <"$table"
echo "samples: $passed passed, $failed failed"
[ "$failed" = 0 ]
