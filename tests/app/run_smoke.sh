#!/usr/bin/env bash
# Runs the built game from outside as a player's script or CI would, and checks what it leaves.
# The drawn runs go once on OpenGL 3.3 core and once on OpenGL ES 3.0; given the comparer
# (tests/platform/render's hh_compare_screenshots), their screenshots must agree pixel by pixel.
#
# Every screenshot is read with PNG_STATS (tests/app's hh_png_stats): it must have the size asked
# for and more than a handful of colours, so a blank or one-colour frame fails.
#
#   run_smoke.sh GAME COMPARE_SCREENSHOTS|"" PNG_STATS
set -u
game="$1"
compare="${2:-}"
stats="${3:?run_smoke.sh needs hh_png_stats as its third argument}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# A screenshot of that size (WIDTHxHEIGHT) with at least 1000 colours: a menu has gradients, pictures
# and antialiased text, a blank frame has one colour.
drawn() {
  local shot="$1" size="$2" width height colours
  read -r width height colours < <("$stats" "$shot") || fail "$shot should be a readable PNG"
  [ "${width}x${height}" = "$size" ] || fail "$shot should be $size, is ${width}x${height}"
  [ "$colours" -ge 1000 ] || fail "$shot looks blank: $colours colours"
}

"$game" --headless --scene MainMenu --seconds 2 --log "$work/x.log" --data-dir "$work/data" >/dev/null 2>&1
[ $? -eq 0 ] || fail "a two-second headless run should exit 0"
grep -q "Scene 'MainMenu' loaded" "$work/x.log" || fail "the log should say the scene loaded"
grep -q "Run ended after 120 frames" "$work/x.log" || fail "two seconds at 1/60 s are 120 frames"
[ -f "$work/data/settings.db" ] || fail "the settings store should be in --data-dir"

out=$("$game" --bogus 2>&1); code=$?
[ $code -eq 2 ] || fail "an unknown flag should exit 2, got $code"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "an unknown flag should give one line, got: $out"

"$game" --frames nope >/dev/null 2>&1; [ $? -eq 2 ] || fail "a bad value should exit 2"
"$game" --scene Attic --frames 1 >/dev/null 2>&1; [ $? -eq 2 ] || fail "an unknown scene should exit 2"

"$game" --headless --scene Gameplay --level 0 --frames 2 --data-dir "$work/data" --log "$work/g.log" >/dev/null 2>&1 ||
  fail "a Gameplay run with --level 0 should still run"
grep -q "warning SelectedLevel 0 is outside 1 to 10; playing level 1" "$work/g.log" || fail "level 0 should be clamped with a warning"

