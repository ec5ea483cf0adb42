#!/usr/bin/env bash
# VantorSetup.exe with its window under Wine, driven by vantor-uidriver as a
# person would through the window against vantor-server on 127.0.0.1: Typical
# and Advanced installs (a component left out, another folder whose label's
# access key moves the focus into its edit, another Start menu group) with
# the installed files and registry value checked, Exit on Welcome, German
# and downloaded French captions, Cancel on a choice page, a server message;
# then the running application's dialog (Cancel ends Setup with nothing
# written, OK once it has ended installs), both overwrite
# questions (Overwrite, No, Rename with a name asked again, Yes), a folder
# chosen in the shell folder tree, and Cancel and close while the files
# download (Continue, Stop) with the exit codes. A PNG of every page and
# dialog visited goes to SCREENSHOTS; SCREENSHOTS/look has every page in
# German, Croatian and a long made-up language at 96, 120 and 144 DPI and in a
# high-contrast theme (vantor_setup_window_look.sh). scripts/test runs it with
# the prefix, display and wineserver of the windows tests.
# Usage: vantor_setup_window_test.sh WINE VANTOR_SETUP_EXE UIDRIVER_EXE VANTOR_PACK
#        VANTOR_SERVER HTTPS_TEST_SERVER LANGUAGE_SOURCE SCREENSHOTS
set -u
usage="usage: vantor_setup_window_test.sh WINE SETUP_EXE UIDRIVER_EXE PACK SERVER HTTPS_SERVER LANGUAGE SCREENSHOTS"
wine=${1:?$usage}
setup_exe=$(realpath "${2:?$usage}")
driver=$(realpath "${3:?$usage}")
pack=$(realpath "${4:?$usage}")
server=$(realpath "${5:?$usage}")
https_server=$(realpath "${6:?$usage}")
language=$(realpath "${7:?$usage}")
mkdir -p "${8:?$usage}"
shots=$(realpath "$8")
work=$(mktemp -d)
tools_dir=$(dirname "$(realpath "$0")")
. "$tools_dir/server_test_lib.sh"
trap 'kill_servers; rm -rf "$work"' EXIT
cd "$work" || exit 1

# The test release, with an application, an optional component (bin\app.bin),
# a Start menu group with a shortcut and a registry value naming the folder.
make_release_sources src "$language"
cat >src/base.xml <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<objects>
 <o type="TXObjectComponent">
  <p name="ObjClassName">TXInstall</p>
  <o name="Obj">
   <p name="Title">Vantor Calendar (base)</p>
   <p name="DefaultFolderName">&lt;pf&gt;Vantor Window Test</p>
   <p name="DefaultGroupName">Vantor Window Test</p>
   <o name="AppItems">
    <i name="Calendar"><p name="Title">Vantor Calendar</p><p name="Folder">&lt;install&gt;</p></i>
   </o>
   <o name="Items">
    <i type="TXUIComponentItem"><p name="Section">isComponent</p><p name="Title">Sample calendars</p><p name="Idx">1</p></i>
    <i type="TXUIFileItem"><p name="Section">isFile</p><p name="FileName">&lt;install&gt;readme.txt</p></i>
    <i type="TXUIRegValItem"><p name="Section">isReg</p><p name="RootID">2147483649</p><p name="KeyName">Software\Vantor\WindowTest</p><p name="ValueName">Path</p><p name="ValueType">optrString</p><p name="Value">&lt;install&gt;</p></i>
    <i type="TXUIGroupItem"><p name="Section">isGroup</p><p name="GroupName">&lt;group&gt;</p></i>
    <i type="TXUIIconItem"><p name="Section">isIcon</p><p name="LinkName">&lt;group&gt;/Readme</p><p name="FileName">&lt;install&gt;readme.txt</p></i>
   </o>
  </o>
 </o>
</objects>
XML
sed -i 's#<i type="TXUIFileItem">#<i type="TXUIFileItem"><p name="Section">isFile</p><p name="Component">1</p>#' src/more.xml
# A language only the server offers: French, made from the English texts.
sed -e 's/^@Name = .*/@Name = Français/; s/^@LgID = .*/@LgID = 1036/' \
  -e 's/^00000001 = .*/00000001 = 1036/; s/^00000002 = .*/00000002 = fr/' \
  -e 's/^00000003 = .*/00000003 = Français/; s/^81005E3F = .*/81005E3F = Démarrer/' \
  -e 's/^81008C1F = .*/81008C1F = Quitter/' "$(dirname "$language")/en.txt" >src/fr.txt
