#!/usr/bin/env bash
# VantorSetup.exe -silent under Wine against vantor-server on 127.0.0.1: the
# test release installed into the Wine prefix (its files compared with the
# release's sources, at the folder the attempt log names), and the exit codes
# of a server message and of a refusing server. scripts/test runs it with the
# prefix, display and wineserver of the windows tests; the server's CA is made
# trusted in that prefix first.
# Usage: vantor_setup_wine_test.sh WINE VANTOR_SETUP_EXE VANTOR_PACK VANTOR_SERVER
#        HTTPS_TEST_SERVER LANGUAGE_SOURCE
set -u
wine=${1:?usage: vantor_setup_wine_test.sh WINE VANTOR_SETUP_EXE VANTOR_PACK VANTOR_SERVER HTTPS_TEST_SERVER LANGUAGE_SOURCE}
setup_exe=$(realpath "${2:?}")
pack=$(realpath "${3:?}")
server=$(realpath "${4:?}")
https_server=$(realpath "${5:?}")
language=$(realpath "${6:?}")
work=$(mktemp -d)
. "$(dirname "$(realpath "$0")")/server_test_lib.sh"
trap 'kill_servers; rm -rf "$work"' EXIT
cd "$work" || exit 1

make_release_sources src "$language"
sed -i 's#<p name="Title">Vantor Calendar (base)</p>#&<p name="DefaultFolderName">\&lt;pf\&gt;Vantor Calendar Test</p>#' \
  src/base.xml
# No newer installer: this one installs.
sed -i '/^installer/d' src/release.txt
check release "$pack" release src/release.txt -o rel

# serve NAME ARGS...: a vantor-server the Wine prefix trusts, at $url.
serve() {
  if start_wine_server "$@"; then pass; else fail "server $1" "$1.log"; fi
}

# run NAME CODE ARGS...: VantorSetup.exe must exit CODE; its log is NAME.log.
run() {
  local name=$1 code=$2
  shift 2
  timeout 300 "$wine" "$setup_exe" -silent "-log:Z:$work/$name.log" "$@" >"$name.out" 2>&1
  local got=$?
  if [ "$got" -ne "$code" ]; then fail "$name (exit $got, expected $code)" "$name.log"; else pass; fi
}

serve plain rel
run typical 0 "-server:$url"
folder=$(sed -n 's/.*installation: into //p' typical.log | tr -d '\r' | head -n 1)
unix_folder=$("$wine" winepath -u "$folder" 2>/dev/null | tr -d '\r')
check folder_named test -n "$folder"
check readme_installed cmp "$unix_folder/readme.txt" src/payload/readme.txt
check app_installed cmp "$unix_folder/bin/app.bin" src/payload/app.bin
check items_logged grep -q 'item TXUIFileItem .*readme.txt: ok' typical.log
check nothing_failed bash -c '! grep -q ": failed" typical.log'

serve message --switch message rel
run message 2 "-server:$url"
serve refused --switch status3 rel
run refused 3 "-server:$url"

# The test prefix is shared: the installed copy goes again.
[ -n "$unix_folder" ] && [ -d "$unix_folder" ] && rm -rf "$unix_folder"
report
