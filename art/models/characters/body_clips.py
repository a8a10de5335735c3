"""The body clips that every rider shares. Clips that the animator blends with each other have one length."""

from kit.modelling import *
from models.characters import _rig as rig
from models.characters._stance import Stance

RIDE_LOOP = 1.2
MIDDLE = (0, 0.7, 0)

RIDE = Stance()
TOE_CARVE = RIDE.but(board=(0, 6, -25), shift=(-0.1, 0.06, 0), hips_at=(-0.08, 0.48, 0), chest=(30, 56, 0),
                     head=(-8, 24, 16), left_hand=(0.36, 0.16, -0.08), right_hand=(0.2, -0.16, 0.35))
HEEL_CARVE = RIDE.but(board=(0, -8, 25), shift=(0.14, 0.06, 0), hips_at=(-0.22, 0.47, -0.02), hips=(18, 54, 0),
                      chest=(24, 22, 0), head=(2, -6, -16), left_hand=(0.38, -0.2, -0.04), right_hand=(0.34, 0.14, 0.2))
TUCK = RIDE.but(hips_at=(-0.1, 0.47, -0.1), hips=(36, 50, 0), chest=(56, 24, 0), head=(8, 6, 0),
                left_hand=(0.24, -0.28, -0.24), right_hand=(0.24, -0.28, -0.24))
SKID = RIDE.but(board=(0, -78, 27), shift=(0, 0.07, 0.25), hips_at=(-0.2, 0.48, 0), hips=(16, 86, 0), chest=(24, 84, 0),
                head=(20, 80, 0), left_hand=(0.33, 0.14, 0.2), right_hand=(0.33, 0.14, 0.2))
SQUASH = RIDE.but(hips_at=(-0.17, 0.37, -0.03), chest=(44, 50, 0), head=(18, 18, 0), left_hand=(0.4, -0.04, 0.15),
                  right_hand=(0.38, -0.04, 0.2))
STRETCH = RIDE.but(board=(-22, 0, 0), pivot=(0, 0, -0.5), hips_at=(-0.06, 0.68, 0.02), hips=(6, 68, 0),
                   chest=(10, 46, -8), head=(6, 14, 0), left_hand=(0.36, 0.25, 0.05), right_hand=(0.38, 0.2, 0.05))
GRAB = RIDE.but(board=(-8, -32, 20), pivot=MIDDLE, shift=(0, 0.22, 0), hips_at=(-0.16, 0.39, -0.02), hips=(26, 78, 0),
                chest=(42, 72, -10), head=(14, 44, -10), left_hand=(0.34, 0.28, -0.08), right_hand=(0.05, -0.3, 0.32))
BALL = GRAB.but(board=(0, 0, 0), pivot=(0, 0.55, 0), chest=(52, 66, 0), head=(42, 50, 0), left_hand=(0.06, -0.2, 0.34))
AIRBORNE = RIDE.but(board=(6, -14, 0), pivot=MIDDLE, hips_at=(-0.08, 0.61, 0), chest=(10, 46, 0), head=(14, 24, 0),
                    left_hand=(0.38, 0.14, 0), right_hand=(0.38, 0.14, 0.08))
SPLAT = RIDE.but(board=(0, -70, 14), pivot=MIDDLE, hips_at=(0, 0.68, 0), hips=(-6, 82, 0), chest=(-14, 76, 0),
                 head=(-26, 70, 0), left_hand=(0.36, 0.26, 0.1), right_hand=(0.36, 0.26, 0.1))
SEATED = SQUASH.but(board=(0, -70, 52), pivot=(-0.25, 0, 0), shift=(0.25, 0.05, 0.2), hips_at=(-0.2, 0.46, 0),
                    hips=(24, 86, 0), chest=(42, 82, 0), head=(50, 76, 8), left_hand=(0.3, -0.28, -0.12),
                    right_hand=(0.3, -0.28, -0.12))
