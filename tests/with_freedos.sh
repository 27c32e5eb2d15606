#!/usr/bin/env bash
# Runs a test on FreeDOS where its boot floppy is there (DMQEL_FREEDOS_IMAGE,
# beside the project in ../shared/freedos); without it the test is skipped,
# status 77, as the samples test is without its folder.
#
#   with_freedos.sh COMMAND ARGUMENTS...
if [ ! -f "${DMQEL_FREEDOS_IMAGE:-}" ]; then
    echo "skipped: no FreeDOS boot floppy ${DMQEL_FREEDOS_IMAGE:-(DMQEL_FREEDOS_IMAGE is not set)}"
    exit 77
fi
exec "$@"
