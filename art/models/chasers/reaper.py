"""Zaruvi, the reaper. He faces +z and floats about his origin, which the game keeps level with the rider's middle."""

from kit.modelling import *

ROBE, LINING = PURPLE, rgb("#1B0F38")
MANTLE = rgb("#2E1A63")
SOUL = rgb("#8CFFE0")
HOOD = Vector((0, 0.78, 0.08))
SHOULDER = Vector((0.3, 0.32, 0))
FIST = Vector((0.82, 0.12, 0.34))
STRIKE_SECONDS, BLOW_SECONDS = 1.3, 0.5


def robe():
    def ring(y, radius, trail, rags=0.0):
        return [(x * (1 + rags * (index % 2)), y - rags * (1 + index % 3 * 0.3) * (index % 2), z * 0.85 - trail)
                for index, (x, z) in enumerate(oval(radius, corners=14))]

    def shares(point):
        depth = min(max((0.1 - point.y) / 0.45, 0), 2)
        return {"Body": max(1 - depth, 0), "Skirt": 1 - abs(depth - 1), "Hem": max(depth - 1, 0)}

    gown = loft([ring(-0.4, 0, 0.15), ring(-0.62, 0.52, 0.34, 0.28), ring(-0.35, 0.43, 0.14), ring(-0.02, 0.31, 0),
                 ring(0.4, 0.3, 0)], [LINING, ROBE, ROBE, ROBE], caps=False).smooth(40)
    cape = loft([ring(0.24, 0.48, 0.04, 0.14), ring(0.46, 0.38, 0.02), ring(0.56, 0.15, 0)], MANTLE, caps=False)
    hourglass = lathe([(0.09, -0.13), (0.09, -0.1), (0.02, 0), (0.09, 0.1), (0.09, 0.13)], [GOLD, SOUL, ICE, GOLD], 5)
    belt = torus(0.35, 0.045, GOLD, 8, 4).scale(1, 1, 0.9).move(0, -0.08, -0.03)
    belt += hourglass.turn(z=-15).move(-0.34, -0.2, -0.22)
    return (gown.gradient(lighter(ROBE, 0.25), darker(ROBE, 0.1)) + cape.smooth(40) + belt).bind(shares)


def hood():
    def ring(z, radius, rise=0.0):
        return [(x, y * 1.06 + rise, z + 0.25 * y * (z > 0)) for x, y in oval(radius, corners=9)[::-1]]

    rings = [
        ring(-0.95, 0, 0.62),
        ring(-0.66, 0.13, 0.34),
        ring(-0.36, 0.31, 0.14),
        ring(-0.02, 0.44),
        ring(0.24, 0.41),
        ring(0.27, 0.35),
        ring(-0.1, 0)
    ]
    cowl = loft(rings, [ROBE] * 4 + [lighter(ROBE, 0.35), LINING], caps=False).smooth(55).move(*HOOD)
    return cowl.bind(lambda point: {"HoodTip": ease(-point.z * 1.6 - 0.3), "Head": 1 - ease(-point.z * 1.6 - 0.3)})


def skull():
    cranium = ball((0.29, 0.24, 0.22), BONE, 8, 5).move(0, 0.04, 0.12)
    socket = dome((0.105, 0.03, 0.1), LINING, 7, 1).turn(88, 24).move(0.115, 0.035, 0.292)
    scowl = box((0.22, 0.055, 0.07), BONE).turn(0, 22, 20).move(0.12, 0.125, 0.3)
    eye = ball(0.04, SOUL, 5, 3).material("Glow").move(0.115, 0.025, 0.325)
    nose = cone(0.035, 0.07, LINING, 3).move(0, -0.095, 0.325)
    teeth = box((0.055, 0.08, 0.06), BONE).row(4, x=0.066).move(0, -0.165, 0.27)
    jaw = box((0.27, 0.08, 0.2), BONE, bevel=0.03).move(0, -0.26, 0.2)
    face = cranium + (socket + scowl + eye).mirrored() + nose + teeth
    return face.move(*HOOD).bind("Head") + jaw.move(*HOOD).bind("Jaw")


def arm():
    along = FIST - SHOULDER
    sleeve = lathe([(0.1, 0), (0.14, 0.28), (0.22, 0.52), (0, 0.4)], [ROBE, ROBE, LINING], 6, caps=False).smooth(65)
    sleeve = sleeve.aim(along * 0.8 - Vector((0, 0.08, 0))).move(*SHOULDER)
    wrist = tube([SHOULDER + along * 0.6 - Vector((0, 0.04, 0)), FIST], 0.035, BONE, 4)
    return sleeve + wrist + ball(0.09, BONE, 5, 3).move(*FIST)


def claws():
    finger = tube([(0, 0, 0), (0.05, 0.05, 0.15), (0.05, -0.05, 0.27)], [0.03, 0.026, 0], BONE, 3, caps=False)
    return join(finger.turn(y=spread) for spread in (-20, 18, 56)).move(*FIST)


