#!/usr/bin/env python3
"""Writes the characters' clips and controllers into ../data/anim from the bodies in
../data/bodies.json. Run it again after changing a body's legs or a gait below:

    python3 game/characters/clipgen/make_clips.py

Gaits are made so that the feet keep to the ground: each leg is placed by two-bone IK on a foot path
that slides back at the gait's ground speed while the foot is down and swings forward while it is up.
So a clip played at speed 1 on a character moving at its stated speed shows planted feet; played
at speed v / stated speed it matches a character moving at v.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, '..', 'data')
OUT = os.path.join(DATA, 'anim')

BODIES = {b['name']: b for b in json.load(open(os.path.join(DATA, 'bodies.json')))['bodies']}


def bone(body, name):
    for b in body['bones']:
        if b['name'] == name:
            return b
    raise KeyError(name)


class Legs:
    """A body's leg measures, in the body's own (unscaled) metres."""

    def __init__(self, body):
        self.scale = body.get('scale', 1.0)
        self.hip = bone(body, 'Hips')['offset'][1]
        self.joint = bone(body, 'LeftUpLeg')['offset'][1]  # hip joint below the Hips bone
        self.thigh = -bone(body, 'LeftLeg')['offset'][1]
        self.shin = -bone(body, 'LeftFoot')['offset'][1]
        self.ankle = self.hip + self.joint - self.thigh - self.shin  # ankle height when standing
        self.rest = {b['name']: b.get('rotation', [0, 0, 0]) for b in body['bones']}


def euler_to_quat(e):
    """The engine's Euler order: Z first, then X, then Y."""
    x, y, z = (math.radians(a) * 0.5 for a in e)
    qx = (math.sin(x), 0, 0, math.cos(x))
    qy = (0, math.sin(y), 0, math.cos(y))
    qz = (0, 0, math.sin(z), math.cos(z))
    return qmul(qmul(qy, qx), qz)


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def leg_ik(legs, foot_z, foot_y, hip_y):
    """Thigh and knee pitch (degrees, + swings back) putting the ankle at (foot_z, foot_y) above the
    ground, for a Hips bone at hip_y."""
    jz, jy = 0.0, hip_y + legs.joint
    dz, dy = foot_z - jz, foot_y - jy
    a, b = legs.thigh, legs.shin
    d = min(math.hypot(dz, dy), (a + b) * 0.999)
    line = math.atan2(-dz, -dy)  # pitch of the hip-to-ankle line
    hip_part = math.acos(max(-1, min(1, (a * a + d * d - b * b) / (2 * a * d))))
    knee = math.pi - math.acos(max(-1, min(1, (a * a + b * b - d * d) / (2 * a * b))))
    return math.degrees(line - hip_part), math.degrees(knee)


class Clip:
    def __init__(self, name, length, wrap):
        self.name, self.length, self.wrap = name, length, wrap
        self.rot = {}  # path -> [(t, euler)]
        self.pos = {}  # path -> [(t, vec)]
        self.events = []
        self.notes = ''

    def key_rot(self, path, t, euler):
        self.rot.setdefault(path, []).append((t, euler))

    def key_pos(self, path, t, vec):
        self.pos.setdefault(path, []).append((t, vec))


PATHS = {
    'Hips': 'Hips', 'Spine': 'Hips/Spine', 'Neck': 'Hips/Spine/Neck', 'Head': 'Hips/Spine/Neck/Head',
}
for side in ('Left', 'Right'):
    PATHS[side + 'Arm'] = 'Hips/Spine/%sArm' % side
    PATHS[side + 'ForeArm'] = 'Hips/Spine/%sArm/%sForeArm' % (side, side)
    PATHS[side + 'Hand'] = 'Hips/Spine/%sArm/%sForeArm/%sHand' % (side, side, side)
    PATHS[side + 'UpLeg'] = 'Hips/%sUpLeg' % side
    PATHS[side + 'Leg'] = 'Hips/%sUpLeg/%sLeg' % (side, side)
    PATHS[side + 'Foot'] = 'Hips/%sUpLeg/%sLeg/%sFoot' % (side, side, side)


