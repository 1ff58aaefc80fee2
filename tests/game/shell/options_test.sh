#!/usr/bin/env bash
# The options and the help, played on the game program by real clicks under run_with_xvfb.sh with
# OpenAL Soft's wave-file output: Options from the title (a new profile first), the music slider
# dragged down (the recorded music gets quieter), fullscreen switched on (the picture is drawn for
# the whole screen) and Cancel (the window, the music and, at exit, the saved game.xml and
# players.xml are back); then the credits, Help, its pages turned and its sections visited, and a
# page of the solving section leading into the tutorial packs. Every screen is photographed at
# rest into SCREENSHOTS/options/.
# Usage: options_test.sh GAME RESOURCES SCREENSHOTS
set -uo pipefail
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
resources=$(cd "$2" && pwd)
shots=$3/options
mkdir -p "$shots"
. "$(dirname "$0")/game_session.sh"
begin_session "$resources"
profile="OptionsTester"

# The sound goes into a wave file: 16-bit stereo at 22050 Hz, 4 bytes a frame.
wave="$work/out.wav"
rate=22050
frame_bytes=4
cat >"$work/alsoft.conf" <<CONF
[general]
drivers = wave
frequency = $rate
channels = stereo
sample-type = int16
[wave]
file = $wave
CONF
export ALSOFT_CONF="$work/alsoft.conf" ALSOFT_DRIVERS=wave

wave_size() { stat -c %s "$wave" 2>/dev/null || echo 0; }
# Where the samples begin: after the "data" tag and its length. The header's lengths are only
# written when the device closes, so the samples are read raw.
data_offset=
find_data() {
  for _ in $(seq 600); do
    if [ "$(wave_size)" -ge 1024 ]; then
      data_offset=$(($(grep -obUa -m 1 'data' "$wave" | head -n 1 | cut -d: -f1) + 8))
      return 0
    fi
    sleep 0.05
  done
  return 1
}
# The bytes of sample data written so far, in whole frames.
data_now() { echo $((($(wave_size) - data_offset) / frame_bytes * frame_bytes)); }
# Waits until that many bytes of sample data are written (the mixer writes in real time).
wait_data() { # wait_data BYTES
  for _ in $(seq 600); do
    [ "$(data_now)" -ge "$1" ] && return 0
    sleep 0.05
  done
  return 1
}
# The RMS amplitude of one second of samples from byte OFFSET of the sample data.
rms() { # rms OFFSET
  wait_data $(($1 + second)) || fail "the wave output stopped growing at $(data_now) bytes"
  tail -c +$((data_offset + $1 + 1)) "$wave" | head -c "$second" >"$work/part.raw"
  sox -t raw -r "$rate" -e signed -b 16 -c 2 "$work/part.raw" -n stat 2>&1 | awk '/RMS +amplitude/ { print $3 }'
}
# The first second from OFFSET on, trying up to ten, whose RMS is above LEVEL: the music pauses
# between its tracks, and a second of that pause tells nothing. Prints the offset and the RMS;
# fails when none was.
heard_from() { # heard_from OFFSET LEVEL
  local at=$1 level
  for _ in $(seq 10); do
    level=$(rms "$at")
    if louder "$level" "$2"; then
      echo "$at $level"
      return 0
    fi
    at=$((at + second))
  done
  echo "$at $level"
  return 1
}
louder() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
# Waits until the window shows that colour at that point.
wait_pixel() { # wait_pixel X Y COLOUR
  for _ in $(seq 100); do
    shot "$wid" "$work/now.png"
    shows "$work/now.png" "$1 $2 $3" && return 0
    sleep 0.1
  done
  return 1
}

mkdir -p "$work/game"
ln -s "$resources" "$work/game/Resources"
ok_button="$(mid 134 190) $teal"
begin 01_title
click 02_name_dialog - $(mid 0 172)
step 03_name_typed - type --delay 30 "$profile"
click 04_options "$ok_button" $(mid 92 80)

