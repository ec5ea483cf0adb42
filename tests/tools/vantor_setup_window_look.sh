# Sourced by vantor_setup_window_test.sh after its flows (it uses that
# script's flow, serve, check, $wine, $shots and $work): the wizard's look in
# German and Croatian, whose captions are the longest of the built-in
# languages, at 96, 120 and 144 DPI. One Advanced install per language and DPI
# against a server whose file downloads are slow, so the download page stays
# long enough to be seen; a screenshot of every page, the cancel question on
# the way, named PAGE_LANGUAGE_DPI.png under $shots/look. People look at them:
# nothing may be clipped, overlap or keep its 96-DPI size.

mkdir -p "$shots/look"
look_shots=$shots/look
# Wine reads the system DPI once per process, from these two values.
look_dpi_keys=('HKCU\Control Panel\Desktop'
  'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts')
look_set_dpi() {
  local key
  for key in "${look_dpi_keys[@]}"; do
    "$wine" reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  done
}
look_reset_dpi() {
  local key
  for key in "${look_dpi_keys[@]}"; do
    "$wine" reg delete "$key" /v LogPixels /f >/dev/null 2>&1
  done
}

serve look_slow --files-switch slow --slow-ms 120 rel

# look_pass CODE DPI LANGUAGE ADVANCED START DOWNLOADING COMPONENTS NEXT FOLDER
#           ICONS INSTALL CANCEL RESUME COMPLETE FINISH
look_pass() {
  local code=$1 dpi=$2
  shift 2
  local language=$1 advanced=$2 start=$3 downloading=$4 components=$5 next=$6 folder=$7
  local icons=$8 install=$9 cancel=${10} resume=${11} complete=${12} finish=${13}
  local tag=${code}_$dpi
  look_set_dpi "$dpi"
  flow "look_$tag" 0 <<EOF
find VantorSetupWindow * 30000
combo 1 "$language"
combo 0 "$advanced"
wait Button "$start" 5000
shot $look_shots/welcome_$tag.png
click "$start"
wait Static "$downloading..." 30000
shot $look_shots/download_$tag.png
wait Static "$components" 120000
shot $look_shots/components_$tag.png
click "$next >"
wait Static "$folder"
shot $look_shots/folder_$tag.png
click "$next >"
wait Static "$icons"
shot $look_shots/icons_$tag.png
click "$next >"
wait Button "$install"
shot $look_shots/start_$tag.png
click "$cancel"
find VantorMessageDialog * 10000
shot $look_shots/cancel_question_$tag.png
click "$resume"
gone 10000
find VantorSetupWindow * 10000
click "$install"
wait Static "$complete" 120000
shot $look_shots/finish_$tag.png
click "$finish"
gone 20000
EOF
  local installed
  installed=$("$wine" winepath -u 'C:\Program Files\Vantor Window Test' 2>/dev/null | tr -d '\r')
  check "look_${tag}_installed" test -f "$installed/readme.txt"
  [ -n "$installed" ] && rm -rf "$installed"
  find "$prefix_c/users" -type d -name 'Vantor Window Test' -exec rm -rf {} + 2>/dev/null
}

url_before_look=$url
look_started=$(date +%s)
for look_dpi in 96 120 144; do
  look_pass de "$look_dpi" Deutsch Benutzerdefiniert Starten "Download läuft" \
    "Komponenten auswählen" Weiter "Zielordner auswählen" "Startmenü-Ordner auswählen" \
    Installieren Abbrechen Fortsetzen "Installation abgeschlossen" "Fertig stellen"
  look_pass hr "$look_dpi" Hrvatski Napredno Pokreni Preuzimanje "Odabir komponenti" Dalje \
    "Odabir odredišne mape" "Odabir mape izbornika Start" Instaliraj Odustani Nastavi \
    "Instalacija je dovršena" Završi
done
look_reset_dpi
"$wine" reg delete 'HKCU\Software\Vantor\WindowTest' /f >/dev/null 2>&1
echo "look passes: $(($(date +%s) - look_started)) s"
url=$url_before_look
