#!/usr/bin/env bash
# Debian's nginx in front of vantor-server on loopback, configured with
# tools/server/nginx.conf: nginx serves the release's files over TLS and passes
# the two endpoints to vantor-server. Fetches a whole release through nginx
# with curl, checking each body against its "#sha256=" fragment. In CI it runs
# as root (nginx's workers then drop to nobody); it stops everything it starts.
# Usage: nginx_test.sh VANTOR_PACK VANTOR_SERVER NGINX_CONF LANGUAGE_SOURCE
set -u
pack=$(realpath "${1:?usage: nginx_test.sh VANTOR_PACK VANTOR_SERVER NGINX_CONF LANGUAGE_SOURCE}")
server=$(realpath "${2:?}")
template=$(realpath "${3:?}")
language=$(realpath "${4:?}")
nginx=$(command -v nginx || echo /usr/sbin/nginx)
work=$(mktemp -d)
. "$(dirname "$(realpath "$0")")/server_test_lib.sh"
nginx_pid=''
stop_nginx() {
  [ -n "$nginx_pid" ] || return 0
  kill -QUIT "$nginx_pid" 2>/dev/null
  timeout 30 tail --pid="$nginx_pid" -f /dev/null || kill -KILL "$nginx_pid" 2>/dev/null
  wait "$nginx_pid" 2>/dev/null
  nginx_pid=''
}
trap 'stop_nginx; kill_servers; rm -rf "$work"' EXIT
# nginx's workers run as nobody when the test is root: they must reach the files.
chmod 755 "$work"
cd "$work" || exit 1
umask 022

if [ ! -x "$nginx" ]; then
  echo "FAILED: nginx is not installed (scripts/bootstrap installs it)"
  exit 1
fi
make_release_sources src "$language"
check release "$pack" release src/release.txt -o rel
# Format 0 keeps the documents readable here; digit pairs are tested elsewhere.
if ! start_server backend rel --self-signed certs --port 0 --format 0; then
  fail "vantor-server start" backend.log
  report
  exit 1
fi
backend_port=$port
backend_pid=$last_pid