STANDING = Stance(hips_at=(0, 0.72, 0), hips=(0, 0, 0), chest=(0, 0, 0), head=(0, 0, 0), left_hand=(0.2, -0.37, 0.05),
                  right_hand=(0.2, -0.37, 0.05), left_foot=(-0.18, rig.ANKLE_HEIGHT, 0, -14),
                  right_foot=(0.18, rig.ANKLE_HEIGHT, 0, 14))


def breathing(stance, amount=1.0, cycles=2):
    """Knees pump, and the chest, head and arms follow a little late."""
    def at(phase):
        def swing(size, lag, rate=cycles):
            return size * amount * wave(phase, rate, lag)
        return stance.plus(hips_at=(swing(0.012, 0, 1), swing(0.024, 0), swing(0.02, 0.25, 1)),
                           chest=(swing(-2.5, 0.12), swing(4, 0.1, 1), 0),
                           head=(swing(-2.5, 0.25), swing(2, 0.3, 1), 0),
                           left_hand=(0, swing(0.04, 0.25) + swing(0.03, 0, 1), 0),
                           right_hand=(0, swing(0.04, 0.3) - swing(0.03, 0, 1), 0))
    return at


def rattling(stance, amount=1.0):
    """The board chatters."""
    calm = breathing(stance, 0.5)
    return lambda phase: calm(phase).plus(board=(0, 2 * amount * wave(phase, 6), 1.2 * amount * wave(phase, 9)),
                                          hips_at=(0, 0.01 * amount * wave(phase, 9), 0))


def windmilling(stance, size=0.2, cycles=2):
    def at(phase):
        def circle(lag):
            return -0.04, size * wave(phase, cycles, lag), size * wave(phase, cycles, lag + 0.25)

        return stance.plus(left_hand=circle(0), right_hand=circle(0.45),
                           board=(4 * wave(phase), 0, 6 * wave(phase, 1, 0.3)), chest=(0, 8 * wave(phase, cycles), 0),
                           hips_at=(0, 0.03 * wave(phase, cycles), 0))
    return at


def through(*keys):
    return keyed(*keys, mixer=Stance.toward)


def carving(stance, sign, roll):
    return stance.plus(board=(0, 5 * sign, -roll * sign), shift=(-0.08 * sign, 0.05, 0),
                       head=(0, 8 * sign, roll * sign / 2))


def somersault(stance_at):
    return lambda phase: stance_at(phase).plus(board=(360 * ease(phase), 0, 0))


def knocked(sign):
    """Shoved toward +x for sign 1."""
    reeling = AIRBORNE.but(board=(0, 22 * sign, -20 * sign), pivot=(0, 0, 0), shift=(0, 0.06, 0),
                           chest=(14 + 18 * sign, 46, -14 * sign), head=(0, 10, 26 * sign))
    return through((0, RIDE), (0.2, reeling), (0.6, carving(SQUASH, -sign, 10)), (1, RIDE))


def smack(sign):
    """A punch toward +x for sign 1."""
    hand = "right_hand" if sign > 0 else "left_hand"
    wound = RIDE.but(chest=(16, 40 + 45 * sign, 0), **{hand: (0.18, 0.05, -0.12)})
    landed = carving(RIDE, sign, 14).but(chest=(18, 12 - 22 * sign, 0), head=(0, 45 * sign, 0),
                                         **{hand: (0.44, 0.1, 0.1)})
    return through((0, RIDE), (0.15, wound), (0.35, landed), (0.6, landed), (1, RIDE))


def gripping(stance, grip):
    """Puts the right wrist on a point of the body's space and the left on its mirror image."""
    board, hips, chest = rotation(*stance.board), rotation(*stance.hips), rotation(*stance.chest)
    waist = Vector(stance.hips_at) + hips @ (rig.WAIST - rig.position("Hips"))
    pivot = Vector(stance.pivot)

    def hand(side):
        flip = Vector((rig.SIDES[side], 1, 1))
        target = board.inverted() @ (grip * flip - Vector(stance.shift) - pivot) + pivot
        return tuple((chest.inverted() @ (target - waist) - (rig.position(side + "Arm") - rig.WAIST)) * flip)

    return stance.but(left_hand=hand("Left"), right_hand=hand("Right"))


