#!/usr/bin/env bash
# vantor-setup end to end against vantor-server on 127.0.0.1: the silent
# Typical install of a test release into a fresh machine root (the installed
# files and the attempt log), and each exit code: a server message, an
# unreachable or refusing server, a container that cannot be fetched or
# loaded, and the hand-over to a newer installer (its backup name and command
# line). Every run is bounded by timeout.
# Usage: vantor_setup_test.sh VANTOR_PACK VANTOR_SERVER VANTOR_SETUP LANGUAGE_SOURCE
set -u
pack=$(realpath "${1:?usage: vantor_setup_test.sh VANTOR_PACK VANTOR_SERVER VANTOR_SETUP LANGUAGE_SOURCE}")
server=$(realpath "${2:?}")
setup=$(realpath "${3:?}")
language=$(realpath "${4:?}")
work=$(mktemp -d)
. "$(dirname "$(realpath "$0")")/server_test_lib.sh"
trap 'kill_servers; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
cd "$work" || exit 1

# The sample release with an installation folder; "plain" offers no newer
# installer, "newer" does.
make_release_sources src "$language"
sed -i 's#<p name="Title">Vantor Calendar (base)</p>#&<p name="DefaultFolderName">\&lt;pf\&gt;Vantor Calendar</p>#' \
  src/base.xml
cp -r src plain_src
sed -i '/^installer/d' plain_src/release.txt
check release_plain "$pack" release plain_src/release.txt -o plain
check release_newer "$pack" release src/release.txt -o newer
# A release whose further container is no container at all.
cp -r plain broken && printf 'not a container' >broken/files/extra.bin
sed -i 's/^\(files = files\/extra.bin\)#sha256=.*/\1/' broken/release.manifest

# run NAME CODE ARGS...: vantor-setup in a fresh machine root must exit CODE.
run() {
  local name=$1 code=$2
  shift 2
  rm -rf "root_$name" && mkdir -p "root_$name"
  timeout 120 "$setup" --root "$work/root_$name" "$@" >"$name.out" 2>&1
  local got=$?
  if [ "$got" -ne "$code" ]; then fail "$name (exit $got, expected $code)" "$name.out"; else pass; fi
}
expect() {  # expect NAME PATTERN FILE
  if grep -q -- "$2" "$3"; then pass; else fail "$1 (no \"$2\" in $3)" "$3"; fi
}

check help "$setup" --help
expect help_exit_codes '4  a newer installer' help.out

# serve NAME ARGS...: a vantor-server whose CA the next runs trust.
serve() {
  local name=$1
  shift
  start_server "$name" --self-signed "ca_$name" --port 0 "$@" || fail "server $name" "$name.log"
  export VANTOR_TEST_CA_FILE=$ca
}

serve plain plain
url=https://localhost:$port
run typical 0 -silent "-server:$url" "-log:$work/typical.log"
installed=$(find root_typical -name readme.txt -path '*Vantor Calendar*' | head -n 1)
check typical_readme test -n "$installed"
check typical_readme_content cmp "$installed" src/payload/readme.txt
check typical_app cmp "$(find root_typical -name '*app.bin' | head -n 1)" src/payload/app.bin
expect typical_steps 'Installing\.\.\.' typical.out
expect typical_log_request 'setup request: answered' typical.log
expect typical_log_search 'search script: installed copy is not current' typical.log
expect typical_log_containers 'container 3: merge ok' typical.log
expect typical_log_item 'item TXUIFileItem .*readme.txt: ok' typical.log
expect typical_log_exit 'exit code 0' typical.log
# Installing again: the same result (the search finds nothing to upgrade here).
run typical_again 0 "-server:$url"

# A server message is printed, exit 2; refusals and a missing container are
# network failures, exit 3; an unloadable container fails, exit 1.
serve message --switch message plain
run message 2 "-server:https://localhost:$port"
expect message_printed 'message.*(OK)' message.out
serve refused --switch status3 plain
run refused 3 "-server:https://localhost:$port"
serve missing --files-switch 404 plain
run missing_container 3 "-server:https://localhost:$port"
serve broken broken
run broken_container 1 "-server:https://localhost:$port" "-log:$work/broken.log"
expect broken_dialog 'Installation failed' broken_container.out
expect broken_log 'container 3: merge failed' broken.log
# Nothing listens on a port just freed.
stop_server "$last_pid" TERM
run no_server 3 "-server:https://localhost:$port"

# A newer installer replaces the running program: the old one becomes its
# "__bkp" backup and the new one is started silent on the same server. The
# posix shell starts no program with parameters, so the hand-over ends with 1.
serve newer newer
mkdir -p prog && cp "$setup" prog/vantor-setup
rm -rf root_newer && mkdir -p root_newer
timeout 120 prog/vantor-setup --root "$work/root_newer" "-server:https://localhost:$port" \
  "-log:$work/newer.log" >newer.out 2>&1
got=$?
if [ "$got" -ne 1 ]; then fail "newer (exit $got, expected 1)" newer.out; else pass; fi
check newer_program_replaced cmp prog/vantor-setup src/VantorSetup-5.5.exe
check newer_backup cmp prog/vantor-setup__bkp "$setup"
expect newer_command_line "start $work/prog/vantor-setup -mode:t -lg:9 -d:\"$work/prog/vantor-setup__bkp\" -silent \"-server:https://localhost:$port\"" newer.log

report
