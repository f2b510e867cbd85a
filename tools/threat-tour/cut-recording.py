#!/usr/bin/env python3
import sys, re
# cut-recording.py RECORDED_INPUT LAST_FRAME > SCRIPT: the autopilot's presses up to LAST_FRAME, its pointer
# taps on the briefing made size-free (@MID, @OK), every axis let go after it.
src, last = sys.argv[1], int(sys.argv[2])
out = []
taps = 0
for line in open(src):
    m = re.match(r'frame (\d+) (.*)', line.strip())
    if not m: continue
    f, ev = int(m.group(1)), m.group(2)
    if f > last: break
    if ev.startswith('tap pointer'):
        taps += 1
        ev = 'tap pointer @MID' if taps == 1 else 'tap pointer @OK'
    elif ev.startswith('axis'):
        parts = ev.split()
        name = ' '.join(parts[1:-1]); val = float(parts[-1])
        ev = 'axis %s %.4g' % (name, val)
    out.append('frame %d %s' % (f, ev))
out.append('frame %d axis Vertical 0' % (last + 1))
out.append('frame %d axis Horizontal 0' % (last + 1))
out.append('frame %d axis Mouse X 0' % (last + 1))
out.append('frame %d axis Mouse Y 0' % (last + 1))
print('\n'.join(out))
