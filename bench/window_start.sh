#!/usr/bin/env bash
# Time from process start to the first painted Welcome page of VantorSetup.exe
# under Wine, against a minimal Win32 window program ending after its first
# paint (bench/win32/minimal_window.cpp), in one hyperfine run. Needs a display
# (DISPLAY, e.g. Xvfb) and a Wine prefix (WINEPREFIX).
# Usage: bench/window_start.sh WINE VANTOR_SETUP_EXE [HYPERFINE_ARGS...]
set -eu
wine=${1:?usage: window_start.sh WINE VANTOR_SETUP_EXE}
setup_exe=$(realpath "${2:?usage: window_start.sh WINE VANTOR_SETUP_EXE}")
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
i686-w64-mingw32-g++ -O2 -static -mwindows "$(dirname "$(realpath "$0")")/win32/minimal_window.cpp" \
  -o "$work/minimal_window.exe"
# The installer ends after its first paint; no server is asked before Start.
export VANTOR_QUIT_AFTER_FIRST_PAINT=1
# Wine's start-up times spread widely (a process start waits on wineserver
# round trips): 40 runs without a shell in between give steady medians; read
# the medians (--export-json) beside the means hyperfine prints.
hyperfine -N --warmup 3 --runs 40 "$@" \
  -n "minimal Win32 window" "$wine $work/minimal_window.exe" \
  -n "VantorSetup.exe Welcome page" "$wine $setup_exe -server:https://localhost:1"
