#!/usr/bin/env bash
# Fails when a Win32 header is included outside the places allowed to use it.
src=${1:?usage: windows_headers.sh SRC_DIR}
hits=$(grep -rnE '#\s*include\s*[<"](windows|winhttp|shlobj|shellapi|shlwapi|commctrl|objbase|winreg|winuser|wingdi|winbase)\.h[>"]' \
  "$src" --include='*.h' --include='*.cpp' \
  | grep -vE "^$src/(platform/win32|ui|wizard/win32)/" || true)
if [ -n "$hits" ]; then
  echo "Win32 headers outside platform/win32, ui/ and wizard/win32:"
  echo "$hits"
  exit 1
fi
echo "layering: ok"
