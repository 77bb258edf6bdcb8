#!/usr/bin/env bash
# Fails when the shipped client, or the system library it links, holds a
# symbol of the battle link's recording of the presentation (test support
# only), naming the file and a few of the symbols.
set -euo pipefail
found=0
for file in "$@"; do
  [ -f "$file" ] || continue
  symbols=$(nm -C "$file")
  hits=$(grep -E 'Corvane::(RecordingBattlePresentation|RecordingText)\b' <<<"$symbols" || true)
  if [ -n "$hits" ]; then
    echo "no-recorder: $file holds the recorder's symbols, e.g." >&2
    head -3 <<<"$hits" >&2
    found=1
  fi
done
exit $found
