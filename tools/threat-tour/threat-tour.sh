#!/usr/bin/env bash
# Plays each level from its start with a short input script of its own (levelN.input beside this
# file) that walks and turns the player until the level's threat is in view, and writes what the
# player sees then as a PNG: the level in play, drawn as the game draws it, HUD and all.
#
#   tools/threat-tour/threat-tour.sh GAME OUTPUT_DIR [WIDTHxHEIGHT...] [--touch] [--captions] [--levels "1 2 ..."]
#
# Sizes default to 1280x720 and 720x1280. --touch shows the on-screen controls and --captions the
# sound captions (both through the settings of a fresh data folder, which needs sqlite3). Each
# script's first line is "# frames: N", the frame whose picture is taken; in a script "@OK" stands
# for the briefing's OK button at the size being drawn and "@MID" for the middle of the screen.
# Runs step at the fixed frame time, so a tour repeats exactly, picture for picture. Needs a display
# (or SDL's offscreen driver); one window at a time, as a second window on the same display takes
# the focus and so pauses the level. Writes OUTPUT_DIR/levelN-WxH.png and a log beside each.
#
# Some scripts begin with the autopilot's own presses (hollowhouse --autopilot --record-input FILE),
# cut where it meets the threat by cut-recording.py beside this file.
set -u
here=$(cd "$(dirname "$0")" && pwd)
game="${1:?usage: threat-tour.sh GAME OUTPUT_DIR [WIDTHxHEIGHT...] [--touch] [--captions] [--levels LIST]}"
out="${2:?usage: threat-tour.sh GAME OUTPUT_DIR [WIDTHxHEIGHT...] [--touch] [--captions] [--levels LIST]}"
shift 2
sizes=() touch=0 captions=0 levels="1 2 3 4 5 6 7 8 9 10"
while [ $# -gt 0 ]; do
  case "$1" in
    --touch) touch=1 ;;
    --captions) captions=1 ;;
    --levels) levels="${2:?--levels needs a list}"; shift ;;
    [0-9]*x[0-9]*) sizes+=("$1") ;;
    *) echo "threat-tour.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
  shift
done
[ ${#sizes[@]} -gt 0 ] || sizes=(1280x720 720x1280)
[ -x "$game" ] || { echo "threat-tour.sh: '$game' is not a program" >&2; exit 2; }
mkdir -p "$out" || exit 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
for size in "${sizes[@]}"; do
  width=${size%x*} height=${size#*x}
  # The briefing's OK button: 138 canvas units below the middle, a unit being the smaller of the
  # width's and the height's ratio to 1920x1080.
  ok=$(awk -v w="$width" -v h="$height" 'BEGIN { s = w / 1920; if (h / 1080 < s) s = h / 1080;
       printf "%d %d", w / 2, h / 2 - 138 * s }')
  for level in $levels; do
    script="$here/level$level.input"
    [ -f "$script" ] || { echo "threat-tour.sh: no $script" >&2; failed=1; continue; }
    frames=$(sed -n '1s/^# frames: *\([0-9][0-9]*\).*/\1/p' "$script")
    [ -n "$frames" ] || { echo "threat-tour.sh: $script should start with '# frames: N'" >&2; failed=1; continue; }
    data="$work/data-$level-$size"
    mkdir -p "$data"
    if [ $touch -eq 1 ] || [ $captions -eq 1 ]; then
      command -v sqlite3 >/dev/null || { echo "threat-tour.sh: --touch and --captions need sqlite3" >&2; exit 2; }
      "$game" --headless --scene MainMenu --frames 1 --data-dir "$data" >/dev/null 2>&1
      [ $touch -eq 1 ] && sqlite3 "$data/settings.db" "INSERT OR REPLACE INTO settings VALUES ('ShowTouchControls', 1);"
      [ $captions -eq 1 ] && sqlite3 "$data/settings.db" "INSERT OR REPLACE INTO settings VALUES ('Captions', 1);"
    fi
    sed -e "s/@OK/$ok/g" -e "s/@MID/$((width / 2)) $((height / 2))/g" "$script" > "$work/level$level.input"
    shot="$out/level$level-$size.png"
    if "$game" --scene Gameplay --level "$level" --input "$work/level$level.input" --frames "$frames" \
        --size "$size" --screenshot "$shot" --data-dir "$data" --log "$out/level$level-$size.log" >/dev/null 2>&1 &&
        [ -s "$shot" ]; then
      echo "$shot"
    else
      echo "threat-tour.sh: level $level at $size did not draw (see $out/level$level-$size.log)" >&2
      failed=1
    fi
  done
done
exit $failed
