#!/bin/sh
# Runs a test program with an X display for its GL context: a private Xvfb when one can be
# started, so Mesa's software renderer draws the same pictures on every machine, otherwise the
# display there is (the GL tests skip themselves when there is none). Under the private Xvfb a
# missing GL context is a failure, not a skip (HH_REQUIRE_DISPLAY), so CI cannot pass by skipping.
#
# Xvfb picks a free display number itself (-displayfd), counting up from 0, so tests running side
# by side never race for one, nor with xvfb-run -a, which counts from 99.
#
#   with_display.sh PROGRAM [ARGS...]

case " $* " in
  *" --gtest_list_tests "*) exec "$@" ;;  # listing the tests draws nothing
esac

if ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi

numberFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
server=$!
tries=0
while [ ! -s "$numberFile" ] && [ $tries -lt 200 ] && kill -0 "$server" 2>/dev/null; do
  sleep 0.05
  tries=$((tries + 1))
done
number=$(head -n 1 "$numberFile")
rm -f "$numberFile"

if [ -z "$number" ]; then
  echo "with_display.sh: Xvfb did not start; running without a private display" >&2
  kill "$server" 2>/dev/null
  exec "$@"
fi

DISPLAY=":$number" HH_REQUIRE_DISPLAY=1 "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
