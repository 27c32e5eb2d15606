#!/usr/bin/env bash
# Install test for a Release build: the installed tree holds the binary and
# the manual page, the page renders without a warning, the binary is static
# (no dynamic section) and works, and both packages hold the same two files.
#
#   install.sh path/to/release-build
set -euo pipefail
build=$(cd "$1" && pwd -P)
root=$(cd "$(dirname "$0")/.." && pwd -P)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/usr" --strip >/dev/null
tool=$scratch/usr/bin/dm-qel
page=$scratch/usr/share/man/man1/dm-qel.1
[ -x "$tool" ] || fail "no bin/dm-qel"
[ -f "$page" ] || fail "no share/man/man1/dm-qel.1"

readelf -d "$tool" | grep -q 'There is no dynamic section' || fail "bin/dm-qel is not static"

warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page warns: $warnings"

(cd "$scratch" && cp "$root/examples/PLAN.DXF" . && "$tool" PLAN.DXF) || fail "the installed dm-qel failed"
printf '48.0\r\n0.0,0.0\r\n%s/' "$scratch" | cmp -s - "$scratch/drumodxf.tmp" ||
    fail "the installed dm-qel wrote the wrong result"

deb=$(ls "$build"/dm-qel_*.deb)
tarball=$(ls "$build"/dm-qel-*.tar.gz)
deb_files=$(dpkg-deb -c "$deb")
tarball_files=$(tar -tzf "$tarball")
for file in usr/bin/dm-qel usr/share/man/man1/dm-qel.1; do
    grep -q " \./$file\$" <<<"$deb_files" || fail "$deb lacks $file"
    grep -q "/${file#usr/}\$" <<<"$tarball_files" || fail "$tarball lacks $file"
done
echo "install: 1 passed, 0 failed"