printf 'language = fr.txt\n' >>src/release.txt
# No newer installer and no link to open when the window closes.
sed -i '/^installer/d; /^link/d' src/release.txt
check release "$pack" release src/release.txt -o rel

# serve NAME ARGS...: a vantor-server the Wine prefix trusts, at $url; the
# flows cannot go on without it.
serve() {
  if start_wine_server "$@"; then
    pass
  else
    fail "server $1" "$1.log"
    report
    exit 1
  fi
}
serve plain rel

# flow NAME CODE SETUP_ARGS...: starts the installer, runs the driver script
# NAME.steps (from stdin; @SHOTS@ stands for the screenshot folder) and checks
# that every step passed and the installer exited with CODE (1: the user left
# an attempt unfinished). The installer's attempt log is NAME.log.
flow() {
  local name=$1 code=$2
  shift 2
  sed "s#@SHOTS@#Z:$shots#g" >"$name.steps"
  timeout 300 "$wine" "$setup_exe" "-server:$url" "-log:Z:$work/$name.log" "$@" \
    >"$name.setup.out" 2>&1 &
  local setup_pid=$!
  timeout 300 "$wine" "$driver" "Z:$work/$name.steps" "Z:$work/$name.driver.log" \
    >"$name.driver.out" 2>&1
  local driven=$?
  wait "$setup_pid"
  local ended=$?
  if [ "$driven" -ne 0 ]; then
    fail "$name: driver" "$name.driver.log"
    # A window left open would hold the next flow.
    "$wine" "$driver" /dev/null >/dev/null 2>&1
  elif [ "$ended" -ne "$code" ]; then
    fail "$name: installer exit $ended, expected $code" "$name.setup.out"
  else
    pass
  fi
}

# Escape on Welcome is its Exit button: the window closes without a question.
flow welcome_exit 0 <<'EOF'
find VantorSetupWindow * 30000
wait Button Start
wait Button Exit
shot @SHOTS@/welcome_en.png
key escape
gone 10000
EOF

# Opening the language box fetches the server's languages once; the French
# one is then offered and switches the captions.
flow language_download 0 <<'EOF'
find VantorSetupWindow * 30000
drop 1
combo 1 Français
wait Button Démarrer 5000
wait Button Quitter 5000
shot @SHOTS@/welcome_fr.png
click Quitter
gone 10000
EOF

# German from the language box: every caption follows, then Typical installs.
flow typical_de 0 <<'EOF'
find VantorSetupWindow * 30000
combo 1 Deutsch
wait Button Starten 5000
wait Button Beenden 5000
shot @SHOTS@/welcome_de.png
click Starten
wait Static "Installation abgeschlossen" 120000
wait Button "Fertig stellen"
shot @SHOTS@/finish_de.png
click "Fertig stellen"
gone 20000
EOF
folder=$(sed -n 's/.*installation: into //p' typical_de.log | tr -d '\r' | head -n 1)
unix_folder=$("$wine" winepath -u "$folder" 2>/dev/null | tr -d '\r')
check typical_folder_named test -n "$folder"
check typical_readme cmp "$unix_folder/readme.txt" src/payload/readme.txt
check typical_component cmp "$unix_folder/bin/app.bin" src/payload/app.bin
check typical_registry bash -c "'$wine' reg query 'HKCU\\Software\\Vantor\\WindowTest' /v Path 2>/dev/null | tr -d '\\r' | grep -qiF 'Vantor Window Test'"
[ -n "$unix_folder" ] && [ -d "$unix_folder" ] && rm -rf "$unix_folder"

# Advanced: the component left out, another folder and another group.
flow advanced 0 <<'EOF'
find VantorSetupWindow * 30000
combo 0 Advanced
click Start
wait Static "Select Components" 120000
shot @SHOTS@/components_en.png
tick 1
click "Next >"
wait Static "Choose Destination Folder"
type "C:\Vantor Window Advanced"
shot @SHOTS@/folder_en.png
# The label over the folder's edit takes the next free access key (S): Alt+S
# moves the focus into the edit, which selects its text to be typed over. A
# typed text leaves no selection, so EM_GETSEL (176) answers 0 until then.
altkey s
until Edit 176 0 0
shot @SHOTS@/folder_label_key_en.png
click "Next >"
wait Static "Select Start Menu Folder"
type "Vantor Window Group"
shot @SHOTS@/icons_en.png
click "Next >"
wait Button Install
shot @SHOTS@/start_en.png
click Install
wait Static "Installation complete" 120000
shot @SHOTS@/finish_en.png
click Finish
gone 20000
EOF
# German Advanced through every choice page, then Cancel on the Start page:
# Resume keeps the page, Exit Setup ends the program with nothing installed.
flow advanced_de_exit 1 <<'EOF'
find VantorSetupWindow * 30000
combo 1 Deutsch
combo 0 Benutzerdefiniert
click Starten
wait Static "Komponenten auswählen" 120000
shot @SHOTS@/components_de.png
click "Weiter >"
wait Static "Zielordner auswählen"
shot @SHOTS@/folder_de.png
click "Weiter >"
wait Static "Startmenü-Ordner auswählen"
shot @SHOTS@/icons_de.png
click "Weiter >"
wait Button Installieren
shot @SHOTS@/start_de.png
click Abbrechen
find VantorMessageDialog * 10000
shot @SHOTS@/cancel_question_de.png
click Fortsetzen
gone 10000
find VantorSetupWindow * 10000
wait Button Installieren
click Abbrechen
find VantorMessageDialog * 10000
click "Setup beenden"
gone 10000
EOF
default_c=$("$wine" winepath -u 'C:\Program Files\Vantor Window Test' 2>/dev/null | tr -d '\r')
check advanced_de_exit_nothing_installed test ! -e "$default_c/readme.txt"