# The drawn runs, on the context $1 names, leaving their screenshots and logs in $work/$1 (under the
# display the test runs with, or SDL's offscreen driver without one).
drawn_runs() {
local gl="$1" out="$work/$1"
mkdir -p "$out"
"$game" --gl "$gl" --scene MainMenu --frames 30 --size 640x360 --screenshot "$out/menu.png" --data-dir "$out/data" \
  --log "$out/w.log" >/dev/null 2>&1 || fail "a windowed run with a screenshot should exit 0 ($gl)"
[ -s "$out/menu.png" ] || fail "the screenshot should be written ($gl)"
grep -q "Screenshot written to" "$out/w.log" || fail "the log should name the screenshot ($gl)"
drawn "$out/menu.png" 640x360
# Every menu scene draws at a landscape, an upright and a wide phone screen.
for scene in MainMenu LevelSelection Loading Shop; do
  for size in 1280x720 720x1280 2400x1080; do
    "$game" --gl "$gl" --scene "$scene" --frames 20 --size "$size" --screenshot "$out/$scene-$size.png" \
      --data-dir "$out/data" --log "$out/$scene-$size.log" >/dev/null 2>&1 || fail "$scene at $size should draw ($gl)"
    [ -s "$out/$scene-$size.png" ] || fail "$scene at $size should leave a screenshot ($gl)"
    drawn "$out/$scene-$size.png" "$size"
  done
done
# A window resized from 1280x720 to 900x1100 lays out again for its new shape: the play button's
# ring (bone white, in the middle of the screen) stays round instead of being stretched tall.
printf 'frame 5 resize 900 1100\n' > "$out/resize.input"
"$game" --gl "$gl" --scene MainMenu --frames 30 --size 1280x720 --input "$out/resize.input" \
  --screenshot "$out/resized.png" --data-dir "$out/data" --log "$out/resized.log" >/dev/null 2>&1 ||
  fail "a run resized by its script should draw ($gl)"
drawn "$out/resized.png" 900x1100
read -r _ _ _ ringWidth ringHeight < <("$stats" "$out/resized.png" 200 190 170 40 0.3 0.4 0.7 0.65)
[ "$ringWidth" -ge 100 ] && [ "$ringWidth" -le 150 ] && [ $((ringWidth - ringHeight)) -le 3 ] &&
  [ $((ringHeight - ringWidth)) -le 3 ] || fail "the play button should stay round after a resize, is ${ringWidth}x${ringHeight} ($gl)"
# Level 1 drawn at its start with the briefing, in play with the flashlight, and on its result screen.
for shot in "start 30" "play 300 --autopilot" "complete 900 --autopilot"; do
  set -- $shot
  name=$1 frames=$2; shift 2
  "$game" --gl "$gl" --scene Gameplay --level 1 --frames "$frames" "$@" --size 1280x720 \
    --screenshot "$out/level1-$name.png" --data-dir "$out/level1-$name" --log "$out/level1-$name.log" >/dev/null 2>&1 ||
    fail "level 1 $name should draw ($gl)"
  [ -s "$out/level1-$name.png" ] || fail "level 1 $name should leave a screenshot ($gl)"
done
grep -q "LEVEL COMPLETE SCRIPT ENTRY" "$out/level1-complete.log" ||
  fail "the autopilot should complete level 1 before the last shot ($gl)"
! grep -lE "GL error|shaders? do(es)? not" "$out"/*.log || fail "no drawn run should log a GL error ($gl)"
}

drawn_runs core
drawn_runs es3
grep -q "(OpenGL ES 3" "$work/es3/w.log" || fail "--gl es3 should draw on an OpenGL ES 3 context: $(grep -m1 Window "$work/es3/w.log")"
! grep -q "(OpenGL ES" "$work/core/w.log" || fail "--gl core should not draw on OpenGL ES"
HH_GL=es3 "$game" --scene MainMenu --frames 2 --size 320x180 --screenshot "$work/env.png" --data-dir "$work/data" \
  --log "$work/env.log" >/dev/null 2>&1 || fail "a run with HH_GL=es3 should draw"
grep -q "(OpenGL ES 3" "$work/env.log" || fail "HH_GL=es3 should draw on an OpenGL ES 3 context"
"$game" --gl gles --frames 1 >/dev/null 2>&1; [ $? -eq 2 ] || fail "--gl gles should exit 2"
# The two contexts draw the same pictures: a channel may be off by a rounding, a few edge pixels more.
if [ -n "$compare" ]; then
  pairs=()
  # Not the Loading screen: how far its bar has got by a frame (or whether the level has already
  # replaced it) follows the navmesh bake's worker thread, which no two runs time alike.
  for shot in "$work"/core/*.png; do
    case "$(basename "$shot")" in Loading-*) continue ;; esac
    pairs+=("$shot" "$work/es3/$(basename "$shot")")
  done
  "$compare" 8 0.005 "${pairs[@]}" > "$work/compare.txt" || fail "core and ES 3.0 screenshots differ: $(grep -v '^agree' "$work/compare.txt")"
  echo "core and es3 screenshots agree ($(grep -c '^agree' "$work/compare.txt") pairs)"
  [ -n "${HH_SMOKE_REPORT:-}" ] && cp "$work/compare.txt" "$HH_SMOKE_REPORT"
fi
"$game" --headless --screenshot "$work/no.png" >/dev/null 2>&1; [ $? -eq 2 ] || fail "--screenshot with --headless should exit 2"

"$game" --version | grep -q "^hollowhouse " || fail "--version"
"$game" --help | grep -q -- "--data-dir" || fail "--help should list the flags"
echo "all smoke checks passed"
