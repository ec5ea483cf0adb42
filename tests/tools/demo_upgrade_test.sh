#!/usr/bin/env bash
# The demo's upgrade path on a private machine root: the release of Vantor
# Calendar 5.4.0.0 installed into a folder of the user's choice, then 5.4.1.0,
# whose search script must find that folder through the registry and install
# there; the merged record must name the files of both versions; the uninstall
# sequence (vantor-uninstall, the native form of VantorUninstall.exe) must then
# leave the machine as it was before the first install. A damaged record must
# change nothing.
# The releases are built by demo/release/make-release from stand-ins of the
# two calendar programs: tiny PE files with the calendar's own version
# resource (the real ones come from the windows build).
# Usage: demo_upgrade_test.sh VANTOR_PACK VANTOR_INSTALL VANTOR_UNINSTALL DEMO_DIR
set -u
pack=$(realpath "${1:?usage: demo_upgrade_test.sh VANTOR_PACK VANTOR_INSTALL VANTOR_UNINSTALL DEMO_DIR}")
install=$(realpath "${2:?usage}")
uninstall=$(realpath "${3:?usage}")
demo=$(realpath "${4:?usage}")
for tool in i686-w64-mingw32-windres i686-w64-mingw32-gcc; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is missing (scripts/bootstrap installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
root=$work/root
mkdir -p "$root"

. "$(dirname "$(realpath "$0")")/exit_checks.sh"
check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then passed=$((passed + 1)); else fail "$name"; fi
}

# Files with sizes and checksums, empty folders, and the registry store with
# string values as text. The empty vendor key Software\Vantor stays after an
# uninstall on purpose: other Vantor products may keep their keys below it.
state() {
  (
    cd "$root" || exit 1
    find . -path ./machine -prune -o -type f -print | LC_ALL=C sort |
      while read -r f; do echo "file $f $(wc -c <"$f") $(cksum <"$f" | cut -d' ' -f1)"; done
    find . -path ./machine -prune -o -type d -empty -print | LC_ALL=C sort | sed 's/^/empty /'
    cat machine/registry/*.reg 2>/dev/null | grep -vx 'K Software\\Vantor'
  )
}
# A string value of the registry store below KEY, decoded.
reg_value() {  # reg_value KEY NAME
  perl -e 'my ($key, $name) = @ARGV; my $in = 0;
           while (<STDIN>) { chomp; if (/^K (.*)$/) { $in = $1 eq $key; next }
             if ($in && /^V (\S+) 1 ([0-9a-fA-F]*)$/ && $1 eq $name) { print pack("H*", $2); exit } }' \
    "$1" "$2" <"$root/machine/registry/HKEY_CURRENT_USER.reg"
}
entry='Software\Microsoft\Windows\CurrentVersion\Uninstall\VantorCalendar'

# Stand-ins of the two calendar versions and of the uninstaller.
printf 'void Start(void) {}\n' >stub.c
mkdir -p programs/5.4.0.0 programs/5.4.1.0
for version in 5.4.0.0 5.4.1.0; do
  IFS=. read -r v1 v2 v3 v4 <<<"$version"
  i686-w64-mingw32-windres -I "$demo/calendar" -DCALENDAR_V1="$v1" -DCALENDAR_V2="$v2" \
    -DCALENDAR_V3="$v3" -DCALENDAR_V4="$v4" "$demo/calendar/calendar.rc" -O coff -o "res-$version.o" &&
    i686-w64-mingw32-gcc -Os -s -nostdlib -nostartfiles -Wl,-e,_Start stub.c "res-$version.o" \
      -o "programs/$version/VantorCalendar.exe" || { echo "cannot build the stand-ins"; exit 1; }
done
printf 'uninstaller stand-in\n' >VantorUninstall.exe
expect_exit make_release 0 "$demo/release/make-release" "$pack" programs VantorUninstall.exe releases
r1=releases/5.4.0.0/files
r2=releases/5.4.1.0/files

run() { "$install" --root "$root" --quiet "$@"; }
# What every Windows machine has: its standard folders, the Start menu's
# Programs folder and the list of installed programs.
. "$(dirname "$(realpath "$0")")/machine_root.sh"
make_machine_root "$root"
mkdir -p "$root/home/.local/share/applications" "$root/machine/registry"
printf '%s\n' 'K Software' 'K Software\Microsoft' 'K Software\Microsoft\Windows' \
  'K Software\Microsoft\Windows\CurrentVersion' \
  'K Software\Microsoft\Windows\CurrentVersion\Uninstall' >"$root/machine/registry/HKEY_CURRENT_USER.reg"
before=$(state)
folder="$root/home/.local/opt/My Calendar"

expect_exit install_5400 0 run --search "$r1/search.bin" "$r1/calendar-5.4.0.0.bin" --folder "$folder"
check "5.4.0.0 program installed" cmp -s "$folder/VantorCalendar.exe" programs/5.4.0.0/VantorCalendar.exe
check "5.4.0.0 holidays installed" test -f "$folder/holidays-2026.txt"
check "5.4.0.0 entry" test "$(reg_value "$entry" DisplayVersion)" = 5.4.0.0
check "desktop shortcut" test -f "$root/home/Desktop/Vantor Calendar.lnk"

expect_exit upgrade_5410 0 run --search "$r2/search.bin" "$r2/calendar-5.4.1.0.bin"
check "the search found the chosen folder" grep -q "installed into $folder/" upgrade_5410.out
check "5.4.1.0 program replaced 5.4.0.0" cmp -s "$folder/VantorCalendar.exe" programs/5.4.1.0/VantorCalendar.exe
check "5.4.1.0 entry" test "$(reg_value "$entry" DisplayVersion)" = 5.4.1.0
check "one entry, reused" test "$(grep -c '^K .*Uninstall\\VantorCalendar' "$root/machine/registry/HKEY_CURRENT_USER.reg")" = 1
check "default folder untouched" test ! -e "$root/home/.local/opt/Vantor Calendar"
"$pack" dump "$folder/VantorCalendar.log" >record.xml 2>&1
for name in holidays-2026.txt holidays-2027.txt VantorCalendar.exe; do
  check "the record deletes $name" grep -q "name=\"FileName\">$folder/$name<" record.xml
done

# A damaged record: a clear refusal, nothing changed.
cp "$folder/VantorCalendar.log" good.log
installed=$(state)
head -c "$(($(wc -c <good.log) / 2))" good.log >"$folder/VantorCalendar.log"
installed_damaged=$(state)
expect_exit damaged_record 2 "$uninstall" "/root:$root" "/file:$folder/VantorCalendar.log" /silent
check "damaged record: nothing changed" test "$installed_damaged" = "$(state)"
cp good.log "$folder/VantorCalendar.log"
check "record restored" test "$installed" = "$(state)"

expect_exit uninstall 0 "$uninstall" "/root:$root" "/file:$folder/VantorCalendar.log" /silent
after=$(state)
if [ "$before" = "$after" ]; then
  passed=$((passed + 1))
else
  fail "the machine after the uninstall differs from before the install"
  diff <(echo "$before") <(echo "$after") | head -20
fi
expect_exit uninstall_again 2 "$uninstall" "/root:$root" "/file:$folder/VantorCalendar.log" /silent

report