# A free port for nginx: one nobody listens on now; should another program
# take it first, nginx fails to bind and the next candidate is tried.
used_ports() {
  local _ address _rest
  cat /proc/net/tcp /proc/net/tcp6 2>/dev/null | while read -r _ address _rest; do
    case $address in *:*) echo $((16#${address##*:})) ;; esac
  done
}
mkdir -p nginx
front=''
for attempt in 1 2 3 4 5; do
  candidate=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
  used_ports | grep -qx "$candidate" && continue
  sed -e "s|@PREFIX@|$work/nginx|g" -e "s|@LISTEN@|127.0.0.1:$candidate|g" \
    -e "s|@CERT@|$work/certs/server.pem|g" -e "s|@KEY@|$work/certs/server.key|g" \
    -e "s|@RELEASE@|$work/rel|g" -e "s|@BACKEND@|127.0.0.1:$backend_port|g" \
    -e "s|@BACKEND_CA@|$work/certs/ca.pem|g" "$template" >nginx.conf
  if [ "$attempt" = 1 ]; then
    check nginx_config_valid "$nginx" -t -q -p "$work/nginx" -e "$work/nginx/error.log" -c "$work/nginx.conf"
    check no_placeholders_left bash -c "! grep -q '@[A-Z_]*@' nginx.conf"
  fi
  "$nginx" -p "$work/nginx" -e "$work/nginx/error.log" -c "$work/nginx.conf" -g 'daemon off;' &
  nginx_pid=$!
  # Ready when it answers; curl's own retries bound the wait.
  if curl -sS --cacert "$ca" --retry 10 --retry-delay 1 --retry-connrefused -o /dev/null \
    "https://127.0.0.1:$candidate/files/base.bin" 2>nginx_wait.err; then
    front=$candidate
    break
  fi
  stop_nginx
done
if [ -z "$front" ]; then
  fail "nginx start" nginx/error.log
  report
  exit 1
fi
base=https://127.0.0.1:$front

# The setup request through nginx: the document names nginx's own address.
curl -sS --cacert "$ca" -d app=vantor -d ver=5.5 "$base/test/format0/cgi/tessel/tessel.php" -o test_path.body -w '%{http_code}' >test_path.status
check test_paths_stay_inside test "$(cat test_path.status)" = 404
curl -sS --cacert "$ca" -d app=vantor -d ver=5.5 "$base/cgi/tessel/tessel.php" >document.body
check setup_through_nginx grep -q '<code>1</code><format>0</format>' document.body
check backend_answered grep -q '^127.0.0.1 POST /cgi/tessel/tessel.php 200 app=vantor ver=5.5 (files)$' backend.log
# Every URL the document names, fetched through nginx, has its fragment's digest.
urls=$(sed -n 's:.*<\(base_search\|base_files\|files\)>\(.*\)</.*:\2:p' document.body | tr ';' '\n')
count=0
for url in $urls; do
  case $url in
    "$base"/*) ;;
    *) fail "document URL not on nginx: $url" ;;
  esac
  want=${url##*#sha256=}
  have=$(curl -sS --cacert "$ca" "${url%%#*}" | sha256sum | cut -d' ' -f1)
  if [ "$want" = "$have" ]; then pass; else fail "digest of $url through nginx ($have)"; fi
  count=$((count + 1))
done
check four_containers test "$count" -eq 4
# The newer installer for an older installer, and a language file.
installer=$(curl -sS --cacert "$ca" -d app=vantor -d ver=5.4 "$base/cgi/tessel/tessel.php" |
  sed -n 's:.*<setup_link>\(.*\)</setup_link>.*:\1:p')
check installer_on_nginx test "${installer%%/setup/*}" = "$base"
curl -sS --cacert "$ca" -D installer.head -o installer.body "${installer%%#*}"
check installer_body cmp installer.body rel/setup/VantorSetup-5.5.exe
check installer_length grep -qi "^content-length: $(stat -c %s rel/setup/VantorSetup-5.5.exe)" installer.head
check installer_digest test "$(sha256sum <installer.body | cut -d' ' -f1)" = "${installer##*#sha256=}"
curl -sS --cacert "$ca" -o de.xlg "$base/lang/de.xlg"
check language_file cmp de.xlg rel/lang/de.xlg
# The languages endpoint through nginx.
curl -sS --cacert "$ca" -d lgver=ivantor510 "$base/cgi/languages/languages.php" >languages.body
check languages_through_nginx grep -q '<code>1</code>' languages.body
check languages_backend grep -q 'POST /cgi/languages/languages.php 200 lgver=ivantor510' backend.log
# What nginx keeps to itself.
while IFS='|' read -r name method path code; do
  [ -z "$name" ] && continue
  status=$(curl -sS --cacert "$ca" -X "$method" -o /dev/null -w '%{http_code}' "$base$path")
  if [ "$status" = "$code" ]; then pass; else fail "$name: HTTP $status, expected $code"; fi
done <<EOF2
manifest_private|GET|/release.manifest|404
no_such_container|GET|/files/none.bin|404
endpoint_get|GET|/cgi/tessel/tessel.php|403
root|GET|/|404
EOF2
# Static files came from nginx alone: the backend saw no GET.
check static_from_nginx bash -c "! grep -q ' GET ' backend.log"
check nginx_logged grep -q 'GET /files/base.bin HTTP/1.1" 200' nginx/access.log

master=$nginx_pid
check nginx_pid_file test "$(cat nginx/nginx.pid)" = "$master"
stop_nginx
# nginx removes its pid file once its workers are gone.
check nginx_stopped bash -c "! kill -0 $master 2>/dev/null && [ ! -e nginx/nginx.pid ]"
stop_server "$backend_pid" TERM
check backend_stopped test "$stopped_status" -eq 0
report
