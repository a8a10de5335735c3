"""The hats. The origin is the middle of the opening, which must clear a head 0.36 in radius that rises 0.2 above it."""

from kit.modelling import *
from models.characters._wardrobe import CHARCOAL, CREAM, LEATHER, fluff, horn


def spun(profile, colours, sides=10):
    return lathe(profile, colours, sides, caps=False)


def top_hat():
    profile = [(0.3, 0), (0.53, 0.02), (0.53, 0.05), (0.34, 0.06), (0.33, 0.19), (0.38, 0.62), (0, 0.63)]
    hat = spun(profile, [CHARCOAL] * 3 + [RED] + [lighter(CHARCOAL, 0.08)] * 2, 12)
    card = box((0.02, 0.24, 0.16), CREAM).turn(x=-15).move(0.35, 0.24, -0.03)
    return hat.warp(lambda point: point + Vector((0, 0.25 * point.x ** 2, 0))) + card


def viking():
    bowl = spun([(0.33, -0.04), (0.4, -0.04), (0.4, 0.06), (0.37, 0.06), (0.31, 0.21), (0.16, 0.32), (0.04, 0.35),
                 (0, 0.46)], [GOLD] * 3 + [rgb("#8E9BB3")] * 3 + [GOLD])
    return bowl + horn([(0.3, 0.14, 0), (0.52, 0.18, 0), (0.66, 0.36, 0.02), (0.62, 0.66, 0.06)], 0.115, BONE)


def cowboy():
    tan = rgb("#C98A4B")
    profile = [(0.3, 0), (0.68, 0.0), (0.52, 0.03), (0.36, 0.05), (0.34, 0.13), (0.28, 0.42), (0.16, 0.44), (0, 0.36)]
    hat = spun(profile, [darker(tan), tan, tan, LEATHER, tan, tan, darker(tan, 0.15)], 12)
    badge = extrude(star(5, 0.1, 0.045), 0.02, GOLD).turn(x=-10).move(0, 0.23, 0.325)
    return hat.warp(lambda point: point + Vector((0, 1.8 * max(abs(point.x) - 0.32, 0) ** 2, 0))) + badge


def crown():
    def ring(radius, height, peaks=0.0):
        return [(x, height + peaks * (index % 2), z) for index, (x, z) in enumerate(oval(radius, corners=12))]

    band = loft([ring(0.36, 0.02), ring(0.42, 0.22, 0.2), ring(0.33, 0.1)], [GOLD, darker(GOLD, 0.2)], caps=False)
    pearl = ball(0.05, WHITE, 4, 2).move(0, 0.44, 0.425).turn(y=45).around(6)
    gem = ball((0.05, 0.07, 0.03), TEAL, 4, 2).flat().move(0, 0.2, 0.39).turn(y=45).around(6)
    return band + pearl + gem + dome((0.33, 0.28, 0.33), RED).move(y=0.1) + fluff(0.37, 0.06, WHITE).move(y=0.02)


def traffic_cone():
    body = spun([(0.36, 0.05), (0.28, 0.28), (0.22, 0.44), (0.17, 0.58), (0.13, 0.7), (0.07, 0.86), (0, 0.82)],
                [ORANGE, WHITE, ORANGE, WHITE, ORANGE, NAVY])
    return (body + box((0.82, 0.07, 0.82), darker(ORANGE, 0.12), bevel=0.03).move(y=0.04)).turn(z=-7)


def propeller():
    panels = dome((0.39, 0.3, 0.39), RED, 12, 3)
    for colour, across, along in ((GOLD, 1, 1), (SKY, -1, 1), (GREEN, 1, -1)):
        panels = panels.paint(colour, lambda centre, normal: centre.x * across > 0 and centre.z * along > 0)
    peak = ball((0.27, 0.025, 0.26), RED, 8, 2).move(0, 0.02, 0.38)
    blades = ball((0.22, 0.02, 0.08), ORANGE, 6, 2).turn(x=25).move(0.23, 0.46).around(2).turn(y=20)
    return panels + peak + cylinder(0.02, 0.46, SILVER, 4) + blades + ball(0.05, RED, 6, 3).move(y=0.47)


