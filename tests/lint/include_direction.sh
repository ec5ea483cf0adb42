#!/usr/bin/env bash
# Fails when a layer includes a header of a layer above it. The order is the
# link order of the libraries (README.md); a header from above would compile
# but tie the lower library to code it does not link.
src=${1:?usage: include_direction.sh SRC_DIR}
layers="platform core async storage lang setup net ui wizard"

hits=$(cd "$src" && grep -rnE '^\s*#\s*include\s*"[a-z_]+/' --include='*.h' --include='*.cpp' . |
  awk -v layers="$layers" '
    BEGIN { n = split(layers, order, " "); for (i = 1; i <= n; ++i) rank[order[i]] = i }
    {
      # ./LAYER/file:LINE:#include "TARGET/..."
      path = substr($0, 3); split(path, parts, ":"); file = parts[1]; line = parts[2]
      split(file, dirs, "/"); own = dirs[1]
      match($0, /"[a-z_]+\//); used = substr($0, RSTART + 1, RLENGTH - 2)
      if ((own in rank) && (used in rank) && rank[used] > rank[own]) {
        target = substr($0, RSTART + 1); sub(/".*/, "", target)
        printf "%s:%s: includes %s, a header of a layer above %s\n", file, line, target, own
      }
    }')
if [ -n "$hits" ]; then
  echo "$hits"
  exit 1
fi
echo "include direction: ok"
