#!/usr/bin/env bash
# Readies Wine for the Windows tests, once for the whole run: the build's own
# prefix ($WINEPREFIX), one persistent wineserver with its output away from
# CTest's pipes (CTest would wait on them), Wine's slow first start done
# here. Then dm-qel.exe must say its version: where Wine cannot run it, this
# one test fails and says why, and no test that needs it runs.
#
#   wine_start.sh path/to/dm-qel.exe RUNNER...    (RUNNER: setarch -R wine)
set -u
tool=$1
shift
prefix=${WINEPREFIX:?the test preset sets WINEPREFIX}

# A prefix made while Wine had no 64-bit loader is a 32-bit one, where no
# 64-bit program runs, even once wine64 is installed. It is the build's
# own, holding nothing the tests need: it is made anew.
if [ -f "$prefix/system.reg" ] && grep -qx '#arch=win32' "$prefix/system.reg" &&
    objdump -f "$tool" 2>/dev/null | grep -q 'file format pei-x86-64'; then
    echo "wine_start: $prefix is a 32-bit prefix, where a 64-bit program cannot run: making it anew"
    WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1
    rm -rf "$prefix"
fi

# A new prefix is made first, by a Wine run whose server then stops: a
# persistent server does not start where the prefix folder is missing.
{
    [ -d "$prefix/drive_c" ] || { "$@" cmd /c exit; wineserver -w; }
    wineserver -p || true
} >/dev/null 2>&1 </dev/null

version=$("$@" "$tool" --version 2>"$prefix.stderr" </dev/null | tr -d '\r')
if [ "${version%% *}" != dm-qel ]; then
    echo "wine_start: Wine cannot run $tool: it printed '$version', and on standard error:"
    head -c 2000 "$prefix.stderr"
    echo "wine_start: a 64-bit program needs wine64, a 32-bit one wine32:i386" \
        "(apt-get install wine wine64 wine32:i386); a prefix of the wrong kind is made anew here"
    exit 1
fi
echo "wine_start: Wine runs $tool: $version"