prefix_c=$("$wine" winepath -u 'C:\' 2>/dev/null | tr -d '\r')
check advanced_readme cmp "$prefix_c/Vantor Window Advanced/readme.txt" src/payload/readme.txt
check advanced_component_left_out test ! -e "$prefix_c/Vantor Window Advanced/bin/app.bin"
check advanced_group bash -c "find '$prefix_c/users' -type d -name 'Vantor Window Group' | grep -q ."
check advanced_registry bash -c "'$wine' reg query 'HKCU\\Software\\Vantor\\WindowTest' /v Path 2>/dev/null | tr -d '\\r' | grep -qiF 'Vantor Window Advanced'"
rm -rf "$prefix_c/Vantor Window Advanced"
find "$prefix_c/users" -type d -name 'Vantor Window Group' -exec rm -rf {} + 2>/dev/null
"$wine" reg delete 'HKCU\Software\Vantor\WindowTest' /f >/dev/null 2>&1

# A server message instead of the product: shown in a dialog, then the
# wizard is back on Welcome for another attempt.
serve message --switch message rel
flow server_message 0 <<'EOF'
find VantorSetupWindow * 30000
click Start
find VantorMessageDialog * 60000
shot @SHOTS@/server_message_en.png
click OK
gone 10000
find VantorSetupWindow * 10000
wait Button Start 30000
wait Button Exit
click Exit
gone 10000
EOF

# --- Running application, overwrite questions, folder tree, cancelled download
# A release of its own: an application the installer finds running while the
# mutex named below exists (the driver holds it), readme.txt whose overwrite
# question offers Rename/Overwrite/Cancel and the component's bin\app.bin
# whose question is Yes/No; no group, so Advanced has no Start menu page.
mkdir -p flows_src
cp -r src/. flows_src/
cat >flows_src/base.xml <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<objects>
 <o type="TXObjectComponent">
  <p name="ObjClassName">TXInstall</p>
  <o name="Obj">
   <p name="Title">Vantor Calendar (base)</p>
   <p name="DefaultFolderName">&lt;pf&gt;Vantor Window Flows</p>
   <p name="DefaultFolderExt">Vantor Window Flows</p>
   <o name="AppItems">
    <i name="Calendar"><p name="Title">Vantor Calendar</p><p name="Folder">&lt;install&gt;</p><p name="Mutex">VantorWindowTestRunning</p><p name="MutexTitle">Vantor Calendar</p></i>
   </o>
   <o name="Items">
    <i type="TXUIComponentItem"><p name="Section">isComponent</p><p name="Title">Sample calendars</p><p name="Idx">1</p></i>
    <i type="TXUIFileItem"><p name="Section">isFile</p><p name="Options">optfRename</p><p name="FileName">&lt;install&gt;readme.txt</p></i>
   </o>
  </o>
 </o>
</objects>
XML
sed -i 's#<i type="TXUIFileItem">#<i type="TXUIFileItem"><p name="Options">optfConfirmOverwrite</p>#' flows_src/more.xml
check flows_release "$pack" release flows_src/release.txt -o flows_rel
printf 'old readme\n' >old_readme.txt
printf 'old app\n' >old_app.bin
# place_old FOLDER: the files an earlier copy left in FOLDER (a Unix path).
place_old() {
  rm -rf "$1" && mkdir -p "$1/bin" && cp old_readme.txt "$1/readme.txt" &&
    cp old_app.bin "$1/bin/app.bin"
}
flows_default=$("$wine" winepath -u 'C:\Program Files\Vantor Window Flows' 2>/dev/null | tr -d '\r')
serve flows flows_rel

# The application is running when the run starts: its dialog asks while the
# run waits (meanwhile the window shows no Cancel and refuses to close);
# Cancel there stops the run before anything is written and Setup ends
# unfinished, without a Finish page that would start the program.
rm -rf "$flows_default"
flow running_cancel 1 <<'EOF'
hold VantorWindowTestRunning
find VantorSetupWindow * 30000
click Start
find VantorMessageDialog * 60000
wait Button OK
wait Button Cancel
shot @SHOTS@/running_app_en.png
find VantorSetupWindow * 10000
hidden Button Cancel
close
find VantorMessageDialog * 10000
click Cancel
gone 10000
EOF
check running_cancel_nothing_written test ! -e "$flows_default"

# Advanced, the folder chosen in the shell folder tree (the edit follows it
# with the script's folder name appended), an earlier copy there, and the
# application running: the Installing page has no Cancel and stays when
# closed; OK while the application still runs asks again, OK after it ended
# installs; readme.txt is overwritten, bin\app.bin kept (No).
tree_folder="$prefix_c/Vantor Window Tree/Vantor Window Flows"
place_old "$tree_folder"
flow tree_running_overwrite 0 <<'EOF'
hold VantorWindowTestRunning
find VantorSetupWindow * 30000
combo 0 Advanced
click Start
wait Static "Select Components" 120000
click "Next >"
wait Static "Choose Destination Folder"
tree "*/*C:*/Vantor Window Tree"
text Edit "C:\Vantor Window Tree\Vantor Window Flows"
shot @SHOTS@/folder_tree_en.png
click "Next >"
wait Button Install
click Install
find VantorMessageDialog * 60000
find VantorSetupWindow * 10000
wait Static Installing... 10000
hidden Button Cancel
shot @SHOTS@/installing_en.png
close
find VantorMessageDialog * 10000
click OK
gone 10000
find VantorMessageDialog * 10000
release VantorWindowTestRunning
click OK
gone 10000
find VantorMessageDialog * 30000
wait Button Rename
wait Button Overwrite
shot @SHOTS@/overwrite_rename_en.png
click Overwrite
gone 10000
find VantorMessageDialog * 30000
wait Button Yes
shot @SHOTS@/overwrite_yes_no_en.png
click No
gone 10000
find VantorSetupWindow * 10000
wait Static "Installation complete" 60000
click Finish
gone 20000
EOF
check tree_overwritten cmp "$tree_folder/readme.txt" flows_src/payload/readme.txt
check tree_kept cmp "$tree_folder/bin/app.bin" old_app.bin
rm -rf "$prefix_c/Vantor Window Tree"

# Rename: a name that exists is asked again; the new file goes under the
# last name, the old readme.txt stays; Yes replaces bin\app.bin.
place_old "$flows_default"
flow overwrite_rename 0 <<'EOF'
find VantorSetupWindow * 30000
click Start
find VantorMessageDialog * 60000
click Rename
gone 10000
find VantorMessageDialog * 10000
type readme.txt
click OK
gone 10000
find VantorMessageDialog * 10000
type readme-new.txt
shot @SHOTS@/rename_input_en.png
click OK
gone 10000
find VantorMessageDialog * 30000
click Yes
gone 10000
find VantorSetupWindow * 10000
wait Button Finish 60000
click Finish
gone 20000
EOF
check rename_old_kept cmp "$flows_default/readme.txt" old_readme.txt
check rename_new_written cmp "$flows_default/readme-new.txt" flows_src/payload/readme.txt
check rename_yes_replaced cmp "$flows_default/bin/app.bin" flows_src/payload/app.bin
rm -rf "$flows_default"

# Cancel while the files download (the server holds back each piece):
# Continue keeps downloading on the page; closing the window asks the same,
# and Stop ends Setup with nothing installed.
serve slow --files-switch slow --slow-ms 3000 flows_rel
flow download_cancel 1 <<'EOF'
find VantorSetupWindow * 30000
click Start
wait Button Cancel 30000
click Cancel
find VantorMessageDialog * 10000
wait Button Stop
wait Button Continue
shot @SHOTS@/download_cancel_en.png
click Continue
gone 10000
find VantorSetupWindow * 10000
wait Button Cancel
close
find VantorMessageDialog * 10000
click Stop
gone 10000
EOF
check download_cancel_nothing_installed test ! -e "$flows_default"

# The look in German and Croatian at 96, 120 and 144 DPI, in a file of its own.
. "$tools_dir/vantor_setup_window_look.sh"

report
