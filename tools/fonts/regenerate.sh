#!/usr/bin/env bash
# Rewrites the game's bitmap fonts, the font set and their licence under Resources/data/share/font,
# then the level scene's atlas, which holds the clue fonts' pages.
# Usage (from the repository root): tools/fonts/regenerate.sh PATH/TO/font_generator PATH/TO/atlas_builder
# or simply: cmake --build build/release --target regenerate_fonts
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 PATH/TO/font_generator PATH/TO/atlas_builder" >&2
  exit 2
fi
generator=$(realpath "$1")
atlas_builder=$(realpath "$2")
cd "$(dirname "$0")/../.."

source_fonts=/usr/share/fonts/truetype/comfortaa
licence=/usr/share/doc/fonts-comfortaa/OFL.txt.gz
out=Resources/data/share/font
mkdir -p "$out"

# name, outline font, pixels per em, face. The face names leave out the original's name, which its
# licence reserves for the original.
fonts=(
  "font_clue  Comfortaa-Bold.ttf    20 Nonogram Rounded Bold"
  "font_clue_large Comfortaa-Bold.ttf 28 Nonogram Rounded Bold"
  "font_text  Comfortaa-Regular.ttf 18 Nonogram Rounded"
  "font_title Comfortaa-Bold.ttf    40 Nonogram Rounded Bold"
  "font_small Comfortaa-Bold.ttf    14 Nonogram Rounded Bold"
)

{
  echo '<?xml version="1.0" encoding="utf-8"?>'
  echo '<fonts>'
} >"$out/fonts.xml"
for entry in "${fonts[@]}"; do
  read -r name file size face <<<"$entry"
  "$generator" --font "$source_fonts/$file" --size "$size" --face "$face" --out "$out/$name"
  echo "  <font name=\"$name\" texture=\"data/share/font $name.png\" xml=\"data/share/font $name.xml\"/>" >>"$out/fonts.xml"
done
echo '</fonts>' >>"$out/fonts.xml"

zcat "$licence" >"$out/OFL.txt"
cat >"$out/FONTLOG.txt" <<'LOG'
The bitmap fonts in this folder (font_*.png with their font_*.xml descriptions) are renderings of
Comfortaa (Copyright 2011 The Comfortaa Project Authors), Regular and Bold, as shipped in Debian's
fonts-comfortaa package, made by tools/fonts/regenerate.sh. They are a Modified Version under the
SIL Open Font License 1.1 (OFL.txt beside them) and are distributed under that licence. Because the
licence reserves the original's name, their face is called "Nonogram Rounded".

Changes from the original: rasterised at fixed pixel sizes with light hinting, reduced to printable
ASCII, Latin-1, Cyrillic and a few punctuation marks, kerning pairs between Latin and Cyrillic
letters left out.
LOG

"$atlas_builder" --resources Resources
