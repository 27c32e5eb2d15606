#!/usr/bin/env bash
# Install test for a Release build. A plain install holds the program, its
# manual page and the licence, and no lintian override; the .tar.gz holds the
# same. The .deb holds the program and Debian's files: one manual page,
# gzipped, the gzipped changelog and README, the copyright file and the
# lintian override. The page renders without a warning; the binary is
# static (no dynamic section), stripped (no symbol table, as
# `cmake --install --strip` leaves it) with no .comment, and works; lintian passes
# the .deb with no error or warning.
#
#   install.sh path/to/release-build
set -euo pipefail
build=$(cd "$1" && pwd -P)
root=$(cd "$(dirname "$0")/.." && pwd -P)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install: $*" >&2; exit 1; }

plain=(usr/bin/dm-qel usr/share/man/man1/dm-qel.1 usr/share/doc/dm-qel/LICENSE)
debian=(usr/bin/dm-qel usr/share/man/man1/dm-qel.1.gz usr/share/doc/dm-qel/changelog.gz
        usr/share/doc/dm-qel/README.md.gz usr/share/doc/dm-qel/copyright
        usr/share/lintian/overrides/dm-qel)
cmake --install "$build" --prefix "$scratch/usr" --strip >/dev/null
installed=$(cd "$scratch" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$(printf '%s\n' "${plain[@]}" | sort)" ] ||
    fail "a plain install holds $(tr '\n' ' ' <<<"$installed"), not ${plain[*]}"
tool=$scratch/usr/bin/dm-qel
page=$scratch/usr/share/man/man1/dm-qel.1

readelf -d "$tool" | grep -q 'There is no dynamic section' || fail "bin/dm-qel is not static"
! readelf -S "$tool" | grep -q '\.comment' || fail "bin/dm-qel has a .comment section"
! readelf -S "$tool" | grep -q '\.symtab' || fail "bin/dm-qel is not stripped"

warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page warns: $warnings"
# Nothing is hyphenated at a line's end: a file name split there reads as
# another name.
for width in 40 60 80; do
    ! MANWIDTH=$width man -l "$page" 2>/dev/null | grep -q '‐$' ||
        fail "the manual page hyphenates at $width columns"
done

(cd "$scratch" && cp "$root/examples/PLAN.DXF" . && "$tool" PLAN.DXF) || fail "the installed dm-qel failed"
printf '48.0\r\n0.0,0.0\r\n%s/' "$scratch" | cmp -s - "$scratch/drumodxf.tmp" ||
    fail "the installed dm-qel wrote the wrong result"

deb=$(ls "$build"/dm-qel_*.deb)
tarball=$(ls "$build"/dm-qel-*.tar.gz)
deb_files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
[ "$deb_files" = "$(printf '%s\n' "${debian[@]}" | sort)" ] ||
    fail "$deb holds $(tr '\n' ' ' <<<"$deb_files"), not ${debian[*]}"
tarball_files=$(tar -tzf "$tarball" | grep -v '/$' | sed 's|^[^/]*/|usr/|' | sort)
[ "$tarball_files" = "$(printf '%s\n' "${plain[@]}" | sort)" ] ||
    fail "$tarball holds $(tr '\n' ' ' <<<"$tarball_files"), not ${plain[*]}"

# Uninstalling as the README says: the install's own list of files.
xargs -d '\n' rm -f -- <"$build/install_manifest.txt"
left=$(cd "$scratch/usr" && find . -type f | sed 's|^\./||')
[ -z "$left" ] || fail "removing the files of install_manifest.txt left $(tr '\n' ' ' <<<"$left")"

# lintian as root says so on standard error; its findings go to standard output.
findings=$(lintian "$deb" 2>/dev/null) || true
! grep -E '^(E|W):' <<<"$findings" || fail "lintian finds errors or warnings in $deb"
echo "install: 1 passed, 0 failed"
