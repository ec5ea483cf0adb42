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

# A made-up language whose every text is 60 % longer than the English one
# (and bracketed, so a cut end shows), only on the server: downloaded
# languages may bring texts longer than any built-in one. It takes Finnish's
# id, so the language box names it "suomi".
look_filler='~ lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt'
look_long() {
  awk -v filler="$look_filler" '{ print "[" $0 " " substr(filler, 1, int(length($0) * 0.6) + 2) "]" }' <<<"$1"
}
awk -v filler="$look_filler" '
  /^@Name = / { print "@Name = Pseudo"; next }
  /^@LgID = / { print "@LgID = 1035"; next }
  /^00000001 = / { print "00000001 = 1035"; next }
  /^00000002 = / { print "00000002 = ps"; next }
  /^00000003 = / { print "00000003 = Pseudo"; next }
  /^[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F] = / {
    key = substr($0, 1, 11); text = substr($0, 12)
    print key "[" text " " substr(filler, 1, int(length(text) * 0.6) + 2) "]"; next
  }
  { print }' "$(dirname "$language")/en.txt" >src/pseudo.txt
cp src/release.txt src/release_look.txt
printf 'language = pseudo.txt\n' >>src/release_look.txt
check look_release "$pack" release src/release_look.txt -o rel_look
serve look_slow --files-switch slow --slow-ms 50 rel_look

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
drop 1
combo 1 "$language"
combo 0 "$advanced"
wait Button "$start" 5000
shot Z:$look_shots/welcome_$tag.png
click "$start"
wait Static "$downloading..." 30000
wait Static "Version 5.10" 30000
shot Z:$look_shots/download_$tag.png
wait Static "$components" 120000
shot Z:$look_shots/components_$tag.png
click "$next >"
wait Static "$folder"
shot Z:$look_shots/folder_$tag.png
click "$next >"
wait Static "$icons"
shot Z:$look_shots/icons_$tag.png
click "$next >"
wait Button "$install"
shot Z:$look_shots/start_$tag.png
click "$cancel"
find VantorMessageDialog * 10000
shot Z:$look_shots/cancel_question_$tag.png
click "$resume"
gone 10000
find VantorSetupWindow * 10000
click "$install"
wait Static "$complete" 120000
shot Z:$look_shots/finish_$tag.png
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
for look_dpi in 96 144; do
  look_pass long "$look_dpi" suomi "$(look_long Advanced)" "$(look_long Start)" \
    "$(look_long Downloading)" "$(look_long "Select Components")" "$(look_long Next)" \
    "$(look_long "Choose Destination Folder")" "$(look_long "Select Start Menu Folder")" \
    "$(look_long Install)" "$(look_long Cancel)" "$(look_long Resume)" \
    "$(look_long "Installation complete")" "$(look_long Finish)"
done
look_reset_dpi

# A high-contrast theme (white on black) at 96 DPI: every colour the window
# paints comes from the system then. Start and Next are pressed with their
# access keys (Alt+S, Alt+N). Wine reports no high contrast, so the
# installer is told to assume it; the colours are the prefix's own, put back
# afterwards.
"$wine" reg export 'HKCU\Control Panel\Colors' colors.reg /y >/dev/null 2>&1
for look_color in 'Window=0 0 0' 'WindowText=255 255 255' 'ButtonFace=0 0 0' \
  'ButtonText=255 255 255' 'Hilight=26 235 255' 'HilightText=0 0 0' 'GrayText=63 242 63' \
  'ButtonShadow=255 255 255' 'ButtonHilight=255 255 255' 'ButtonLight=0 0 0' \
  'ButtonDkShadow=0 0 0' 'WindowFrame=255 255 255' 'Scrollbar=0 0 0'; do
  "$wine" reg add 'HKCU\Control Panel\Colors' /v "${look_color%%=*}" /d "${look_color#*=}" /f \
    >/dev/null 2>&1
done
VANTOR_ASSUME_HIGH_CONTRAST=1 flow look_contrast 1 <<EOF
find VantorSetupWindow * 30000
combo 0 Advanced
wait Button Start 5000
shot Z:$look_shots/welcome_contrast_96.png
altkey s
wait Static "Select Components" 120000
shot Z:$look_shots/components_contrast_96.png
altkey n
wait Static "Choose Destination Folder"
shot Z:$look_shots/folder_contrast_96.png
click "Next >"
wait Static "Select Start Menu Folder"
shot Z:$look_shots/icons_contrast_96.png
click "Next >"
wait Button Install
shot Z:$look_shots/start_contrast_96.png
click Cancel
find VantorMessageDialog * 10000
shot Z:$look_shots/cancel_question_contrast_96.png
click "Exit Setup"
gone 10000
EOF
"$wine" reg import colors.reg >/dev/null 2>&1
"$wine" reg delete 'HKCU\Software\Vantor\WindowTest' /f >/dev/null 2>&1
echo "look passes: $(($(date +%s) - look_started)) s"
url=$url_before_look
