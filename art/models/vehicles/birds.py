"""The birds. They face +z, the origin is the body's middle, and the talons stay where a hanging rider's hands are."""

from kit.modelling import *
from models.characters._rig import BIRD_PERCH, SIDES, TALON
from models.characters._wardrobe import CHARCOAL, CREAM
from models.vehicles._skins import Vehicle

SHOULDER = Vector((0.35, 0.2, 0.15))
WRIST = Vector((1.45, 0.2, 0.35))
HEAD = Vector((0, 0.42, 1.05))
TAIL = Vector((0, 0.05, -0.7))


def trunk(colour, belly, girth=1.0):
    profile = [(0, -1.0), (0.28, -0.7), (0.5, -0.15), (0.52, 0.3), (0.34, 0.75), (0, 1.0)]
    body = lathe(profile, colour, 8, caps=False).smooth(85).turn(x=84).scale(girth, girth, 1)
    return body.paint(belly, lambda centre, normal: normal.y < -0.2)


def legs(thigh, shank):
    grip = TALON - BIRD_PERCH
    leg = tube([(0.25, -0.2, -0.05), (0.45, -0.62, -0.15), grip + Vector((0, 0.08, 0))], [0.2, 0.08, 0.055],
               [thigh, shank], 5, caps=False)
    toe = tube([(0, 0.1, 0), (0, 0.04, 0.15), (0, -0.14, 0.11)], [0.05, 0.045, 0], [shank, CHARCOAL], 3, caps=False)
    return (leg + toe.around(3).move(*grip)).mirrored()


def feather(length, width, colour, tip):
    """Lies flat, pointing along -z."""
    def ring(along, half):
        return [(half, 0, along), (0, half * 0.2, along), (-half, 0, along), (0, -half * 0.2, along)]
    return loft([ring(-length, 0), ring(-length * 0.78, width), ring(0, width * 0.55)], [tip, colour], caps=False)


def feathered_wing(colour, quill, tip):
    arm = tube([SHOULDER * 0.5, SHOULDER.lerp(WRIST, 0.5), WRIST, WRIST + Vector((0.55, 0, -0.1))],
               [0.26, 0.3, 0.24, 0], colour, 5, caps=False)
    arm = arm.warp(lambda point: (point.x, 0.2 + (point.y - 0.2) * 0.45, point.z))
    inner, outer = Mesh(), Mesh()
    for step in range(4):
        root = SHOULDER.lerp(WRIST, 0.15 + 0.26 * step)
        inner += feather(1.05, 0.2, quill, tip).turn(0, -8 * step, 8).move(*root)
        outer += feather(1.15 + 0.1 * step, 0.2, quill, tip).turn(0, -38 - 17 * step, 8).move(*WRIST)
    return arm + inner + outer


def fan_tail(length, colour, tip):
    return join(feather(length, 0.18, colour, tip).turn(6, spread, 8).move(*TAIL) for spread in (-32, -11, 11, 32))


def eyes(radius, iris, place, yaw):
    eye = ball((radius, radius, radius * 0.6), iris, 7, 3) + ball(radius * 0.5, NAVY, 5, 3).move(z=radius * 0.3)
    return eye.turn(y=yaw).move(*place).mirrored()


def beating(phase, reach_degrees, lift):
    """Wings and tail slope toward the camera behind, which would otherwise see them edge-on."""
    pose = {"Head": Offset(turn=(reach_degrees / 8 * wave(phase, 1, 0.2), 0, 0)),
            "Tail": Offset(turn=(-24 + reach_degrees / 4 * wave(phase, 1, 0.35), 0, 0))}
    for side, sign in SIDES.items():
        pose[side + "Wing"] = Offset(turn=(-30, 0, sign * (lift + reach_degrees * wave(phase))))
        pose[side + "WingTip"] = Offset(turn=(0, 0, sign * (reach_degrees * 0.8 * wave(phase, 1, 0.17) - 16)))
    return pose


def save(name, body, head, wing, tail):
    model = Vehicle("Bird", name)
    root = model.node("Body")
    root.node("Head", at=(0, 0.2, 0.7))
    root.node("Tail", at=TAIL)
    mesh = body.bind("Body") + head.move(*HEAD).bind("Head") + tail.bind("Tail")
    for side, sign in SIDES.items():
        def shares(point):
            outer = ease((abs(point.x) - WRIST.x + 0.3) / 0.6)
            return {side + "Wing": 1 - outer, side + "WingTip": outer}

        flip = Vector((sign, 1, 1))
        root.node(side + "Wing", at=SHOULDER * flip).node(side + "WingTip", at=WRIST * flip)
        mesh += wing.scale(sign, 1, 1).bind(shares)
    model.node("BirdMesh", mesh)
    model.clip("glide", 1.6, lambda phase: beating(phase, 6, 20))
    model.clip("flap", 0.4, lambda phase: beating(phase, 38, 14))
    model.clip("flap_slow", 0.9, lambda phase: beating(phase, 24, 16))
    model.save()


