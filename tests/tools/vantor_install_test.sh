#!/usr/bin/env bash
# vantor-install end to end: a script with every item kind, packed by
# vantor-pack, installed into a private machine root; the machine's state
# (files with sizes and CRCs, records by their item counts, shortcuts and
# profile files by content, the registry store) is compared with an expected
# state after install, reinstall into the same folder, install into another
# folder, and the uninstall of each record. Bad input must change nothing.
# Usage: vantor_install_test.sh VANTOR_PACK VANTOR_INSTALL EXPECTED_DIR [--update]
set -u
pack=$(realpath "${1:?usage: vantor_install_test.sh VANTOR_PACK VANTOR_INSTALL EXPECTED_DIR}")
install=$(realpath "${2:?usage}")
expected=$(realpath "${3:?usage}")
update=${4:-}
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
root=$work/root
mkdir -p "$root"

. "$(dirname "$(realpath "$0")")/exit_checks.sh"

# The machine's state, with the root's path written as ROOT.
state() {
  (
    cd "$root" || exit 1
    find . -path ./machine -prune -o -type f -print | LC_ALL=C sort | while read -r f; do
      case $f in
        *.log) echo "record $f $("$pack" dump "$f" | grep -c '<i type=') items" ;;
        *.desktop | *.ini | */share/applications/*) sed "s|^|content $f: |" "$f" ;;
        *) echo "file $f $(wc -c <"$f") $(cksum <"$f" | cut -d' ' -f1)" ;;
      esac
    done
    find . -path ./machine -prune -o -type d -empty -print | LC_ALL=C sort | sed 's/^/empty /'
    for store in machine/registry/*.reg; do
      [ -e "$store" ] || continue
      # String values are shown as text, line breaks as \r and \n.
      perl -ne 'if (/^V (\S+) ([12]) ([0-9A-Fa-f]*)$/) { my ($n, $k, $t) = ($1, $2, pack("H*", $3));
                  $t =~ s/\r/\\r/g; $t =~ s/\n/\\n/g; print "V $n $k $t\n" } else { print }' \
        "$store" | sed "s|^|$store: |"
    done
  ) | sed "s|$root|ROOT|g"
}
check_state() {  # check_state NAME: the state must equal EXPECTED_DIR/NAME.state
  local name=$1
  state >"$name.state"
  if [ "$update" = --update ]; then cp "$name.state" "$expected/$name.state"; fi
  if diff -u "$expected/$name.state" "$name.state"; then
    passed=$((passed + 1))
  else
    fail "state after $name"
  fi
}

# The script and its files, shared with the Windows test of vantor-install.
expect_exit pack 0 cmake -DPACK="$pack" -DOUT="$work" -DPROGRAM=/bin/true -DLINK=Readme \
  -P "$script_dir/install_script/make_setup.cmake"

run() { "$install" --root "$root" --quiet "$@"; }

# Bad input changes nothing on a machine with its standard folders.
. "$script_dir/machine_root.sh"
make_machine_root "$root"
expect_exit missing_container 2 run nothere.bin
check_state empty
head -c 300 setup.bin >cut.bin
expect_exit cut_container 2 run cut.bin
printf 'VANTOR?' >foreign.bin
expect_exit foreign_container 2 run foreign.bin
sed 's|&lt;install&gt;about.txt|\&lt;nosuchmacro\&gt;about.txt|' script.xml >bad.xml
"$pack" script bad.xml -o bad.bin --files files >/dev/null 2>&1
expect_exit impossible_path 2 run bad.bin
expect_exit relative_folder 2 run setup.bin --folder relative/place
expect_exit bad_answers 2 run setup.bin --answers maybe
expect_exit no_record 2 run --uninstall "$root/none.log"
check_state empty

# The application is running (another process holds its mutex): Cancel ends
# with 3, and OK given again and again gives up instead of asking forever.
mkdir -p "$root/machine/mutexes"
# The posix mutexes are whole-file record locks (fcntl), which flock(1) does
# not take; perl holds one (struct flock as on 64-bit Linux).
perl -e 'use Fcntl; open(my $f, ">>", $ARGV[0]) or die "$!";
         fcntl($f, F_SETLKW, pack("s s x4 q q i x4", F_WRLCK, SEEK_SET, 0, 0, 0)) or die "$!";
         $| = 1; print "held\n"; sleep 120' "$root/machine/mutexes/VantorToolRunning" >holder.out &
holder=$!
for _ in $(seq 1 100); do
  grep -q held holder.out 2>/dev/null && break
  sleep 0.05
done
expect_exit running_cancel 3 run setup.bin --answers cancel
grep -q 'is still running' running_cancel.out || fail "running_cancel names the application"
expect_exit running_ok 3 run setup.bin --answers default
kill "$holder"
wait "$holder" 2>/dev/null
check_state empty

expect_exit install 0 run setup.bin --components 1
check_state install
# The same folder again: a reinstall, with the file questions answered yes.
expect_exit reinstall 0 run setup.bin --components 1 --answers yes
check_state reinstall
expect_exit other_folder 0 run setup.bin --folder "$root/other" --group "Vantor Tool 2" --answers yes
check_state other

other_log="$root/other/tool.log"
first_log=$(find "$root/home" -name tool.log | head -1)
# A renamed file, INI and profile entries and the folders around them have no
# undo items, so the installation folder stays and the reversal ends with 1;
# everything with an undo item is gone.
expect_exit uninstall_other 1 run --uninstall "$other_log"
check_state uninstall_other
expect_exit uninstall_first 1 run --uninstall "$first_log"
check_state uninstall_first
expect_exit record_gone 2 run --uninstall "$first_log"

expect_exit help 0 "$install" --help
grep -q '3  cancelled' help.out || fail "help lists the exit codes"

report
