#!/usr/bin/env bash
# vantor-pack release and vantor-server end to end, with curl as the client:
# the release folder and its refusals, both endpoints, every test switch (per
# request, per run and for files only), TLS verification, the request log and
# shutdown by signal. Only 127.0.0.1; the server picks its own port.
# Usage: vantor_server_test.sh VANTOR_PACK VANTOR_SERVER LANGUAGE_SOURCE
set -u
pack=$(realpath "${1:?usage: vantor_server_test.sh VANTOR_PACK VANTOR_SERVER LANGUAGE_SOURCE}")
server=$(realpath "${2:?}")
language=$(realpath "${3:?}")
work=$(mktemp -d)
. "$(dirname "$(realpath "$0")")/server_test_lib.sh"
trap 'kill_servers; rm -rf "$work"' EXIT
cd "$work" || exit 1

# --- vantor-pack release -----------------------------------------------------
make_release_sources src "$language"
check release "$pack" release src/release.txt -o rel
for f in files/base.bin files/more.bin files/extra.bin files/search.bin lang/de.xlg \
  setup/VantorSetup-5.5.exe release.manifest; do
  check "release_has_${f//\//_}" test -s "rel/$f"
done
check installer_copied cmp src/VantorSetup-5.5.exe rel/setup/VantorSetup-5.5.exe
# Every container and the installer carry the SHA-256 of the file they name.
fragments=0
while IFS= read -r line; do
  case $line in
    base_search* | base_files* | files* | installer\ *)
      ref=${line#*= }
      path=${ref%%#*}
      want=${ref##*#sha256=}
      have=$(sha256sum "rel/$path" | cut -d' ' -f1)
      if [ "$ref" != "$path#sha256=$want" ] || [ "$want" != "$have" ]; then
        fail "fragment of $path ($ref, file has $have)"
      else
        fragments=$((fragments + 1))
      fi
      ;;
  esac
done <rel/release.manifest
check five_fragments test "$fragments" -eq 5
check container_order grep -A1 'base_files = files/base.bin' rel/release.manifest
check language_phrases grep -q '^phrases = <phr key="MainTitle">Vantor Kalender</phr>$' \
  rel/release.manifest
check release_inspect "$pack" inspect rel/files/more.bin
check release_rebuilds_same "$pack" release src/release.txt -o rel2
check same_manifest_twice cmp <(grep -v '^#' rel/release.manifest) <(grep -v '^#' rel2/release.manifest)

# Refusals: each names its problem, exit 1 for input, 2 for output; a failed
# build leaves no manifest behind.
bad() {  # bad NAME SED-EXPRESSION: a copy of the sources with one change
  rm -rf "bad_$1" && cp -r src "bad_$1" && sed -i "$2" "bad_$1/release.txt"
}
bad unknown_key '$a colour = red'
refuse unknown_key 1 'line 17: unknown key "colour"' "$pack" release bad_unknown_key/release.txt -o o1
bad no_app '/^app =/d'
refuse no_app 1 'names no app' "$pack" release bad_no_app/release.txt -o o2
bad missing_source 's/^files = extra.xml/files = gone.xml/'
refuse missing_source 1 'line 10: file not found' "$pack" release bad_missing_source/release.txt -o o3
check failed_build_no_manifest test ! -e o3/release.manifest
bad same_output 's/^files = extra.xml/files = base.xml/'
refuse same_output 1 'also become files/base.bin (see line 8)' \
  "$pack" release bad_same_output/release.txt -o o4
bad lone_phrases '/^language =/d'
refuse lone_phrases 1 'phrases belong right after' "$pack" release bad_lone_phrases/release.txt -o o5
bad no_installer_version '/^installer_version/d'
refuse installer_alone 1 'go together' "$pack" release bad_no_installer_version/release.txt -o o6
bad twice '$a app = other'
refuse app_twice 1 'app is given twice' "$pack" release bad_twice/release.txt -o o7
bad no_equals '$a just words'
refuse no_equals 1 'line 17: expected "key = value"' "$pack" release bad_no_equals/release.txt -o o8
bad broken_script 's/TXInstall</TXNoSuchClass</' && sed -i 's/TXInstall</TXNoSuchClass</' bad_broken_script/extra.xml
refuse broken_script 1 'building files/extra.bin failed' \
  "$pack" release bad_broken_script/release.txt -o o9
printf 'x' >plain_file
refuse unwritable_output 2 'cannot make the folder' "$pack" release src/release.txt -o plain_file/rel

# --- vantor-server: start-up -------------------------------------------------
check server_help "$server" --help
check server_help_names_switches grep -q 'status2' server_help.out
refuse no_certificate 2 'give --cert and --key' "$server" rel
refuse bad_switch 2 'unknown test switch "nope"' "$server" rel --self-signed certs --switch nope
refuse no_release 1 'release.manifest' "$server" "$work/none" --self-signed certs
refuse bad_certificate 1 'cannot load the certificate' "$server" rel --cert src/base.xml --key src/base.xml
refuse plain_public_url 2 'must be an https:// URL' "$server" rel --self-signed certs --public-url http://localhost/
refuse tag_in_public_url 2 'must be an https:// URL' "$server" rel --self-signed certs --public-url 'https://x/</files>'
cp -r rel stale && printf 'changed' >>stale/files/extra.bin
refuse stale_release 1 'does not have the SHA-256' "$server" stale --self-signed certs

if ! start_server main rel --self-signed certs --port 0 --slow-ms 20; then
  fail "server start" main.log
  report
  exit 1
fi
main_pid=$last_pid
cp "$ca" ca_first.pem
base=https://127.0.0.1:$port
check ca_reported test "$ca" = "$work/certs/ca.pem"
check certificate_names openssl x509 -in certs/server.pem -noout -ext subjectAltName
check certificate_dns_ip grep -q 'DNS:localhost, DNS:127.0.0.1, IP Address:127.0.0.1' \
  certificate_names.out
check key_private test "$(stat -c %a certs/server.key)" = 600
requests=0

# --- form endpoints ----------------------------------------------------------
# post NAME PATH FIELD...: POSTs the fields (form-encoded by curl) to PATH; the
# body goes to NAME.body, the HTTP status to $status.
post() {
  local name=$1 path=$2
  shift 2
  local fields=()
  for f in "$@"; do fields+=(--data-urlencode "$f"); done
  [ $# -eq 0 ] && fields=(--data '')  # still a POST
  status=$(curl -sS --cacert "$ca" -o "$name.body" -w '%{http_code}' "${fields[@]}" "$base$path")
  requests=$((requests + 1))
}
has() {  # has NAME PATTERN: NAME.body holds the fixed text PATTERN
  if grep -qF -- "$2" "$1.body"; then pass; else fail "$1: no \"$2\"" "$1.body"; fi
}
lacks() {
  if grep -qF -- "$2" "$1.body"; then fail "$1: has \"$2\"" "$1.body"; else pass; fi
}
hex='[0-9a-f]\{64\}'
setup=/cgi/tessel/tessel.php
languages=/cgi/languages/languages.php

# name | path | fields | must hold | must not hold
while IFS='|' read -r name path fields holds lacking; do
  [ -z "$name" ] && continue
  read -r -a field_list <<<"$fields"
  post "$name" "$path" "${field_list[@]}"
  if [ "$status" != 200 ]; then fail "$name: HTTP $status" "$name.body"; continue; fi
  IFS='^' read -r -a hold_list <<<"$holds"
  for h in "${hold_list[@]}"; do has "$name" "${h//@PORT@/$port}"; done
  IFS='^' read -r -a lack_list <<<"$lacking"
  for l in "${lack_list[@]}"; do [ -n "$l" ] && lacks "$name" "$l"; done
done <<EOF2
current_format1|$setup|app=vantor ver=5.5|<code>1</code><format>1</format></cgi_status><cgi_data>2A|
current|/test/format0$setup|app=vantor ver=5.10|<format>0</format>^<title><en>Vantor Calendar</en><hr>Vantor Kalendar</hr></title>^<version>5.10.0.0</version>^<subtitle><en>Version 5.10</en></subtitle>^<link>https://localhost/vantor</link>^<base_search>https://127.0.0.1:@PORT@/files/search.bin#sha256=^<base_files>https://127.0.0.1:@PORT@/files/base.bin#sha256=^;https://127.0.0.1:@PORT@/files/more.bin#sha256=^<files>https://127.0.0.1:@PORT@/files/extra.bin#sha256=|<setup_link>^<msg>
older|/test/format0$setup|app=vantor ver=5.4.9|<setup_link>https://127.0.0.1:@PORT@/setup/VantorSetup-5.5.exe#sha256=|<files>^<title>
no_version|/test/format0$setup|app=vantor|<setup_link>|
other_app|$setup|app=calendar ver=5.5|<cgi_status><code>3</code></cgi_status>|<cgi_data>
no_fields|$setup||<code>3</code>|
message|/test/message,format0$setup|app=vantor ver=5.5|<msg><en>The setup server is being serviced.^<hr>Poslužitelj^<title>|<files>^<base_files>
message_format1|/test/message$setup|app=vantor ver=5.5|<format>1</format>|
status2|/test/status2$setup|app=vantor ver=5.5|<cgi_status><code>2</code></cgi_status>|<cgi_data>
status3|/test/status3$setup|app=vantor ver=5.5|<cgi_status><code>3</code></cgi_status>|<cgi_data>
broken|/test/broken$setup|app=vantor ver=5.5|<cgi_status><code>1</code>^<cgi_data>|</cgi_status>
languages|/test/format0$languages|lgver=ivantor510|<language><phrases><phr key="MainTitle">Vantor Kalender</phr></phrases><xlg>|
languages_other|$languages|lgver=ivantor999|<code>2</code>|<cgi_data>
languages_status3|/test/status3$languages|lgver=ivantor510|<code>3</code>|<language>
EOF2
# The fragments in the document are the files' own digests.
check document_digest grep -q "files/extra.bin#sha256=$(sha256sum rel/files/extra.bin | cut -d' ' -f1)</files>" current.body
# The language list carries the language file itself, in base64.
sed -n 's:.*<xlg>\(.*\)</xlg>.*:\1:p' languages.body | base64 -d >languages.xlg 2>/dev/null
check language_file_sent cmp languages.xlg rel/lang/de.xlg
# Host decides the URLs, so documents point where the client came from (a proxy too).
curl -sS --cacert "$ca" -d app=vantor -d ver=5.5 "https://localhost:$port/test/format0$setup" >by_name.body
requests=$((requests + 1))
has by_name "<files>https://localhost:$port/files/extra.bin#sha256="
curl -sS --cacert "$ca" -H 'Host: evil"<x>' -d app=vantor -d ver=5.5 "$base/test/format0$setup" >bad_host.body
requests=$((requests + 1))
has bad_host "<files>https://127.0.0.1:$port/files/"

# Requests the server turns away.
while IFS='|' read -r name path code; do
  [ -z "$name" ] && continue
  post "$name" "$path" app=vantor ver=5.5
  if [ "$status" = "$code" ]; then pass; else fail "$name: HTTP $status, expected $code" "$name.body"; fi
done <<EOF2
post_404|/test/404$setup|404
unknown_endpoint|/cgi/other.php|404
unknown_switch|/test/bogus$setup|400
switch_without_target|/test/slow|400
EOF2
head -c 100000 /dev/zero | tr '\0' 'a' >big_field
status=$(curl -sS --cacert "$ca" -o big.body -w '%{http_code}' --data-binary @big_field "$base$setup")
requests=$((requests + 1))
check oversized_request test "$status" = 413

# --- static files --------------------------------------------------------------
# get NAME PATH: body in NAME.body, headers in NAME.head, curl's exit in $rc.
get() {
  curl -sS --cacert "$ca" -o "$1.body" -D "$1.head" "$base$2" 2>"$1.err"
  rc=$?
  requests=$((requests + 1))
}
for f in files/base.bin files/more.bin files/extra.bin files/search.bin lang/de.xlg \
  setup/VantorSetup-5.5.exe; do
  name=get_${f//[\/.]/_}
  get "$name" "/$f"
  check "$name" cmp "$name.body" "rel/$f"
  check "${name}_length" grep -qi "^content-length: $(stat -c %s "rel/$f")" "$name.head"
done
# name | path | curl exit | body: same, half, or HTTP status | chunked?
while IFS='|' read -r name path want_rc want_body chunked; do
  [ -z "$name" ] && continue
  get "$name" "$path"
  [ "$rc" = "$want_rc" ] && pass || fail "$name: curl exit $rc, expected $want_rc" "$name.err"
  size=$(stat -c %s rel/setup/VantorSetup-5.5.exe)
  case $want_body in
    same) check "${name}_body" cmp "$name.body" rel/setup/VantorSetup-5.5.exe ;;
    half) check "${name}_body" cmp "$name.body" <(head -c $((size / 2)) rel/setup/VantorSetup-5.5.exe) ;;
    *) check "${name}_status" grep -q "^HTTP/1.1 $want_body" "$name.head" ;;
  esac
  if [ "$chunked" = yes ]; then
    check "${name}_chunked" grep -qi '^transfer-encoding: chunked' "$name.head"
    check "${name}_no_length" bash -c "! grep -qi '^content-length' $name.head"
  fi
done <<EOF2
chunked|/test/chunked/setup/VantorSetup-5.5.exe|0|same|yes
slow|/test/slow/setup/VantorSetup-5.5.exe|0|same|no
slow_chunked|/test/slow,chunked/setup/VantorSetup-5.5.exe|0|same|yes
cut|/test/cut/setup/VantorSetup-5.5.exe|18|half|no
cut_chunked|/test/cut,chunked/setup/VantorSetup-5.5.exe|18|half|yes
get_404|/test/404/files/base.bin|0|404|no
not_in_release|/release.manifest|0|404|no
no_such_file|/files/none.bin|0|404|no
EOF2
check not_found_page grep -q '<html>' not_in_release.body
# A byte range gets exactly its bytes, also when it ends inside a piece, and
# nothing more: the next answer on the same connection must still be whole.
curl -sS --cacert "$ca" -r 70000-70099 -o range.body "$base/setup/VantorSetup-5.5.exe" \
  --next -sS --cacert "$ca" -o after_range.body "$base/files/base.bin" 2>range.err
requests=$((requests + 2))
check range_body cmp range.body <(tail -c +70001 rel/setup/VantorSetup-5.5.exe | head -c 100)
check after_range_body cmp after_range.body rel/files/base.bin
# A path that climbs out of the folder never reaches a file.
status=$(curl -sS --cacert "$ca" --path-as-is -o climb.body -w '%{http_code}' "$base/files/../release.manifest")
requests=$((requests + 1))
check no_climbing bash -c "[ '$status' = 404 ] || [ '$status' = 400 ]"

# --- TLS -----------------------------------------------------------------------
curl -sS -o /dev/null "$base/files/base.bin" 2>untrusted.err
check untrusted_refused test $? -eq 60
curl -sS -o /dev/null "http://127.0.0.1:$port/files/base.bin" 2>plain.err
check plain_http_refused test $? -ne 0

# --- the log: one line per request -------------------------------------------
check log_setup_line grep -q "^127.0.0.1 POST $setup 200 app=vantor ver=5.5 (files)$" main.log
check log_switch_line grep -q "^127.0.0.1 GET /test/slow,chunked/setup/VantorSetup-5.5.exe 200 \[slow,chunked\]$" main.log
check log_lines test "$(grep -c '^127.0.0.1 ' main.log)" -eq "$requests"

# A client that hangs up in the middle of a body leaves the server serving.
curl -sS --cacert "$ca" "$base/test/slow/setup/VantorSetup-5.5.exe" 2>/dev/null | head -c 100 >/dev/null
get after_hangup /files/base.bin
check after_hangup cmp after_hangup.body rel/files/base.bin
check alive_after_hangup kill -0 "$main_pid"

# --- switches for the whole run, or for files only ----------------------------
# This one with a given certificate and key.
start_server run rel --cert "$work/certs/server.pem" --key "$work/certs/server.key" --port 0 \
  --switch status3,chunked --files-switch cut || fail "second server start" run.log
run_pid=$last_pid
check no_ca_reported test -z "$ca"
ca=$work/certs/ca.pem
curl -sS --cacert "$ca" -d app=vantor -d ver=5.5 -D run_post.head "https://127.0.0.1:$port$setup" >run_post.body
has run_post '<code>3</code>'
check run_post_chunked grep -qi '^transfer-encoding: chunked' run_post.head
curl -sS --cacert "$ca" -o run_get.body "https://127.0.0.1:$port/files/extra.bin" 2>/dev/null
check run_files_cut test $? -eq 18
start_server files rel --self-signed certs --port 0 --format 0 --files-switch 404 \
  --public-url https://cdn.localhost:8443/vantor/ || fail "third server start" files.log
files_pid=$last_pid
check ca_reused test "$ca" = "$work/certs/ca.pem"
check ca_unchanged cmp "$ca" ca_first.pem
curl -sS --cacert "$ca" -d app=vantor -d ver=5.5 "https://127.0.0.1:$port$setup" >files_post.body
has files_post '<format>0</format>'
has files_post '<files>https://cdn.localhost:8443/vantor/files/extra.bin#sha256='
status=$(curl -sS --cacert "$ca" -o /dev/null -w '%{http_code}' "https://127.0.0.1:$port/files/extra.bin")
check files_switch_404 test "$status" = 404

# --- shutdown ------------------------------------------------------------------
for pair in "$main_pid TERM main" "$run_pid INT run" "$files_pid TERM files"; do
  read -r pid signal name <<<"$pair"
  stop_server "$pid" "$signal"
  check "stopped_by_${signal}_$name" test "$stopped_status" -eq 0
  check "stopped_log_$name" grep -q '^vantor-server: stopped$' "$name.log"
done

report
