#!/usr/bin/env bash
# How fast vantor-install puts a generated product on disk from its setup
# containers, against `tar xzf` of the same files as a gzip tarball (the
# baseline), both into a fresh folder on the same disk, timed by hyperfine in
# one run; then the peak memory (resident set) of both against the
# containers' total size. The product: FILES files of mixed sizes (a few bytes
# to ~1 MB, half of them compressible text, half random bytes) in 40 folders,
# split into CONTAINERS containers merged in order, as a release ships them.
# Usage: bench/install.sh build/native/tools/vantor-pack \
#          build/native/tools/install/vantor-install [FILES] [MEGABYTES] [CONTAINERS]
set -u
pack=$(realpath "${1:?usage: install.sh VANTOR_PACK VANTOR_INSTALL [FILES] [MEGABYTES]}")
install=$(realpath "${2:?usage: install.sh VANTOR_PACK VANTOR_INSTALL [FILES] [MEGABYTES]}")
files=${3:-5000}
megabytes=${4:-100}
containers=${5:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# The files, once flat (vantor-pack finds a file item's content by its last
# name part) and once as the product's tree (for tar), hard-linked.
python3 - "$files" "$megabytes" "$containers" <<'PY' || exit 1
import os, random, sys
count, megabytes, parts = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(13)
# Sizes spread over four orders of magnitude, then scaled to the total.
raw = [10 ** rng.uniform(1, 6) for _ in range(count)]
scale = megabytes * 1024 * 1024 / sum(raw)
words = b"vantor setup installs files folders shortcuts registry values "
os.makedirs("flat")
items = []
for i, r in enumerate(raw):
    size = max(1, int(r * scale))
    name = "f%05d.%s" % (i, "txt" if i % 2 else "bin")
    if i % 2:
        data = (words * (size // len(words) + 1))[:size]
    else:
        data = rng.randbytes(size)
    with open(os.path.join("flat", name), "wb") as f:
        f.write(data)
    folder = "d%02d" % (i % 40)
    os.makedirs(os.path.join("tree", folder), exist_ok=True)
    os.link(os.path.join("flat", name), os.path.join("tree", folder, name))
    items.append((folder, name))
# The first container holds the folders and the first share of the files,
# each further one the next share.
for part in range(parts):
    with open("script%d.xml" % part, "w") as x:
        x.write('<?xml version="1.0" encoding="UTF-8"?>\n<objects>\n <o type="TXObjectComponent">\n'
                '  <p name="ObjClassName">TXInstall</p>\n  <o name="Obj">\n'
                '   <p name="Title">Bench Product</p>\n'
                '   <p name="DefaultFolderName">&lt;pf&gt;Bench Product</p>\n   <o name="Items">\n')
        if part == 0:
            x.write('    <i type="TXUIFolderItem"><p name="Section">isFolder</p>'
                    '<p name="FolderName">&lt;install&gt;</p></i>\n')
            for d in range(40):
                x.write('    <i type="TXUIFolderItem"><p name="Section">isFolder</p>'
                        '<p name="FolderName">&lt;install&gt;d%02d</p></i>\n' % d)
        for folder, name in items[part * len(items) // parts:(part + 1) * len(items) // parts]:
            x.write('    <i type="TXUIFileItem"><p name="Section">isFile</p>'
                    '<p name="FileName">&lt;install&gt;%s/%s</p></i>\n' % (folder, name))
        x.write('   </o>\n  </o>\n </o>\n</objects>\n')
PY
setups=()
for ((part = 0; part < containers; part++)); do
  "$pack" script "script$part.xml" -o "setup$part.bin" --files flat >/dev/null || exit 1
  setups+=("$work/setup$part.bin")
done
tar czf product.tar.gz -C tree . || exit 1
container_bytes=$(cat "${setups[@]}" | wc -c)
echo "product: $files files, $(du -sm --apparent-size tree | cut -f1) MB;" \
  "$containers containers $((container_bytes >> 20)) MB, tarball $(du -m --apparent-size product.tar.gz | cut -f1) MB"

# Both must give the same tree, or the comparison means nothing.
"$install" --root "$work/root" --folder "$work/root/product" --quiet "${setups[@]}" || exit 1
if ! diff -r tree "$work/root/product" >/dev/null; then
  echo "install.sh: vantor-install did not install the same files" >&2
  exit 1
fi

hyperfine --warmup 1 --runs 5 \
  --prepare "rm -rf $work/root $work/out && mkdir $work/out" \
  -n "tar xzf (baseline)" "tar xzf $work/product.tar.gz -C $work/out" \
  -n "vantor-install" "$install --root $work/root --folder $work/root/product --quiet ${setups[*]}"

# Peak resident memory of one run each, in KiB (GNU time's %M).
peak() {
  rm -rf "$work/root" "$work/out" && mkdir "$work/out"
  /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null || return 1
  cat "$work/peak"
}
tar_peak=$(peak tar xzf "$work/product.tar.gz" -C "$work/out") || exit 1
install_peak=$(peak "$install" --root "$work/root" --folder "$work/root/product" --quiet "${setups[@]}") || exit 1
echo "peak memory: vantor-install $((install_peak / 1024)) MB, tar xzf $((tar_peak / 1024)) MB;" \
  "containers $((container_bytes >> 20)) MB (vantor-install peak / containers:" \
  "$(awk -v p="$install_peak" -v c="$container_bytes" 'BEGIN { printf "%.2f", p * 1024 / c }'))"
