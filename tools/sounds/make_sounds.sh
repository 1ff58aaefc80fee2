#!/usr/bin/env bash
# Generates the game's sound effects and music with sox and encodes them as Ogg Vorbis into
# Resources/data/share/main/sound. Everything is synthesised here (plucked strings, sine pads,
# reverb), so the output depends on nothing but this script. Usage: tools/sounds/make_sounds.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

out=Resources/data/share/main/sound
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

rate=44100
# -R: repeatable, so noise and dither are the same on every run.
sx() { sox -R -V1 "$@"; }

# A note as a semitone offset from A4 (sox's %n), so C5 is %3 and A3 is %-12.
# pluck OUT SEMITONES SECONDS: a soft plucked string, darkened.
pluck() { sx -n -r $rate -c 1 -b 16 "$1" synth "$3" pluck "%$2" lowpass 3500 fade t 0.003 "$3" "$(echo "$3 * 0.6" | bc -l)"; }
# sine OUT SEMITONES SECONDS: a rounded sine blip that dies away quickly.
sine() { sx -n -r $rate -c 1 -b 16 "$1" synth "$3" sine "%$2" fade q 0.004 "$3" "$(echo "$3 - 0.004" | bc -l)" fade t 0 "$3" "$3"; }
# silence OUT SECONDS
silence() { sx -n -r $rate -c 1 -b 16 "$1" trim 0 "$2"; }
# place OUT IN START: the sound starting START seconds in.
place() { sx "$2" "$1" pad "$3" 0; }
# mix OUT IN...: sums the inputs unscaled.
mix() {
  local target=$1
  shift
  if [ $# -eq 1 ]; then
    cp "$1" "$target"
    return
  fi
  local args=()
  for f in "$@"; do args+=(-v 1 "$f"); done
  sx -m "${args[@]}" "$target"
}
# finish IN NAME PEAK_DB QUALITY [EFFECTS...]: stereo, a short reverb tail, the peak set to
# PEAK_DB dBFS, encoded.
finish() {
  local in=$1 name=$2 peak=$3 quality=$4
  shift 4
  sx "$in" "$work/final_$name.wav" channels 2 "$@" gain -n "$peak"
  oggenc -Q -q "$quality" -s 1 -o "$out/$name.ogg" "$work/final_$name.wav"
}

# Effects --------------------------------------------------------------------------------------

# A filled cell: a light, bright tick.
pluck "$work/a.wav" 19 0.16
sine "$work/b.wav" 31 0.03
mix "$work/fill.wav" "$work/a.wav" "$work/b.wav"
finish "$work/fill.wav" fulltileclick -9 4 pad 0 0.1 reverb 20 60 30 100 0

# A crossed cell: the same touch, lower and quieter.
pluck "$work/cross.wav" 10 0.12
finish "$work/cross.wav" emptytileclick -13 4 pad 0 0.08 reverb 15 70 30 100 0

# A mistake: two muted low bumps, never harsh.
sine "$work/e1.wav" -14 0.11
sine "$work/e2.wav" -15 0.16
place "$work/e2p.wav" "$work/e2.wav" 0.12
mix "$work/error.wav" "$work/e1.wav" "$work/e2p.wav"
finish "$work/error.wav" errorclick -9 4 lowpass 1200 pad 0 0.1 reverb 20 70 30 100 0

# A button: a tiny click.
pluck "$work/button.wav" 24 0.06
finish "$work/button.wav" buttonclick -14 4 highpass 400

# A hint: a quick rising sparkle.
parts=()
for i in 0 1 2 3; do
  steps=(15 19 22 27)
  pluck "$work/h$i.wav" "${steps[$i]}" 0.3
  place "$work/h${i}p.wav" "$work/h$i.wav" "$(echo "$i * 0.065" | bc -l)"
  parts+=("$work/h${i}p.wav")
done
mix "$work/hint.wav" "${parts[@]}"
finish "$work/hint.wav" hint -11 4 pad 0 0.3 reverb 40 50 50 100 5

# A level appears: a soft two-note chime.
sine "$work/s1.wav" 10 0.7
sine "$work/s2.wav" 17 0.6
place "$work/s2p.wav" "$work/s2.wav" 0.12
mix "$work/show.wav" "$work/s1.wav" "$work/s2p.wav"
finish "$work/show.wav" levelshow -12 4 pad 0 0.3 reverb 40 50 50 100 5

# A won level: a rising major arpeggio that rings out.
parts=()
steps=(3 7 10 15 19)
for i in 0 1 2 3 4; do
  pluck "$work/w$i.wav" "${steps[$i]}" 1.0
  place "$work/w${i}p.wav" "$work/w$i.wav" "$(echo "$i * 0.11" | bc -l)"
  parts+=("$work/w${i}p.wav")
done
sine "$work/wbell.wav" 15 0.9
place "$work/wbellp.wav" "$work/wbell.wav" 0.44
parts+=("$work/wbellp.wav")
mix "$work/win.wav" "${parts[@]}"
finish "$work/win.wav" levelwin -7 4 pad 0 0.4 reverb 50 50 60 100 10

# A lost level: a slow, gentle falling minor line.
parts=()
steps=(0 -4 -7 -12)
for i in 0 1 2 3; do
  pluck "$work/l$i.wav" "${steps[$i]}" 0.7
  place "$work/l${i}p.wav" "$work/l$i.wav" "$(echo "$i * 0.2" | bc -l)"
  parts+=("$work/l${i}p.wav")
done
mix "$work/lose.wav" "${parts[@]}"
finish "$work/lose.wav" levelloose -9 4 lowpass 2000 pad 0 0.4 reverb 40 60 50 100 5

# Music ----------------------------------------------------------------------------------------

# pad OUT SECONDS SEMITONES...: a breathing chord of soft sines.
pad() {
  local target=$1 seconds=$2
  shift 2
  local generators=()
  for n in "$@"; do generators+=(sine "%$n"); done
  sx -n -r $rate -c $# -b 16 "$target" synth "$seconds" "${generators[@]}" remix - \
    fade q 0.8 "$seconds" 1.2 tremolo 0.25 15 vol 0.5
}

# track NAME SECONDS_PER_CHORD "CHORD"... where a chord is "ROOT T3 T5 T7|m1 m2 m3 m4": pad notes
# and four melody notes (x for a rest), as semitones from A4.
track() {
  local name=$1 beat=$2
  shift 2
  local pads=() melody=() bass=() index=0
  for chord in "$@"; do
    local notes=${chord%%|*} tune=${chord#*|}
    # shellcheck disable=SC2086
    pad "$work/${name}_p$index.wav" "$beat" $notes
    pads+=("$work/${name}_p$index.wav")
    local root=${notes%% *}
    sx -n -r $rate -c 1 -b 16 "$work/${name}_b$index.wav" synth "$beat" sine "%$((root - 12))" \
      fade q 0.3 "$beat" 0.8 vol 0.35
    bass+=("$work/${name}_b$index.wav")
    local step=0 quarter
    quarter=$(echo "$beat / 4" | bc -l)
    for m in $tune; do
      local file="$work/${name}_m${index}_$step.wav"
      if [ "$m" = x ]; then
        silence "$file" "$quarter"
      else
        pluck "$file" "$m" "$quarter"
      fi
      melody+=("$file")
      step=$((step + 1))
    done
    index=$((index + 1))
  done
  sx "${pads[@]}" "$work/${name}_pads.wav"
  sx "${bass[@]}" "$work/${name}_bass.wav"
  sx "${melody[@]}" "$work/${name}_melody.wav" vol 0.45
  mix "$work/$name.wav" "$work/${name}_pads.wav" "$work/${name}_bass.wav" "$work/${name}_melody.wav"
  sx "$work/$name.wav" "$work/${name}_shaped.wav" pad 0 3 fade q 1.5 0 4
  finish "$work/${name}_shaped.wav" "$name" -8 0 lowpass 5000 reverb 60 50 80 100 20
}

# C major, unhurried: Cmaj7 Am7 Fmaj7 G6, three times, with a pentatonic line above.
c="-9 -5 -2 2"
am="-12 -9 -5 -2"
f="-16 -12 -9 -5"
g="-14 -10 -7 -5"
track music_calm_01 3.2 \
  "$c|3 x 7 10" "$am|12 10 7 x" "$f|8 x 12 15" "$g|14 10 x 7" \
  "$c|3 7 x 10" "$am|15 x 12 10" "$f|12 8 x 3" "$g|5 x 7 x" \
  "$c|10 x 15 12" "$am|10 7 x 5" "$f|3 x 8 12" "$g|10 x x x"

# D dorian, a little dreamier: Dm9 Bbmaj7 Fmaj7 C, with a sparser line.
dm="-7 -4 0 3"
bb="-11 -7 -4 0"
f2="-16 -12 -9 -5"
cc="-9 -5 -2 3"
track music_calm_02 3.6 \
  "$dm|5 x 8 x" "$bb|10 x 8 5" "$f2|3 x x 0" "$cc|7 x 3 x" \
  "$dm|12 x 10 8" "$bb|5 x 8 x" "$f2|12 10 x 7" "$cc|3 x x x" \
  "$dm|5 8 x 12" "$bb|10 x 5 x"

# Every output must stay clear of clipping.
status=0
for f in "$out"/*.ogg; do
  peak=$(sox "$f" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
  length=$(soxi -D "$f")
  printf '%-22s %6.2f s  peak %s\n' "$(basename "$f")" "$length" "$peak"
  if awk -v p="$peak" 'BEGIN { exit !(p >= 0.99) }'; then
    echo "clipping: $f" >&2
    status=1
  fi
done
exit $status