def scythe():
    shaft = tube([(0.04, -0.9, 0), (0, 0, 0), (0.07, 0.8, 0), (0, 1.5, 0)], 0.045, rgb("#5A3520"), 5)
    stations = [((0.1, 1.56), (0.1, 1.2)), ((-0.4, 1.64), (-0.38, 1.24)), ((-0.9, 1.52), (-0.8, 1.17)),
                ((-1.3, 1.24), (-1.15, 1.02)), ((-1.56, 0.72), (-1.56, 0.72))]

    def section(back, edge):
        back, edge = Vector((*back, 0)), Vector((*edge, 0))
        thick = Vector((0, 0, (back - edge).length * 0.1))
        return [back, back.lerp(edge, 0.68) - thick, edge, back.lerp(edge, 0.68) + thick]

    blade = loft([section(*station) for station in stations], rgb("#E4EEFA"))
    blade = blade.paint(RED, lambda centre, normal: normal.y < 0)
    return (shaft + blade + box((0.17, 0.2, 0.14), GOLD).move(0.02, 1.38)).move(*FIST)


def billow(phase, cycles, strength=1.0):
    return {"Skirt": Offset(turn=(10 + 7 * strength * wave(phase, cycles), 0, 5 * strength * wave(phase, cycles, 0.3))),
            "Hem": Offset(turn=(12 + 13 * strength * wave(phase, cycles, 0.2), 8 * wave(phase, cycles, 0.5), 0)),
            "HoodTip": Offset(turn=(12 * wave(phase, cycles, 0.4), 14 * wave(phase, cycles), 0))}


def floating(phase):
    return billow(phase, 3) | {
        "Body": Offset(turn=(12, 0, 4 * wave(phase)), move=(0.06 * wave(phase, 1, 0.2), 0.08 * wave(phase, 2), -0.5)),
        "Head": Offset(turn=(-8 + 4 * wave(phase, 2, 0.2), 0, -5 * wave(phase))),
        "Jaw": Offset(move=(0, -0.025 * abs(wave(phase, 4)), 0)),
        "LeftArm": Offset(turn=(-18 + 10 * wave(phase, 2, 0.3), 16, 0)),
        "RightArm": Offset(turn=(4 * wave(phase, 2, 0.3), 0, 0)), "Scythe": Offset(turn=(-6, 0, -14))}


def poised(phase):
    return billow(phase, 2, 1.3) | {
        "Body": Offset(turn=(-6, 38, 2 * wave(phase, 4)), move=(0, 0.3, -1.0)), "Head": Offset(turn=(16, -34, 0)),
        "Jaw": Offset(move=(0, -0.06 * abs(wave(phase, 3)), 0)), "LeftArm": Offset(turn=(0, 20, -14)),
        "RightArm": Offset(turn=(-25, 15, 35)), "Scythe": Offset(turn=(10 + 3 * wave(phase, 4), -20, -68))}


def swung(yaw, lean, reach_back):
    return {"Body": Offset(turn=(lean, yaw, 0), move=(0, 0.15, -reach_back)),
            "Head": Offset(turn=(-lean / 2, -yaw / 2, 0)), "Jaw": Offset(move=(0, -0.08, 0)),
            "LeftArm": Offset(turn=(0, -45, -20)), "RightArm": Offset(turn=(0, -20, 5)),
            "Scythe": Offset(turn=(80 - lean, 35, 0))}


def strike(phase):
    blow = BLOW_SECONDS / STRIKE_SECONDS
    coiled = poised(0) | {"Body": Offset(turn=(-16, 75, 0), move=(0, 0.5, -1.4))}
    cut = keyed((0, poised(0)), (blow * 0.68, coiled), (blow, swung(-15, 18, 1.5)), (blow * 1.2, swung(-105, 20, 1.2)),
                (0.7, swung(-112, 12, 1.1)), (1, floating(0)))
    return cut(phase) | billow(phase, 3, 1.4)


model = Model("Chasers/Zaruvi", occlusion=0.35)
body = model.node("Body")
body.node("Skirt", at=(0, 0.05, 0)).node("Hem", at=(0, -0.35, -0.14))
head = body.node("Head", at=(0, 0.5, 0))
head.node("Jaw")
head.node("HoodTip", at=HOOD + Vector((0, 0.1, -0.3)))
body.node("LeftArm", at=SHOULDER * Vector((-1, 1, 1)))
body.node("RightArm", at=SHOULDER).node("Scythe", at=FIST)
limbs = arm().bind("RightArm") + (arm() + claws()).scale(-1, 1, 1).bind("LeftArm")
model.node("ReaperMesh", robe() + hood() + skull() + limbs + scythe().bind("Scythe"))
model.clip("float", 2.0, floating)
model.clip("ready", 0.8, poised)
model.clip("strike", STRIKE_SECONDS, strike)
model.save()
