#!/usr/bin/env bash
# Regenerates the PE fixtures of the version-resource tests:
#   version32.exe  PE32 with the version resource of pe_fixture.rc (5.10.300.40000)
#   version64.exe  the same as PE32+
#   plain32.exe    PE32 without any resource
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
flags=(-Os -s -nostdlib -nostartfiles -Wl,--subsystem,console -Wl,--no-insert-timestamp)
i686-w64-mingw32-windres pe_fixture.rc -O coff -o "$tmp/res32.o"
x86_64-w64-mingw32-windres pe_fixture.rc -O coff -o "$tmp/res64.o"
i686-w64-mingw32-gcc "${flags[@]}" -Wl,-e,_Start@0 pe_fixture.c "$tmp/res32.o" -o version32.exe
x86_64-w64-mingw32-gcc "${flags[@]}" -Wl,-e,Start pe_fixture.c "$tmp/res64.o" -o version64.exe
i686-w64-mingw32-gcc "${flags[@]}" -Wl,-e,_Start@0 pe_fixture.c -o plain32.exe