def pirate():
    half = [(0.14, 0.5), (0.32, 0.4), (0.44, 0.2), (0.68, 0.12), (0.6, -0.02)]
    outline = half + [(-x, y) for x, y in reversed(half)]
    bones = box((0.34, 0.035, 0.01), BONE).turn(z=28).mirrored().move(y=0.19)
    skull = extrude(oval(0.095, corners=7), 0.03, BONE)
    skull += sheet(oval(0.026, corners=4), NAVY).move(0.04, 0, -0.02).mirrored()
    flap = extrude(outline, 0.06, CHARCOAL) + extrude(outline, 0.03, GOLD).scale(1.06, 1.08, 1)
    flap += (bones + skull.move(y=0.27)).move(z=-0.04)
    bowed = flap.turn(x=14).warp(lambda point: point + Vector((0, 0, -0.46 + 0.7 * point.x ** 2)))
    return bowed.around(2) + dome((0.39, 0.3, 0.35), RED, 10, 3).move(y=-0.03)


def wizard():
    cloth = rgb("#3D3BB8")
    spire = [(0, 0.1, 0), (0, 0.4, -0.02), (0, 0.68, -0.12), (0.06, 0.84, -0.32), (0.12, 0.76, -0.54)]
    brim = spun([(0.3, 0), (0.62, -0.03), (0.39, 0.05), (0.37, 0.14), (0.3, 0.15)], [darker(cloth), cloth, GOLD, GOLD])
    stars = sheet(star(5, 0.085, 0.04), GOLD).turn(x=22).move(0, 0.3, -0.295).around(4)
    charm = extrude(star(5, 0.11, 0.05), 0.04, GOLD).move(0.12, 0.68, -0.56)
    return brim + tube(spire, [0.36, 0.235, 0.14, 0.07, 0], cloth, 8, caps=False) + stars + charm


def antlers():
    beam = tube([(0.2, 0.18, 0), (0.42, 0.36, 0), (0.62, 0.52, -0.04), (0.7, 0.8, -0.08)], [0.055, 0.05, 0.04, 0],
                PALE_WOOD, 5)
    tines = join(tube([(x, y, 0), (x + dx, y + dy, 0.06)], [0.042, 0], PALE_WOOD, 5, caps=False)
                 for x, y, dx, dy in ((0.34, 0.29, -0.08, 0.3), (0.52, 0.43, -0.06, 0.32), (0.58, 0.48, 0.28, 0.08)))
    ear = ball((0.15, 0.07, 0.035), LEATHER, 6, 3).turn(z=10).move(0.48, 0.11)
    knit = spun([(0.33, -0.03), (0.4, -0.03), (0.39, 0.08), (0.3, 0.22), (0.15, 0.29), (0, 0.3)],
                [CREAM] * 2 + [GREEN] * 3)
    return knit + (beam + tines + ear).mirrored()


def duck():
    yellow = rgb("#FFD91F")
    body = ball((0.4, 0.25, 0.45), yellow, 9, 5).move(y=0.13)
    head = ball(0.2, yellow, 8, 4).move(0, 0.48, 0.22) + ball((0.12, 0.045, 0.13), ORANGE, 6, 2).move(0, 0.44, 0.43)
    sides = ball(0.035, NAVY, 4, 2).move(0.115, 0.54, 0.36)
    sides += ball((0.06, 0.12, 0.23), GOLD, 5, 3).turn(x=20).move(0.38, 0.2, -0.04)
    return body + head + sides.mirrored() + cone(0.17, 0.32, yellow).smooth().turn(x=-48).move(0, 0.2, -0.3)


HATS = {"TopHat": top_hat, "Viking": viking, "Cowboy": cowboy, "Crown": crown, "TrafficCone": traffic_cone,
        "Propeller": propeller, "Pirate": pirate, "Wizard": wizard, "Antlers": antlers, "Duck": duck}
for name, make in HATS.items():
    model = Model(f"Gear/Hat/{name}", occlusion=0.4)
    model.node("HatMesh", make())
    model.save()