def add(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def pose_keys(clip, legs, t, pose, hips_pos=None):
    """pose: bone -> euler added to the bone's rest rotation."""
    for name, e in pose.items():
        clip.key_rot(PATHS[name], t, add(legs.rest.get(name, [0, 0, 0]), e))
    if hips_pos is not None:
        clip.key_pos('Hips', t, hips_pos)


# Arm poses, added to the rest pose.
def armed_arms(lift=0.0):
    """Rifle at the ready in the right hand, the left hand under its fore-end; lift 1 aims it."""
    return {
        'RightArm': [-20 - 52 * lift, 8, -6 + 4 * lift], 'RightForeArm': [-70 + 52 * lift, 0, 0],
        'RightHand': [0, 0, 0],
        'LeftArm': [-38 - 40 * lift, -10, 32], 'LeftForeArm': [-62 + 30 * lift, -28, 0], 'LeftHand': [0, 0, 0],
    }


def swing_arms(phase, amount, bend=15):
    s = math.sin(2 * math.pi * phase)
    return {
        'LeftArm': [amount * s, 0, 0], 'LeftForeArm': [-bend - 0.4 * amount * max(0, -s), 0, 0],
        'RightArm': [-amount * s, 0, 0], 'RightForeArm': [-bend - 0.4 * amount * max(0, s), 0, 0],
    }


def gait(name, legs, speed, period, stance, lift, lean, arms, bounce=0.02, wrap='loop', extra=None, hip_cap=None):
    """A walk or run: `speed` m/s on the ground (the body's world scale included), `period` s per
    cycle (two steps), `stance` the part of a cycle each foot is down; `hip_cap` keeps the hips
    down (a crouching walk)."""
    clip = Clip(name, period, wrap)
    local_speed = speed / legs.scale
    stride = local_speed * stance * period  # how far a planted foot slides back, in body metres
    reach = (legs.thigh + legs.shin) * 0.985
    hip_low = math.sqrt(max(0.0, reach ** 2 - (stride / 2) ** 2)) - legs.joint + legs.ankle
    hip_high = min(legs.hip, hip_low + bounce)
    if hip_cap is not None:
        hip_high = min(hip_high, hip_cap)
        hip_low = min(hip_low, hip_high - bounce)

    def planted_z(p):
        return stride / 2 - local_speed * p * period if p < stance else None

    def highest_hips(phase):
        """The hips may rise no higher than a planted leg reaches (else the foot would lift)."""
        top = hip_high
        for offset in (0.0, 0.5):
            z = planted_z((phase + offset) % 1.0)
            if z is not None:
                top = min(top, math.sqrt(max(0.0, reach ** 2 - z * z)) - legs.joint + legs.ankle)
        return top
    clip.notes = ('%.2f m/s on the ground: %.2f m strides (two steps) at %.0f per minute'
                  % (speed, speed * period, 60.0 / period))
    samples = 24
    for i in range(samples + 1):
        t = period * i / samples
        phase = i / samples
        # Up twice a cycle, over each foot's mid-stance, down as the feet change.
        bob = hip_low + (hip_high - hip_low) * (0.5 + 0.5 * math.cos(4 * math.pi * (phase - stance / 2)))
        hip_y = min(bob, highest_hips(phase))
        pose = {}
        for side, offset in (('Left', 0.0), ('Right', 0.5)):
            p = (phase + offset) % 1.0
            if p < stance:  # planted: slides from front to back at ground speed
                z = stride / 2 - local_speed * p * period
                y = legs.ankle
                toe = 0.0
            else:  # swinging forward, lifted
                s = (p - stance) / (1 - stance)
                z = -stride / 2 + stride * (0.5 - 0.5 * math.cos(math.pi * s))
                y = legs.ankle + lift * math.sin(math.pi * s)
                toe = 25 * math.sin(math.pi * s) * (1 - s)
            thigh, knee = leg_ik(legs, z, y, hip_y)
            pose[side + 'UpLeg'] = [thigh, 0, 0]
            pose[side + 'Leg'] = [knee, 0, 0]
            pose[side + 'Foot'] = [-(thigh + knee) + toe, 0, 0]
        twist = 6 * math.sin(2 * math.pi * phase)
        pose['Spine'] = [lean, -twist, 0]
        pose['Head'] = [-lean * 0.5, twist * 0.6, 0]
        pose.update(arms(phase))
        if extra:
            pose.update(extra(phase))
        pose_keys(clip, legs, t, pose, [0, hip_y, 0])
    return clip


def still(name, legs, length, arms, breathe=1.5, wrap='loop', sway=0.0, extra=None, hip_drop=0.0):
    clip = Clip(name, length, wrap)
    samples = 8
    for i in range(samples + 1):
        t = length * i / samples
        phase = i / samples
        b = math.sin(2 * math.pi * phase)
        hip_y = legs.hip - hip_drop + 0.005 * b
        pose = {'Spine': [breathe * b, sway * math.sin(2 * math.pi * phase), 0], 'Head': [-breathe * 0.5 * b, 0, 0]}
        for side in ('Left', 'Right'):
            thigh, knee = leg_ik(legs, 0.0 if side == 'Left' else 0.04, legs.ankle, hip_y)
            pose[side + 'UpLeg'] = [thigh, 0, 0]
            pose[side + 'Leg'] = [knee, 0, 0]
            pose[side + 'Foot'] = [-(thigh + knee), 0, 0]
        pose.update(arms(phase))
        if extra:
            pose.update(extra(phase))
        pose_keys(clip, legs, t, pose, [0, hip_y, 0])
    return clip


def keyed(name, legs, length, wrap, frames):
    """frames: [(t, hips position or None, pose)]."""
    clip = Clip(name, length, wrap)
    for t, hips, pose in frames:
        pose_keys(clip, legs, t, pose, hips)
    return clip


def standing_legs(legs, hip_y, spread=0.0):
    pose = {}
    for side in ('Left', 'Right'):
        thigh, knee = leg_ik(legs, spread if side == 'Right' else 0.0, legs.ankle, hip_y)
        pose[side + 'UpLeg'] = [thigh, 0, 0]
        pose[side + 'Leg'] = [knee, 0, 0]
        pose[side + 'Foot'] = [-(thigh + knee), 0, 0]
    return pose


def planted_frame(legs, t, drop, spread, arms, upper, forward=0.0):
    """A keyed frame standing on both feet, the hips `drop` lower and `forward` ahead."""
    return (t, [0, legs.hip - drop, forward], merged(standing_legs(legs, legs.hip - drop, spread), arms, upper))


def merged(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


def fall(name, legs, arms_at_start, lying_until=None):
    """Knees give, then the body drops on its back and lies still."""
    h = legs.hip
    flat = {'LeftUpLeg': [0, 0, -6], 'RightUpLeg': [0, 0, 6], 'LeftLeg': [4, 0, 0], 'RightLeg': [4, 0, 0],
            'LeftFoot': [-60, 0, 0], 'RightFoot': [-60, 0, 0],
            'LeftArm': [-10, 0, -70], 'RightArm': [-10, 0, 70], 'LeftForeArm': [-10, 0, 0], 'RightForeArm': [-10, 0, 0],
            'Spine': [0, 0, 0], 'Head': [-5, 20, 0]}
    frames = [
        (0.0, [0, h, 0], merged(standing_legs(legs, h), {'Spine': [0, 0, 0], 'Head': [0, 0, 0]}, arms_at_start)),
        (0.15, [0, h - 0.02, -0.02], merged(standing_legs(legs, h - 0.02), {'Spine': [14, 0, 0], 'Head': [20, 0, 0]},
                                           arms_at_start)),
        (0.5, [0, h * 0.62, -0.1], {'Hips': [-10, 0, 0], 'LeftUpLeg': [-55, 0, 0], 'RightUpLeg': [-45, 0, 0],
                                    'LeftLeg': [95, 0, 0], 'RightLeg': [80, 0, 0], 'LeftFoot': [-40, 0, 0],
                                    'RightFoot': [-35, 0, 0], 'Spine': [10, 0, 0], 'Head': [15, 0, 0],
                                    'LeftArm': [-30, 0, -30], 'RightArm': [-30, 0, 30],
                                    'LeftForeArm': [-30, 0, 0], 'RightForeArm': [-30, 0, 0]}),
        (0.95, [0, 0.3, -0.45], {'Hips': [-65, 0, 0], 'LeftUpLeg': [-25, 0, -4], 'RightUpLeg': [-20, 0, 4],
                                 'LeftLeg': [40, 0, 0], 'RightLeg': [30, 0, 0], 'LeftFoot': [-40, 0, 0],
                                 'RightFoot': [-40, 0, 0], 'Spine': [-5, 0, 0], 'Head': [-10, 10, 0],
                                 'LeftArm': [-20, 0, -60], 'RightArm': [-20, 0, 60],
                                 'LeftForeArm': [-20, 0, 0], 'RightForeArm': [-20, 0, 0]}),
        (1.25, [0, 0.12, -0.6], merged({'Hips': [-90, 0, 0]}, flat)),
    ]
    length = 1.25
    if lying_until:
        frames.append((lying_until, [0, 0.12, -0.6], merged({'Hips': [-90, 0, 0]}, flat)))
        length = lying_until
    clip = keyed(name, legs, length, 'clampforever' if not lying_until else 'once', frames)
    clip.notes = 'falls on its back in %.2f s and lies still' % 1.25
    return clip


def crawling(name, legs, speed, period, reach=35):
    """Face down on the floor, pulling along hand over hand, two pulls a cycle of `period` s; each
    pull drags the body speed * period / 2 metres (an arm's reach is about 0.6 m)."""
    clip = Clip(name, period, 'loop')
    for i in range(13):
        t = period * i / 12
        p = i / 12
        s = math.sin(2 * math.pi * p)
        c = math.cos(2 * math.pi * p)
        pose_keys(clip, legs, t, {
            'Hips': [88, 4 * s, 0], 'Spine': [2, 6 * s, 3 * s], 'Head': [-55, 0, 0],
            'LeftArm': [-150 + reach * s, 0, 12], 'LeftForeArm': [-30 - 25 * max(0, c), 0, 0],
            'RightArm': [-150 - reach * s, 0, -12], 'RightForeArm': [-30 - 25 * max(0, -c), 0, 0],
            'LeftUpLeg': [8 + 10 * s, 0, -8], 'RightUpLeg': [8 - 10 * s, 0, 8],
            'LeftLeg': [8 + 14 * max(0, s), 0, 0], 'RightLeg': [8 + 14 * max(0, -s), 0, 0],
            'LeftFoot': [-50, 0, 0], 'RightFoot': [-50, 0, 0]},
            [0, 0.2 + 0.015 * abs(s), 0.0])
    clip.notes = 'face down, hand over hand, %.2f m/s' % speed
    return clip


def prone_still(name, legs):
    clip = Clip(name, 4.0, 'loop')
    for i in range(5):
        b = math.sin(2 * math.pi * i / 4)
        pose_keys(clip, legs, 4.0 * i / 4, {
            'Hips': [88, 0, 0], 'Spine': [2 + b, 0, 0], 'Head': [-55, 0, 0],
            'RightArm': [-160, 6, -10], 'RightForeArm': [-15, 0, 0], 'RightHand': [0, 0, 0],
            'LeftArm': [-165, -8, 18], 'LeftForeArm': [-25, -20, 0], 'LeftHand': [0, 0, 0],
            'LeftUpLeg': [6, 0, -10], 'RightUpLeg': [6, 0, 10], 'LeftLeg': [6, 0, 0], 'RightLeg': [6, 0, 0],
            'LeftFoot': [-50, 0, 0], 'RightFoot': [-50, 0, 0]}, [0, 0.2, 0.0])
    clip.notes = 'lying face down, the weapon held out ahead'
    return clip


def npc_clips(body_name):
    legs = Legs(BODIES[body_name])
    armed = lambda phase: armed_arms()
    clips = [
        still('idle', legs, 4.0, armed),
        gait('walk', legs, 1.0, 1.0, 0.56, 0.07, 3, armed),
        gait('jog', legs, 3.0, 0.7, 0.3, 0.12, 8, armed, bounce=0.03),
        gait('run', legs, 6.0, 0.6, 0.22, 0.2, 14, armed, bounce=0.04),
        fall('die', legs, armed_arms()),
        still('crouch', legs, 4.0, armed, hip_drop=0.36, extra=lambda phase: {'Spine': [18, 0, 0], 'Head': [-14, 0, 0]}),
        gait('crouchwalk', legs, 1.5, 0.9, 0.55, 0.06, 18, armed, hip_cap=legs.hip - 0.34),
        prone_still('prone', legs),
        crawling('crawl', legs, 0.75, 1.6, reach=25),
    ]
    def aim(t, lift, spine, head, drop=0.02, back=0.0):
        return planted_frame(legs, t, drop, 0.1, armed_arms(lift), {'Spine': [spine, 0, 0], 'Head': [head, 0, 0]}, back)

    shoot = keyed('shoot', legs, 1.0, 'once', [
        aim(0.0, 0.0, 0, 0, drop=0), aim(0.25, 1.0, 4, 6), aim(0.35, 1.0, 4, 6), aim(0.42, 1.12, -2, 2, back=-0.02),
        aim(0.6, 1.0, 4, 6), aim(1.0, 0.0, 0, 0, drop=0),
    ])
    shoot.notes = 'aims by 0.25 s, the shot kicks at 0.35 s, back to the ready by 1 s'
    clips.append(shoot)
    return clips


def butcher_clips():
    legs = Legs(BODIES['butcher'])
    heavy = lambda phase: swing_arms(phase, 22, 20)
    chop_up = {'RightArm': [-150, 0, 10], 'RightForeArm': [-50, 0, 0], 'LeftArm': [-30, 0, 20], 'LeftForeArm': [-40, 0, 0]}
    chop_down = {'RightArm': [-40, 0, 5], 'RightForeArm': [-20, 0, 0], 'LeftArm': [-10, 0, 10], 'LeftForeArm': [-30, 0, 0]}
    rest_arms = swing_arms(0, 0, 20)
    clips = [
        still('idle', legs, 4.5, lambda phase: swing_arms(0, 0, 20), breathe=2.5),
        gait('walk', legs, 1.0, 1.1, 0.56, 0.06, 4, heavy),
        gait('run', legs, 6.0, 0.62, 0.22, 0.18, 16, lambda phase: swing_arms(phase, 45, 60), bounce=0.04),
        fall('die', legs, rest_arms),
    ]

    def chop(t, drop, arms, spine, forward=0.0):
        return planted_frame(legs, t, drop, 0.18, arms, {'Spine': spine}, forward)

    shoot = keyed('shoot', legs, 1.0, 'once', [
        chop(0.0, 0, rest_arms, [0, 0, 0]), chop(0.3, 0.03, chop_up, [-12, -15, 0]),
        chop(0.42, 0.06, chop_down, [22, 10, 0], 0.03), chop(0.7, 0.04, chop_down, [14, 5, 0], 0.02),
        chop(1.0, 0, rest_arms, [0, 0, 0]),
    ])
    shoot.notes = 'the cleaver is raised by 0.3 s and comes down at 0.42 s'
    clips.append(shoot)
    return clips


def zombie_clips():
    legs = Legs(BODIES['zombie'])
    limp = lambda phase: swing_arms(phase, 10, 25)
    clips = [
        gait('walk', legs, 2.0, 0.85, 0.5, 0.06, 10, limp, bounce=0.03,
             extra=lambda phase: {'Head': [0, 8 * math.sin(2 * math.pi * phase), 6 * math.sin(4 * math.pi * phase)]}),
        gait('run', legs, 3.0, 0.7, 0.36, 0.14, 22, lambda phase: swing_arms(phase, 40, 50), bounce=0.04),
        fall('die', legs, swing_arms(0, 0, 25)),
    ]
    reach = Clip('reach', 2.0, 'loop')
    for i in range(9):
        t = 2.0 * i / 8
        s = math.sin(2 * math.pi * i / 8)
        pose_keys(reach, legs, t, {'LeftArm': [-82 + 5 * s, 0, 10], 'LeftForeArm': [-10, 0, 0],
                                   'RightArm': [-78 - 5 * s, 0, -8], 'RightForeArm': [-15, 0, 0]})
    reach.notes = 'arms only: held out in front, for the walking layer'
    attack = keyed('attack', legs, 0.9, 'loop', [
        (0.0, [0, legs.hip - 0.06, 0], merged(standing_legs(legs, legs.hip - 0.06, 0.25), {'Spine': [25, 0, 0], 'Head': [-10, 0, 0],
          'LeftArm': [-110, 0, 30], 'RightArm': [-60, 0, -30], 'LeftForeArm': [-40, 0, 0], 'RightForeArm': [-20, 0, 0]})),
        (0.3, [0, legs.hip - 0.1, 0.08], merged(standing_legs(legs, legs.hip - 0.1, 0.25), {'Spine': [35, 15, 0], 'Head': [-20, 0, 0],
          'LeftArm': [-50, 0, -10], 'RightArm': [-120, 0, -20], 'LeftForeArm': [-20, 0, 0], 'RightForeArm': [-40, 0, 0]})),
        (0.6, [0, legs.hip - 0.08, 0.04], merged(standing_legs(legs, legs.hip - 0.08, 0.25), {'Spine': [30, -15, 0], 'Head': [-15, 0, 0],
          'LeftArm': [-120, 0, 20], 'RightArm': [-50, 0, 10], 'LeftForeArm': [-40, 0, 0], 'RightForeArm': [-20, 0, 0]})),
        (0.9, [0, legs.hip - 0.06, 0], merged(standing_legs(legs, legs.hip - 0.06, 0.25), {'Spine': [25, 0, 0], 'Head': [-10, 0, 0],
          'LeftArm': [-110, 0, 30], 'RightArm': [-60, 0, -30], 'LeftForeArm': [-40, 0, 0], 'RightForeArm': [-20, 0, 0]})),
    ])
    attack.notes = 'lunges and claws, over and over'
    crawl = crawling('crawl', legs, 2.0, 0.6)
    clips += [reach, attack, crawl]
    return clips


def kid_clips():
    legs = Legs(BODIES['kid'])
    return [
        still('idle', legs, 3.0, lambda phase: swing_arms(0, 0, 12), breathe=2.0, sway=3),
        gait('walk', legs, 1.0, 0.7, 0.55, 0.06, 3, lambda phase: swing_arms(phase, 24, 15), bounce=0.025),
    ]


def teacher_clips():
    legs = Legs(BODIES['teacher'])
    hands = {'LeftArm': [-20, 0, 25], 'RightArm': [-20, 0, -25], 'LeftForeArm': [-75, 25, 0], 'RightForeArm': [-75, -25, 0]}
    stand = merged(standing_legs(legs, legs.hip), hands, {'Spine': [0, 0, 0], 'Head': [0, 0, 0], 'Neck': [0, 0, 0]})
    head = keyed('head', legs, 0.7, 'once', [
        (0.0, [0, legs.hip, 0], stand),
        (0.08, [0, legs.hip - 0.01, -0.03], merged(stand, {'Head': [-30, 15, 8], 'Neck': [-12, 0, 0], 'Spine': [-8, 5, 0],
                                                       'LeftArm': [-60, 0, 30], 'LeftForeArm': [-100, 30, 0]})),
        (0.3, [0, legs.hip - 0.01, -0.02], merged(stand, {'Head': [-18, 10, 5], 'Neck': [-6, 0, 0], 'Spine': [-4, 3, 0],
                                                      'LeftArm': [-70, 0, 30], 'LeftForeArm': [-110, 30, 0]})),
        (0.7, [0, legs.hip, 0], stand),
    ])
    head.notes = 'the head snaps back and she clutches it'
    body = keyed('body', legs, 0.8, 'once', [
        (0.0, [0, legs.hip, 0], stand),
        (0.1, [0, legs.hip - 0.06, -0.04], merged(standing_legs(legs, legs.hip - 0.06), hands,
                                                  {'Spine': [32, 0, 0], 'Head': [10, 0, 0], 'Neck': [0, 0, 0],
                                                   'LeftArm': [-35, 0, 30], 'RightArm': [-35, 0, -30],
                                                   'LeftForeArm': [-90, 40, 0], 'RightForeArm': [-90, -40, 0]})),
        (0.4, [0, legs.hip - 0.04, -0.03], merged(standing_legs(legs, legs.hip - 0.04), hands,
                                                  {'Spine': [22, 0, 0], 'Head': [5, 0, 0], 'Neck': [0, 0, 0]})),
        (0.8, [0, legs.hip, 0], stand),
    ])
    body.notes = 'doubles over and straightens'
    return [
        still('idle', legs, 4.0, lambda phase: hands, breathe=1.5,
              extra=lambda phase: {'Head': [-2, 10 * math.sin(2 * math.pi * phase), 0]}),
        head, body,
        fall('dead', legs, hands, lying_until=4.0),
        gait('walk', legs, 1.0, 1.0, 0.56, 0.06, 2, lambda phase: swing_arms(phase, 16, 15)),
    ]


def ghost_clips():
    legs = Legs(BODIES['ghost'])
    clip = Clip('idle', 3.0, 'loop')
    for i in range(13):
        t = 3.0 * i / 12
        s = math.sin(2 * math.pi * i / 12)
        pose_keys(clip, legs, t, merged(standing_legs(legs, legs.hip), {
            'Spine': [2 * s, 0, 3 * s], 'Head': [-4, 12 * s, 6], 'LeftArm': [-10, 0, -18 - 4 * s], 'RightArm': [-10, 0, 18 + 4 * s],
            'LeftForeArm': [-20, 0, 0], 'RightForeArm': [-20, 0, 0]}), [0, legs.hip + 0.12 + 0.05 * s, 0])
    clip.notes = 'hovers a hand above the floor, swaying'
    return [clip, gait('walk', legs, 1.0, 1.1, 0.56, 0.05, 0, lambda phase: swing_arms(phase, 8, 25))]


def door_clips():
    opening = Clip('open', 1.2, 'once')
    closing = Clip('close', 1.0, 'once')
    for i in range(7):
        s = i / 6
        opening.key_rot('', 1.2 * s, [0, 95 * (1 - (1 - s) ** 2), 0])
        closing.key_rot('', 1.0 * s, [0, 95 * (1 - s * s), 0])
    opening.notes = 'swings the door object 95 degrees about its hinge (+Y) in 1.2 s'
    closing.notes = 'swings it back shut in 1 s'
    return [opening, closing]


# ---- files ---------------------------------------------------------------------------------------

def r3(v):
    return [round(x, 4) for x in v]


def clip_json(clip):
    tracks = []
    for path in sorted(set(clip.rot) | set(clip.pos), key=lambda p: (p.count('/'), p)):
        track = {'path': path}
        if path in clip.pos:
            track['position'] = [[round(t, 4)] + r3(v) for t, v in clip.pos[path]]
        if path in clip.rot:
            track['rotation'] = [[round(t, 4)] + r3(e) for t, e in clip.rot[path]]
        tracks.append(track)
    out = {'name': clip.name, 'comment': clip.notes, 'length': round(clip.length, 4), 'wrapMode': clip.wrap,
           'tracks': tracks}
    if clip.events:
        out['events'] = [{'time': t, 'method': m} for t, m in clip.events]
    return out


def write(name, data):
    path = os.path.join(OUT, name)
    with open(path, 'w') as f:
        if 'clips' in data and isinstance(data['clips'], list):
            # One track a line keeps the files readable and their diffs small.
            f.write('{\n  "comment": %s,\n  "clips": [\n' % json.dumps(data['comment']))
            for i, clip in enumerate(data['clips']):
                head = {k: v for k, v in clip.items() if k != 'tracks'}
                f.write('    {' + json.dumps(head)[1:-1] + ', "tracks": [\n')
                f.write(',\n'.join('      ' + json.dumps(t) for t in clip['tracks']))
                f.write('\n    ]}' + (',' if i + 1 < len(data['clips']) else '') + '\n')
            f.write('  ]\n}\n')
        else:
            f.write(json.dumps(data, indent=2) + '\n')


def clips_file(name, comment, clips):
    write(name + '.clips.json', {'comment': comment, 'clips': [clip_json(c) for c in clips]})


def cond(parameter, mode='if', threshold=None):
    c = {'parameter': parameter, 'mode': mode}
    if threshold is not None:
        c['threshold'] = threshold
    return c


def bool_machine(name, clips, comment):
    """The NPC brain's machine: booleans "Idle", "Walk", "Run", "Attacking" pick the state; "Dead"
    plays the fall and holds it (every other way out needs it clear)."""
    alive = cond('Dead', 'ifnot')
    states = [
        {'name': 'Idle', 'clip': 'idle'},
        {'name': 'Walk', 'clip': 'walk'},
        {'name': 'Run', 'clip': 'run'},
        {'name': 'Attacking', 'clip': 'shoot', 'loop': False},
        {'name': 'Dying', 'clip': 'die', 'loop': False},
    ]
    anystate = [
        {'to': 'Dying', 'conditions': [cond('Dead')], 'duration': 0.15},
        {'to': 'Attacking', 'conditions': [cond('Attacking'), alive], 'duration': 0.2},
        {'to': 'Run', 'conditions': [cond('Run'), cond('Attacking', 'ifnot'), alive], 'duration': 0.2},
        {'to': 'Walk', 'conditions': [cond('Walk'), cond('Run', 'ifnot'), cond('Attacking', 'ifnot'), alive],
         'duration': 0.25},
        {'to': 'Idle', 'conditions': [cond('Idle'), cond('Walk', 'ifnot'), cond('Run', 'ifnot'),
                                      cond('Attacking', 'ifnot'), alive], 'duration': 0.3},
    ]
    write(name + '.controller.json', {
        'name': name, 'comment': comment, 'clips': clips,
        'parameters': [{'name': p, 'type': 'bool', 'default': p == 'Idle'}
                       for p in ('Idle', 'Walk', 'Run', 'Attacking', 'Dead')],
        'layers': [{'name': 'Base', 'defaultState': 'Idle', 'states': states, 'anyState': anystate}]})


def main():
    os.makedirs(OUT, exist_ok=True)
    clips_file('npc', 'The armed NPC, rifle at the ready; walk 1 m/s, jog 3 m/s, run 6 m/s at speed 1 '
               '(the brain\'s walkSpeed and runSpeed); crouching walk 1.5 m/s, crawl 0.75 m/s (the player\'s '
               'crouching and prone speeds); the player\'s body plays them too.', npc_clips('npc'))
    bool_machine('npc', 'npc.clips.json', 'The armed NPC driven by its brain\'s booleans; "Dead" plays the fall.')
    clips_file('butcher', 'The butcher, cleaver in hand: walk 1 m/s, run 6 m/s at speed 1; "shoot" is the chop.',
               butcher_clips())
    bool_machine('butcher', 'butcher.clips.json', 'The butcher driven by the NPC brain\'s booleans.')
    clips_file('zombie', 'The zombie: walk 2 m/s, run 3 m/s (3.5 m/s at speed 1.17), crawl 2 m/s; "reach" '
               'is the arms-out layer.', zombie_clips())
    trigger_to = lambda state, trigger, d=0.25: {'to': state, 'conditions': [cond(trigger)], 'duration': d,
                                                  'canTransitionToSelf': False}
    write('zombie.controller.json', {
        'name': 'zombie', 'comment': 'Triggers "walk", "run", "attack", "crawl" and "die" change the gait; layer 1 '
        '("Arms") holds the arms out while its weight is 1.', 'clips': 'zombie.clips.json',
        'parameters': [{'name': n, 'type': 'trigger'} for n in ('walk', 'run', 'attack', 'crawl', 'die')],
        'layers': [
            {'name': 'Base', 'defaultState': 'Walk',
             'states': [{'name': 'Walk', 'clip': 'walk'}, {'name': 'Run', 'clip': 'run'},
                        {'name': 'Attack', 'clip': 'attack'}, {'name': 'Crawl', 'clip': 'crawl'},
                        {'name': 'Dying', 'clip': 'die', 'loop': False}],
             'anyState': [trigger_to('Dying', 'die', 0.15), trigger_to('Attack', 'attack', 0.15),
                          trigger_to('Run', 'run'), trigger_to('Walk', 'walk', 0.4), trigger_to('Crawl', 'crawl', 0.5)]},
            {'name': 'Arms', 'weight': 1, 'defaultState': 'Reach', 'states': [{'name': 'Reach', 'clip': 'reach'}]},
        ]})
    clips_file('kid', 'The kid: walk 1 m/s at speed 1, the speed its agent follows at.', kid_clips())
    write('kid.controller.json', {
        'name': 'kid', 'comment': 'Triggers "walk" and "idle".', 'clips': 'kid.clips.json',
        'parameters': [{'name': n, 'type': 'trigger'} for n in ('walk', 'idle')],
        'layers': [{'name': 'Base', 'defaultState': 'idle',
                    'states': [{'name': 'idle', 'clip': 'idle'}, {'name': 'walk', 'clip': 'walk'}],
                    'anyState': [trigger_to('walk', 'walk'), trigger_to('idle', 'idle', 0.3)]}]})
    clips_file('teacher', 'The teacher: standing, hit on the head, hit on the body, knocked down; walk 1 m/s.', teacher_clips())
    back = {'to': 'idle', 'exitTime': 1.0, 'duration': 0.25}
    write('teacher.controller.json', {
        'name': 'teacher', 'comment': 'Triggers "head", "body" and "dead"; layer 0 stands in "idle" between hits. '
        'Knocked down, she lies for the rest of her clip and gets up.', 'clips': 'teacher.clips.json',
        'parameters': [{'name': n, 'type': 'trigger'} for n in ('head', 'body', 'dead')],
        'layers': [{'name': 'Base', 'defaultState': 'idle',
                    'states': [{'name': 'idle', 'clip': 'idle'},
                               {'name': 'head', 'clip': 'head', 'loop': False, 'transitions': [back]},
                               {'name': 'body', 'clip': 'body', 'loop': False, 'transitions': [back]},
                               {'name': 'dead', 'clip': 'dead', 'loop': False,
                                'transitions': [{'to': 'idle', 'exitTime': 1.0, 'duration': 1.0}]}],
                    'anyState': [dict(trigger_to('dead', 'dead', 0.1)),
                                 dict(trigger_to('head', 'head', 0.08), canTransitionToSelf=True),
                                 dict(trigger_to('body', 'body', 0.08), canTransitionToSelf=True)]}]})
    clips_file('ghost', 'The ice-cream man\'s ghost, hovering; walk 1 m/s at speed 1.', ghost_clips())
    clips_file('door', 'A door swinging on its hinge: the clips turn the animated object itself, so the '
               'door machine goes on a pivot at the hinge, below the door\'s own turn in the house.', door_clips())
    door_states = lambda: [{'name': 'closed'},
                           {'name': 'opening', 'clip': 'open', 'loop': False,
                            'transitions': [{'to': 'closing', 'conditions': [cond('openDoor', 'ifnot')], 'duration': 0}]},
                           {'name': 'closing', 'clip': 'close', 'loop': False,
                            'transitions': [{'to': 'opening', 'conditions': [cond('openDoor')], 'duration': 0}]}]
    for name, default, comment in (
            ('door', 'closed', 'The house\'s lockable doors: "openDoor" true swings the door open, false shut.'),
            ('door-opening', 'opening', 'Doors that open when their machine is enabled (the ice-cream shop): the '
             'default state is the opening.')):
        states = door_states()
        states[0]['transitions'] = [{'to': 'opening', 'conditions': [cond('openDoor')], 'duration': 0}]
        write(name + '.controller.json', {
            'name': name, 'comment': comment, 'clips': 'door.clips.json',
            'parameters': [{'name': 'openDoor', 'type': 'bool', 'default': default == 'opening'}],
            'layers': [{'name': 'Base', 'defaultState': default, 'states': states}]})


if __name__ == '__main__':
    main()