# The music before the drag, on the options.
second=$((rate * frame_bytes))
find_data || fail "the wave output was never written"
wait_data "$second" || fail "the wave output never grew: $(wave_size) bytes"
heard=$(heard_from $(($(data_now) - second)) 0.01) || fail "no music is heard on the options: $heard"
loud=${heard#* }
# The music slider's runner stands at the profile's 0.6 of its 212-pixel travel from x 466.
knob_x=$((466 + 127))
slider_y=$((384 - 56))
step 05_music_down - mousemove --window "$wid" "$knob_x" "$slider_y" mousedown 1 \
  mousemove --window "$wid" 560 "$slider_y" mousemove --window "$wid" 520 "$slider_y" \
  mousemove --window "$wid" 487 "$slider_y" mouseup 1
# Half a second on, the music at a tenth of its gain: still playing, and far quieter.
heard=$(heard_from $(($(data_now) + second / 2)) 0.0005) || fail "no music is heard after the drag: $heard"
quiet=${heard#* }
louder "$(awk -v a="$loud" 'BEGIN { print a / 2 }')" "$quiet" ||
  fail "the music did not get quieter: RMS $loud before the drag, $quiet after"

# Fullscreen on: the picture is drawn for Xvfb's 1280 x 1024 screen, scaled by 1.25 with 32
# pixels above and below, and the pointer is read back through that scale. With no window manager
# the window keeps its place and its 1024 x 768 size and shows the picture's lower left part, so
# the OK button drawn at (646, 574) moves to (807, 494), while a click reaches a point of the
# picture at (x * 1.25, y * 1.25 + 32) of the window.
xdotool mousemove --window "$wid" 330 436 mousemove --window "$wid" 336 436 click 1
wait_pixel 807 494 "$teal" || {
  shot "$wid" "$shots/06_fullscreen_failed.png"
  fail "the picture was not scaled to the screen after the fullscreen box (see 06_fullscreen_failed.png)"
}
shot_at_rest "$wid" "$shots/06_fullscreen.png" || fail "the fullscreen screen never came to rest"
cp "$shots/06_fullscreen.png" "$rest"
# Cancel, at the picture's (428, 574): back in a window, the title's Play button is where it was.
xdotool mousemove --window "$wid" 530 750 mousemove --window "$wid" 535 750 click 1
wait_pixel 412 486 "$teal" || {
  shot "$wid" "$shots/07_cancelled_failed.png"
  fail "Cancel did not bring the window back (see 07_cancelled_failed.png)"
}
shot_at_rest "$wid" "$shots/07_cancelled.png" || fail "the title never came to rest after Cancel"
cp "$shots/07_cancelled.png" "$rest"
half_loud=$(awk -v a="$loud" 'BEGIN { print a / 2 }')
heard=$(heard_from $(($(data_now) + second / 2)) "$half_loud") ||
  fail "Cancel did not bring the music back: RMS $loud before, at byte and RMS $heard after Cancel"

# The help: the options again (the profile now exists), Help, its pages and sections.
click 08_options_again "$ok_button" $(mid 0 172)
# The credits over the options, closed by their button.
click 08_credits "$(mid -60 190) $teal" $(mid 84 118)
click 08_credits_closed "$ok_button" $(mid 0 190)
click 09_help "$(mid -300 -186) $teal" $(mid -84 118)
click 10_help_page_2 - $(mid 72 252)
click 11_help_page_3 - $(mid 72 252)
click 12_controls "$(mid -138 -186) $teal" $(mid -81 -186)
click 13_controls_page_2 - $(mid 72 252)
click 14_tips "$(mid 186 -186) $teal" $(mid 243 -186)
click 15_solving "$(mid 24 -186) $teal" $(mid 81 -186)
click 16_solving_page_2 - $(mid 72 252)
# A page of the solving section leads into the tutorial packs, where the title was: the first
# tutorial pack's card (not yet open for a new profile) stands in the grid's first place.
click 17_tutorial_packs "240 350 #E9E2D5" $(mid 0 20)

stop_game
grep -q 'key="fullscreen" value="0"' "$save/game.xml" ||
  fail "the saved game.xml is not windowed after Cancel: $(cat "$save/game.xml")"
grep -q "name=\"$profile\"" "$save/players.xml" || fail "the profile was not saved"
grep -q 'music_volume="0.6"' "$save/players.xml" ||
  fail "the saved music volume is not the one Cancel put back: $(cat "$save/players.xml")"
echo "ok"