def hang(phase):
    dangling = Stance(board=(5 * wave(phase), -72, 9 * wave(phase, 1, 0.25)), pivot=(0, 1.2, 0), shift=(0, 0.09, 0),
                      hips_at=(-0.02, 0.67, 0), hips=(0, 82, 0), chest=(0, 72, 0), head=(-4, 72, 4 * wave(phase)))
    return gripping(dangling, rig.TALON - Vector((0.03, 0.1, 0)))


def drive(phase):
    x, y, z, yaw = rig.FOOTREST
    seated = Stance(hips_at=(0, 0.79 + 0.015 * wave(phase, 4), -0.22), hips=(18, 0, 0),
                    head=(2 * wave(phase, 4, 0.2), 0, 0), chest=(30 + 2 * wave(phase, 4, 0.1), 0, 2 * wave(phase)),
                    left_foot=(-x, y, z, -yaw), right_foot=rig.FOOTREST)
    return gripping(seated, rig.HANDLEBAR - Vector((0, 0, 0.09)))


def cheer(phase):
    hop = abs(wave(phase, 1))
    sway, hand = 8 * wave(phase), (0.34, 0.12 + 0.17 * hop, 0.08)
    return RIDE.but(board=(0, 72, 0), shift=(0, 0.14 * hop, 0), hips_at=(-0.06, 0.56 + 0.11 * hop, 0), hips=(4, 86, 0),
                    chest=(-4, 98, sway), head=(-14, 106, sway), left_hand=hand, right_hand=hand)


def run(phase):
    def foot(sign, lag):
        return sign * 0.15, rig.ANKLE_HEIGHT + 0.22 * max(wave(phase, 1, lag - 0.2), 0), 0.28 * wave(phase, 1, lag), 0

    def hand(lag):
        return 0.14, -0.2 + 0.08 * wave(phase, 1, lag), 0.08 + 0.22 * wave(phase, 1, lag)

    return STANDING.but(hips_at=(0, 0.64, 0.03), shift=(0, 0.08 * abs(wave(phase)), 0), chest=(14, 14 * wave(phase), 0),
                        left_foot=foot(-1, 0), right_foot=foot(1, 0.5), left_hand=hand(0.5), right_hand=hand(0))


LOOKING_BACK = RIDE.but(hips=(12, 84, 0), chest=(10, 104, 0), head=(-10, 164, 0), left_hand=(0.2, 0.05, 0.2),
                        right_hand=(0.3, 0.02, 0.2))
BOARDSLIDE = RIDE.but(board=(0, -68, 0), hips_at=(-0.1, 0.5, 0), hips=(16, 84, 0), chest=(24, 78, 0), head=(6, 68, 0),
                      left_hand=(0.44, 0.04, 0.04), right_hand=(0.44, 0.04, 0.04))
DIVE = SQUASH.but(board=(8, -60, 0), hips_at=(-0.1, 0.42, 0), chest=(22, 70, 0), head=(30, 60, 0),
                  left_hand=(0.26, 0.35, -0.05), right_hand=(0.26, 0.35, -0.05))
FLYING = RIDE.but(board=(-6, -52, -16), pivot=MIDDLE, hips_at=(0.02, 0.66, 0), hips=(12, 62, 0), chest=(16, 56, 0),
                  head=(-18, 52, 0), left_hand=(0.38, -0.12, -0.16), right_hand=(0.38, -0.12, -0.16))
PLUMMET = STANDING.but(board=(55, 0, 0), pivot=(0, 0.9, 0), chest=(-12, 0, 0), head=(-42, 0, 0),
                       left_hand=(0.38, 0.16, 0), right_hand=(0.38, 0.16, 0))


def plummet(phase):
    def kick(lag):
        return 0, 0.13 + 0.12 * wave(phase, 2, lag), -0.12 + 0.14 * wave(phase, 2, lag + 0.25), 0
    return windmilling(PLUMMET)(phase).plus(left_foot=kick(0), right_foot=kick(0.5))


