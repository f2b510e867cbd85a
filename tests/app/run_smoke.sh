#!/usr/bin/env bash
# Runs the built game from outside as a player's script or CI would, and checks what it leaves.
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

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

# A windowed run (under the display the test runs with, or SDL's offscreen driver without one).
"$game" --scene MainMenu --frames 30 --size 640x360 --screenshot "$work/menu.png" --data-dir "$work/data" \
  --log "$work/w.log" >/dev/null 2>&1 || fail "a windowed run with a screenshot should exit 0"
[ -s "$work/menu.png" ] || fail "the screenshot should be written"
grep -q "Screenshot written to" "$work/w.log" || fail "the log should name the screenshot"
# Every menu scene draws at a landscape, an upright and a wide phone screen.
for scene in MainMenu LevelSelection Loading Shop; do
  for size in 1280x720 720x1280 2400x1080; do
    "$game" --scene "$scene" --frames 20 --size "$size" --screenshot "$work/$scene-$size.png" --data-dir "$work/data" \
      >/dev/null 2>&1 || fail "$scene at $size should draw"
    [ -s "$work/$scene-$size.png" ] || fail "$scene at $size should leave a screenshot"
  done
done
# Level 1 drawn at its start with the briefing, in play with the flashlight, and on its result screen.
for shot in "start 30" "play 300 --autopilot" "complete 720 --autopilot"; do
  set -- $shot
  name=$1 frames=$2; shift 2
  "$game" --scene Gameplay --level 1 --frames "$frames" "$@" --size 1280x720 --screenshot "$work/level1-$name.png" \
    --data-dir "$work/level1-$name" --log "$work/level1-$name.log" >/dev/null 2>&1 || fail "level 1 $name should draw"
  [ -s "$work/level1-$name.png" ] || fail "level 1 $name should leave a screenshot"
done
grep -q "LEVEL COMPLETE SCRIPT ENTRY" "$work/level1-complete.log" || fail "the autopilot should complete level 1 before the last shot"
"$game" --headless --screenshot "$work/no.png" >/dev/null 2>&1; [ $? -eq 2 ] || fail "--screenshot with --headless should exit 2"

"$game" --version | grep -q "^hollowhouse " || fail "--version"
"$game" --help | grep -q -- "--data-dir" || fail "--help should list the flags"
echo "all smoke checks passed"
