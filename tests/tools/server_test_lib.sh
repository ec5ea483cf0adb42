# Shared by the vantor-server tests: pass/fail counting, a sample release, and
# starting and stopping servers with bounded waits. Source it after setting
# $work (a fresh folder the caller removes) and cd-ing into it.

passed=0
failed=0
server_pids=()

pass() { passed=$((passed + 1)); }
fail() {  # fail NAME [DETAIL FILE]
  failed=$((failed + 1))
  echo "FAILED: $1"
  if [ -n "${2:-}" ] && [ -f "$2" ]; then sed 's/^/    /' "$2" | head -20; fi
}
check() {  # check NAME COMMAND...: the command must succeed
  local name=$1
  shift
  if "$@" >"$name.out" 2>&1; then pass; else fail "$name" "$name.out"; fi
}
refuse() {  # refuse NAME CODE PATTERN COMMAND...: exit CODE, saying PATTERN
  local name=$1 code=$2 pattern=$3
  shift 3
  "$@" >"$name.out" 2>&1
  local got=$?
  if [ "$got" -ne "$code" ]; then
    fail "$name (exit $got, expected $code)" "$name.out"
  elif ! grep -q -- "$pattern" "$name.out"; then
    fail "$name (no \"$pattern\")" "$name.out"
  else
    pass
  fi
}
report() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# make_release_sources DIR LANGUAGE_SOURCE: two base scripts, one further
# script, a search script, a language and a 300 KB "installer" under DIR, with
# DIR/release.txt naming them.
make_release_sources() {
  local dir=$1 language=$2
  mkdir -p "$dir/payload"
  printf 'hello vantor\n' >"$dir/payload/readme.txt"
  head -c 20000 /dev/urandom >"$dir/payload/app.bin"
  local name item
  for name in base more extra search; do
    case $name in
      base) item='<i type="TXUIFileItem"><p name="FileName">&lt;install&gt;readme.txt</p></i>' ;;
      more) item='<i type="TXUIFileItem"><p name="FileName">&lt;install&gt;bin\app.bin</p></i>' ;;
      *) item='' ;;
    esac
    cat >"$dir/$name.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<objects>
 <o type="TXObjectComponent">
  <p name="ObjClassName">TXInstall</p>
  <o name="Obj">
   <p name="Title">Vantor Calendar ($name)</p>
   <o name="Items">$item</o>
  </o>
 </o>
</objects>
XML
  done
  cp "$language" "$dir/de.txt"
  head -c 300000 /dev/urandom >"$dir/VantorSetup-5.5.exe"
  cat >"$dir/release.txt" <<'EOF2'
# A test release of Vantor Calendar.
app = vantor
version = 5.10.0.0
title = <en>Vantor Calendar</en><hr>Vantor Kalendar</hr>
subtitle = <en>Version 5.10</en>
link = https://localhost/vantor
search = search.xml
base = base.xml
base = more.xml
files = extra.xml
script_files = payload
lgver = ivantor510
language = de.txt
phrases = <phr key="MainTitle">Vantor Kalender</phr>
installer = VantorSetup-5.5.exe
installer_version = 5.5
EOF2
}

# start_server NAME ARGS...: starts vantor-server ($server) in the background
# and sets $port and $ca from its start-up report (bounded wait). Its stderr
# goes to NAME.log.
start_server() {
  local name=$1
  shift
  rm -f "$name.fifo"
  mkfifo "$name.fifo"
  "$server" "$@" >"$name.fifo" 2>"$name.log" &
  server_pids+=($!)
  last_pid=$!
  exec 7<"$name.fifo"
  port=''
  ca=''
  local line
  while read -r -t 60 -u 7 line; do
    case $line in
      "ca "*) ca=${line#ca } ;;
      "listening https://127.0.0.1:"*)
        port=${line#listening https://127.0.0.1:}
        port=${port%/}
        break
        ;;
    esac
  done
  exec 7<&-
  [ -n "$port" ]
}

# start_wine_server NAME ARGS...: start_server with a self-signed CA that the
# Wine prefix ($wine) is made to trust through $https_server; the server's
# address goes to $url (Wine matches DNS names only: localhost, which the
# certificate also names).
start_wine_server() {
  local name=$1
  shift
  url=''
  start_server "$name" --self-signed "ca_$name" --port 0 "$@" &&
    openssl x509 -in "$ca" -outform DER -out "$name.der" &&
    "$https_server" --wine-reg "$name.der" "$name.reg" &&
    "$wine" reg import "$name.reg" >/dev/null 2>&1 &&
    url=https://localhost:$port
}

# stop_server PID SIGNAL: signals it and waits (at most 30 s) for its exit
# status in $stopped_status.
stop_server() {
  local pid=$1 signal=$2
  kill "-$signal" "$pid" 2>/dev/null
  timeout 30 tail --pid="$pid" -f /dev/null
  wait "$pid"
  stopped_status=$?
  local kept=() other
  for other in "${server_pids[@]}"; do
    [ "$other" = "$pid" ] || kept+=("$other")
  done
  server_pids=("${kept[@]}")
}

kill_servers() {
  local pid
  for pid in "${server_pids[@]}"; do
    kill -KILL "$pid" 2>/dev/null
  done
}
