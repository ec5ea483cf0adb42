#!/usr/bin/env bash
# End-to-end checks of the vantor-pack commands as people use them:
# a language file and a setup script through build, inspect and dump.
# Usage: vantor_pack_test.sh VANTOR_PACK LANGUAGE_SOURCE
set -u
pack=${1:?usage: vantor_pack_test.sh VANTOR_PACK LANGUAGE_SOURCE}
source=${2:?usage: vantor_pack_test.sh VANTOR_PACK LANGUAGE_SOURCE}
pack=$(realpath "$pack")
source=$(realpath "$source")
data=$(realpath "$(dirname "${BASH_SOURCE[0]}")/data")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

passed=0
failed=0
check() {  # check NAME COMMAND...: the command must succeed
  local name=$1
  shift
  if "$@" >"$name.out" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
    cat "$name.out"
  fi
}
refuse() {  # refuse NAME PATTERN COMMAND...: the command must fail, saying PATTERN
  local name=$1 pattern=$2
  shift 2
  if "$@" >"$name.out" 2>&1; then
    failed=$((failed + 1))
    echo "FAILED: $name (succeeded)"
  elif ! grep -q -- "$pattern" "$name.out"; then
    failed=$((failed + 1))
    echo "FAILED: $name (no \"$pattern\" in:)"
    cat "$name.out"
  else
    passed=$((passed + 1))
  fi
}

# Language file: compile, inspect, and refuse a cut copy.
check lang "$pack" lang "$source" -o en.xlg
check inspect_lang "$pack" inspect en.xlg
check inspect_words grep -q 'Words' <("$pack" inspect --xml en.xlg)
head -c 300 en.xlg >cut.xlg
refuse inspect_cut 'truncated' "$pack" inspect cut.xlg
printf 'not a container at all' >junk.xlg
refuse inspect_junk 'junk.xlg' "$pack" inspect junk.xlg
printf '@Name = Test\n@LgID = 9\n00000001 = 9\n' >few.txt
refuse missing_keys 'missing' "$pack" lang few.txt -o few.xlg --require-interface-keys

# Setup script: build from XML and files, dump, and rebuild byte for byte.
printf 'hello vantor\n' >readme.txt
mkdir -p files && printf 'MZ-not-really\n' >files/app.bin && cp readme.txt files/
cat >script.xml <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<objects>
 <o type="TXObjectComponent">
  <p name="ObjClassName">TXInstall</p>
  <o name="Obj">
   <p name="Title">Vantor Calendar</p>
   <o name="Items">
    <i type="TXUIFileItem"><p name="FileName">&lt;install&gt;readme.txt</p></i>
    <i type="TXUIFileItem"><p name="FileName">&lt;install&gt;bin\app.bin</p></i>
   </o>
  </o>
 </o>
</objects>
XML
check script "$pack" script script.xml -o setup.bin --files files
check inspect_script "$pack" inspect setup.bin
check dump_summary grep -q '13 bytes, CRC-32 30D421F5' <("$pack" dump setup.bin)
check dump_data "$pack" dump --data -o dumped.xml setup.bin
check rebuild "$pack" script dumped.xml -o again.bin --files files
check same_bytes cmp setup.bin again.bin
sed 's/readme.txt/missing.txt/' script.xml >missing.xml
refuse missing_file 'line 8: file not found' "$pack" script missing.xml -o m.bin --files files
sed 's/TXUIFileItem/TXNoSuchItem/' script.xml >unknown.xml
refuse unknown_class 'line 8: unknown class' "$pack" script unknown.xml -o u.bin --files files
check no_output_left test ! -e m.bin -a ! -e u.bin

# A forged script of 16 KB whose file item holds 4 GiB of zeros, compressed
# inside a compressed item: refused at its bound, not inflated (the timeout only
# keeps a regression from hanging the run).
refuse dump_nested_bomb 'error 44' timeout 120 "$pack" dump "$data/nested_bomb.bin"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
