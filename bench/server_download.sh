#!/usr/bin/env bash
# How fast vantor-server hands out a large release file, against nginx serving
# the same file with the same certificate (the baseline), both over loopback
# TLS, each fetched by `curl -s -o /dev/null`, timed by hyperfine in one run.
# Usage: bench/server_download.sh build/native/tools/vantor-pack \
#          build/native/tools/server/vantor-server [MEGABYTES]
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
pack=$(realpath "${1:?usage: server_download.sh VANTOR_PACK VANTOR_SERVER [MEGABYTES]}")
server=$(realpath "${2:?}")
megabytes=${3:-256}
work=$(mktemp -d)
. "$here/tests/tools/server_test_lib.sh"
nginx_pid=''
trap '[ -n "$nginx_pid" ] && kill -QUIT "$nginx_pid"; for p in "${server_pids[@]}"; do kill -TERM "$p"; done; rm -rf "$work"' EXIT
chmod 755 "$work"
cd "$work" || exit 1

make_release_sources src "$here/src/lang/texts/de.txt"
head -c $((megabytes * 1024 * 1024)) /dev/urandom >src/VantorSetup-5.5.exe
"$pack" release src/release.txt -o rel >/dev/null || exit 1
start_server backend rel --self-signed certs --port 0 || exit 1
backend=$port
front=$((20000 + RANDOM % 40000))
mkdir -p nginx
sed -e "s|@PREFIX@|$work/nginx|g" -e "s|@LISTEN@|127.0.0.1:$front|g" \
  -e "s|@CERT@|$work/certs/server.pem|g" -e "s|@KEY@|$work/certs/server.key|g" \
  -e "s|@RELEASE@|$work/rel|g" -e "s|@BACKEND@|127.0.0.1:$backend|g" \
  -e "s|@BACKEND_CA@|$work/certs/ca.pem|g" "$here/tools/server/nginx.conf" >nginx.conf
nginx -p "$work/nginx" -e "$work/nginx/error.log" -c "$work/nginx.conf" -g 'daemon off;' &
nginx_pid=$!
curl -sS --cacert "$ca" --retry 10 --retry-delay 1 --retry-connrefused -o /dev/null \
  "https://127.0.0.1:$front/files/base.bin" || exit 1

file=setup/VantorSetup-5.5.exe
hyperfine --warmup 1 --runs 5 \
  -n "nginx (baseline)" "curl -s --cacert $ca -o /dev/null https://127.0.0.1:$front/$file" \
  -n "vantor-server" "curl -s --cacert $ca -o /dev/null https://127.0.0.1:$backend/$file" \
  -n "vantor-server chunked" \
  "curl -s --cacert $ca -o /dev/null https://127.0.0.1:$backend/test/chunked/$file"
