#!/usr/bin/env bash
# Renders every shipped font on one check sheet, with line boxes (blue) and baselines (red).
# Usage (from the repository root): tools/fonts/sample.sh BUILD_DIR OUT.png
set -euo pipefail
sampler=$(realpath "$1")/tools/fonts/font_sample
out=$(realpath -m "$2")
cd "$(dirname "$0")/../.."
fonts=Resources/data/share/font
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sheets=()
for xml in "$fonts"/font_*.xml; do
  name=$(basename "$xml" .xml)
  "$sampler" --xml "$xml" --png "$fonts/$name.png" --out "$work/$name.png" --guides \
    --text "$name: AV To Wa Ty 0123456789 ?|" \
    --text "Héllo wörld! Ça va? Ærø ÿ ß ñ «»" \
    --text "Съешь же ещё этих мягких французских булок" \
    --text "Їжак ґанок Ўсё № — “quoted” …"
  sheets+=("$work/$name.png")
done
convert "${sheets[@]}" -background '#282c34' -append +repage "$out"
