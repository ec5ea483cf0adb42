# make_machine_root ROOT: the standard folders every Windows machine has, in
# the posix backend's places below a machine root (Program Files, the user's
# shell folders, the temporary and system folders). The tools make a folder
# only when a run first asks for it, so a fresh root starts without them.
make_machine_root() {
  local root=$1
  mkdir -p "$root/home/.local/opt" "$root/home/Desktop" "$root/home/Documents" \
    "$root/home/Music" "$root/home/Pictures" "$root/tmp" "$root/windows/system"
}