def eagle():
    brown = rgb("#8A4B26")
    beak = tube([(0, -0.05, 0.25), (0, -0.02, 0.58), (0, -0.12, 0.76), (0, -0.32, 0.76)], [0.2, 0.16, 0.1, 0], GOLD, 5,
                False)
    brow = box((0.26, 0.07, 0.16), brown).turn(0, 40, 16).move(0.22, 0.24, 0.28).mirrored()
    crest = join(feather(0.65, 0.13, CREAM, ORANGE).turn(32, spread).move(0, 0.25, -0.1) for spread in (-24, 0, 24))
    head = ball(0.42, CREAM, 8, 5) + beak + eyes(0.13, WHITE, (0.24, 0.11, 0.28), 42) + brow + crest
    save("Bird",
         trunk(brown, PALE_WOOD) + legs(brown, GOLD), head, feathered_wing(brown, rgb("#C4772F"), CREAM),
         fan_tail(1.0, CREAM, ORANGE))


def owl():
    dusk, pale = rgb("#5E5BA8"), rgb("#D8D4F5")
    discs = ball((0.29, 0.3, 0.12), pale, 8, 3).turn(y=20).move(0.22, 0.02, 0.37).mirrored()
    tufts = cone(0.16, 0.5, darker(dusk), 4).turn(z=-32).move(0.3, 0.3, 0.1).mirrored()
    head = ball((0.58, 0.48, 0.48), dusk, 9, 5) + discs + tufts + eyes(0.18, GOLD, (0.23, 0.04, 0.46), 18)
    head += cone(0.09, 0.28, ORANGE, 4).turn(x=135).move(0, -0.05, 0.46)
    save("Owl",
         trunk(dusk, pale, 1.2) + legs(pale, ORANGE), head.move(z=-0.1), feathered_wing(dusk, pale, darker(dusk)),
         fan_tail(0.8, dusk, pale))


def pterosaur():
    hide, web = rgb("#2FA37C"), rgb("#FF9A3D")
    tip = WRIST + Vector((1.5, 0, -0.6))
    edge = [(0.2, 0.15), (WRIST.x, WRIST.z), (tip.x, tip.z), (2.1, -0.35), (WRIST.x + 0.1, -0.8), (0.95, -0.55),
            (0.2, -0.8)]
    panels = extrude([edge[index] for index in (0, 1, 4, 5, 6)], 0.04, web)
    panels += extrude(edge[1:5], 0.04, lighter(web, 0.15))
    bones = tube([SHOULDER * 0.5, WRIST, tip], [0.15, 0.09, 0.02], hide, 5)
    bones += tube([WRIST, (WRIST.x + 0.1, 0.2, -0.85)], [0.06, 0.02], hide, 4)
    jaws = cone(0.2, 1.1, GOLD, 5).turn(x=90).scale(1, 0.7, 1).move(z=0.15)
    jaws += cone(0.15, 0.9, web, 5).turn(x=106).scale(1, 0.7, 1).move(0, -0.12, 0.15)
    crest = extrude([(-0.15, 0.2), (0.5, 0.7), (1.0, 0.8), (0.3, 0)], 0.08, RED, bevel=0.04).turn(y=90)
    head = ball((0.3, 0.3, 0.38), hide, 8, 4) + jaws + crest + eyes(0.12, WHITE, (0.21, 0.12, 0.15), 55)
    spines = cone(0.1, 0.26, RED, 4).turn(x=-25).row(4, y=0.06, z=0.28).move(0, 0.34, -0.1)
    tail = tube([TAIL, (0, 0, -1.3), (0, 0.15, -1.9)], [0.2, 0.08, 0.03], hide, 5)
    tail += feather(0.5, 0.2, RED, RED).move(0, 0.14, -1.8)
    save("Pterosaur",
         trunk(hide, CREAM, 0.85) + legs(hide, hide) + spines, head,
         panels.turn(x=90).move(y=0.2) + bones, tail)


eagle()
owl()
pterosaur()