CLIPS = {
    "ride": (RIDE_LOOP, breathing(RIDE)),
    "ride_left": (RIDE_LOOP, breathing(HEEL_CARVE, 0.6)),
    "ride_right": (RIDE_LOOP, breathing(TOE_CARVE, 0.6)),
    "sprint": (RIDE_LOOP, rattling(TUCK, 0.5)),
    "sprint_left": (RIDE_LOOP, rattling(carving(TUCK, -1, 22), 0.5)),
    "sprint_right": (RIDE_LOOP, rattling(carving(TUCK, 1, 22), 0.5)),
    "brake": (RIDE_LOOP, rattling(SKID, 1.5)),
    "slalom_left": (RIDE_LOOP,
                    rattling(HEEL_CARVE.plus(board=(0, -22, 16), shift=(0.12, 0.04, 0), hips_at=(0, -0.04, 0)))),
    "slalom_right": (RIDE_LOOP, rattling(TOE_CARVE.plus(board=(0, 22, -15), shift=(-0.12, 0.04, 0),
                                                        chest=(-10, 0, 0)))),
    "jump": (0.6, through((0, RIDE), (0.18, STRETCH), (0.5, GRAB), (0.72, GRAB), (1, AIRBORNE))),
    "double_jump": (0.6, somersault(through((0, AIRBORNE), (0.25, BALL), (0.7, BALL), (1, AIRBORNE)))),
    "fall": (1.0, windmilling(AIRBORNE)),
    "land": (0.4, through((0, RIDE), (0.22, SQUASH), (0.7, RIDE.plus(hips_at=(0, 0.04, 0))), (1, RIDE))),
    "stomp": (0.3, through((0, AIRBORNE), (0.4, BALL), (1, DIVE))),
    "grind": (RIDE_LOOP, lambda phase: breathing(BOARDSLIDE)
              (phase).plus(board=(7 * wave(phase, 2), 0, 0), chest=(0, 0, 10 * wave(phase, 2, 0.1)))),
    "bounce": (0.8,
               through((0, RIDE), (0.08, SPLAT), (0.3, SPLAT.plus(board=(0, 0, 36))), (0.55, SEATED),
                       (0.68, SEATED.plus(shift=(0, 0.12, 0))), (0.8, SEATED), (1, SEATED))),
    "bounce_end": (1.0, lambda phase: SEATED.plus(head=(9 * wave(phase, 2), 0, 12 * wave(phase, 2, 0.25)))),
    "trip": (0.8, somersault(through((0, RIDE), (0.2, SPLAT), (0.6, AIRBORNE), (0.85, SEATED), (1, SEATED)))),
    "recover": (0.6, through((0, SEATED), (0.4, SQUASH), (0.7, AIRBORNE.but(board=(0, 8, -6))), (1, RIDE))),
    "knock_left": (0.5, knocked(-1)),
    "knock_right": (0.5, knocked(1)),
    "smack_left": (0.45, smack(-1)),
    "smack_right": (0.45, smack(1)),
    "look_back": (RIDE_LOOP, breathing(LOOKING_BACK)),
    "jetpack": (RIDE_LOOP, lambda phase: breathing(FLYING, 0.6)
                (phase).plus(board=(4 * wave(phase), 0, 3 * wave(phase, 2)))),
    "hang": (1.4, hang),
    "snowmobile": (RIDE_LOOP, drive),
    "curl": (RIDE_LOOP, breathing(BALL.but(shift=(0, -0.55, 0)), 0.3)),
    "victory": (1.0, cheer),
    "plummet": (0.8, plummet),
    "stand": (2.4, breathing(STANDING, 0.35)),
    "run": (0.5, run),
}

model = Model("Characters/body_clips")
rig.add_skeleton(model)
for name, (seconds, stance_at) in CLIPS.items():
    model.clip(name, seconds, lambda phase: stance_at(phase).bones())
model.save()
