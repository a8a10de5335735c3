"""The snowmobiles. They face +z and share the seated rider's origin, seat, footrests and grips."""

from kit.drawing import Canvas
from kit.modelling import *
from models.characters._rig import ANKLE_HEIGHT, FOOTREST, HANDLEBAR
from models.characters._wardrobe import CHARCOAL, CREAM, LEATHER
from models.gear._materials import textured_material
from models.vehicles._skins import Vehicle

GROUND = -0.05
AXLES = {"RearWheels": Vector((0, 0.15, -1.15)), "FrontWheels": Vector((0, 0.15, -0.2))}
LAMP = Vector((0, 0.55, 1.42))
TREADS_PER_METRE = 4
TRACKS = textured_material("Snowmobile", "Tracks")


def save_tread():
    canvas = Canvas(32, 32, rgb("#1E2333"))
    canvas.polygon([(2, 0), (12, 0), (22, 16), (12, 32), (2, 32), (12, 16)], rgb("#66708F"))
    canvas.save("Character/Texture/Snowmobile/Tracks")


def tracks():
    """A belt whose u runs along it, for the game to scroll."""
    loop = [(-1.2, GROUND), (0, GROUND), (0.15, 0.15), (-0.1, 0.36), (-1.25, 0.38), (-1.42, 0.26), (-1.4, 0.06)]
    belt, travelled = Mesh(), 0.0
    for start, end in zip(loop, loop[1:] + loop[:1]):
        def uv(point, centre):
            return (travelled + (point.zy - Vector(start)).length) * TREADS_PER_METRE, 0.5 + point.x / 0.64

        corners = [(x, y, z) for x, (z, y) in ((-0.32, start), (0.32, start), (0.32, end), (-0.32, end))]
        belt += Mesh.of(corners, [range(4)], WHITE).map_uv(uv)
        travelled += (Vector(end) - Vector(start)).length
    return belt.two_sided()


def wheels(colour):
    wheel = cylinder(0.19, 0.1, colour, 8).move(y=0.26) + box((0.3, 0.02, 0.07), CHARCOAL).move(y=0.365)
    return wheel.turn(z=-90).mirrored()


def running_gear(ski_colour):
    stations = ((0.35, 0.03, 0.1), (1.4, 0, 0.13), (1.7, 0.1, 0.11), (1.88, 0.32, 0.03))
    rings = [[(x * half, rise + y, z) for x, y in ((1, 0), (1, 0.06), (-1, 0.06), (-1, 0))]
             for z, rise, half in stations]
    ski = loft(rings, ski_colour).move(0.66, GROUND)
    ski += tube([(0.66, 0, 1.0), (0.6, 0.25, 0.95), (0.3, 0.42, 0.9)], 0.05, SILVER, 4)
    footrest = box((0.3, 0.05, 0.75), STEEL).move(FOOTREST[0] + 0.03, FOOTREST[1] - ANKLE_HEIGHT - 0.025, 0.05)
    stem = [(0, 0.7, 0.62), (0.08, 1.0, 0.52)]
    grip = [HANDLEBAR - Vector((0.12, 0, -0.02)), HANDLEBAR + Vector((0.14, 0, -0.03))]
    bar = tube(stem + grip, [0.04, 0.035, 0.04, 0.045], [SILVER, SILVER, CHARCOAL], 5)
    return (ski + footrest + bar).mirrored()


def symmetric_hull(points, colour):
    return hull([(x * side, y, z) for x, y, z in points for side in (-1, 1)], colour)


def saddle(colour):
    cushion = box((0.46, 0.22, 1.15), colour, bevel=0.08).move(0, 0.53, -0.35)
    return cushion + box((0.46, 0.3, 0.26), colour, bevel=0.08).move(0, 0.68, -0.85)


def lamps(height, back):
    tail_light = box((0.16, 0.09, 0.05), rgb("#FF4A4A")).move(0.2, height, back).mirrored()
    return (dome((0.17, 0.1, 0.13), rgb("#FFF3B0"), 8, 2).turn(x=90).move(*LAMP) + tail_light).material("Glow")


def save(name, bodywork, ski_colour, wheel_colour):
    model = Vehicle("Snowmobile", name)
    model.node("Chassis", bodywork + running_gear(ski_colour))
    model.node("Tracks", tracks(), material=TRACKS, alone=True)
    for axle, at in AXLES.items():
        model.node(axle, wheels(wheel_colour).move(*at), at=at, alone=True)
    model.node("LightPoint", at=LAMP)
    model.node("SprayPoint", at=(0, 0.1, -1.45))
    model.save()


def basic():
    cowl = symmetric_hull([(0.42, 0.25, 0.42), (0.52, 0.52, 0.45), (0.32, 0.86, 0.55), (0.5, 0.5, 1.0),
                           (0.26, 0.78, 1.0), (0.3, 0.25, 1.2), (0.28, 0.42, 1.52), (0.2, 0.64, 1.42)], GOLD)
    cowl = cowl.paint(CHARCOAL, lambda centre, normal: normal.y < -0.2)
    screen = symmetric_hull([(0.36, 0.8, 0.66), (0.18, 0.8, 0.95), (0.3, 1.2, 0.58), (0.14, 1.24, 0.68)], ICE)
    tunnel = symmetric_hull([(0.28, 0.3, 0.5), (0.26, 0.55, 0.5), (0.38, 0.4, -0.5), (0.38, 0.44, -1.3),
                             (0.3, 0.64, -1.36), (0.3, 0.58, -0.6)], GOLD)
    pennant = tube([(0.26, 0.6, -1.2), (0.3, 1.65, -1.45)], 0.015, STEEL, 3)
    pennant += extrude([(0, 0), (0, -0.28), (0.45, -0.16)], 0.02, ORANGE).turn(y=55).move(0.3, 1.65, -1.45)
    save("BasicSnowmobile", cowl + screen + tunnel + saddle(CHARCOAL) + pennant + lamps(0.54, -1.35), SKY, SKY)


def hot_rod():
    bonnet = box((0.74, 0.52, 1.05), RED, bevel=0.12).move(0, 0.5, 0.92)
    bonnet += box((0.56, 0.5, 0.08), SILVER, bevel=0.03).move(0, 0.5, 1.42)
    blower = box((0.36, 0.2, 0.42), SILVER).move(0, 0.85, 1.02)
    blower += cylinder(0.07, 0.2, GOLD, 5, top=0.1).row(2, x=0.18).move(0, 0.94, 1.05)
    exhaust = tube([(0.36, 0.6, 1.1), (0.62, 0.45, 0.7), (0.66, 0.36, -0.7), (0.62, 0.6, -1.3), (0.62, 0.66, -1.5)],
                   [0.06, 0.06, 0.06, 0.07, 0.12], [SILVER, SILVER, SILVER, GOLD], 5)
    flames = sheet([(0, 0), (0, 0.24), (0.5, 0.27), (0.3, 0.18), (0.72, 0.13), (0.3, 0.08), (0.5, -0.02)],
                   GOLD).two_sided().turn(y=90)
    tunnel = box((0.66, 0.24, 1.9), RED, bevel=0.06).move(0, 0.44, -0.42)
    spoiler = box((1.3, 0.05, 0.34), CHARCOAL).turn(x=12).move(0, 0.98, -1.35)
    fin = extrude([(0, 0), (0.42, 0), (0.55, 0.5), (0.3, 0.5)], 0.05, RED).turn(y=90).move(0.28, 0.5, -0.92)
    sides = (exhaust + flames.move(0.375, 0.38, 1.3) + fin).mirrored()
    save("HotRod", bonnet + blower + tunnel + spoiler + sides + saddle(CREAM) + lamps(0.46, -1.38), CHARCOAL, GOLD)


def bathtub():
    def ring(width, length, y):
        return [(x * width, y, z * length + 0.15) for x, z in oval(1.0, corners=12)]

    enamel, water = rgb("#FF9EC4"), rgb("#59C8F0")
    tub = loft([
        ring(0.52, 1.0, 0.22),
        ring(0.68, 1.25, 0.42),
        ring(0.72, 1.32, 0.72),
        ring(0.8, 1.4, 0.74),
        ring(0.76, 1.36, 0.83),
        ring(0.66, 1.24, 0.8),
        ring(0.64, 1.2, 0.68),
        ring(0, 0, 0.68)
    ], [enamel, enamel, CREAM, CREAM, CREAM, CREAM, water])
    bubbles = ((0.3, -0.72, 0.2), (0.02, -0.88, 0.16), (-0.4, -0.5, 0.15), (-0.3, 0.9, 0.19))
    suds = join(ball(size, WHITE, 6, 3).move(x, 0.74, z) for x, z, size in bubbles)
    shower = tube([(0.3, 0.8, 1.3), (0.3, 1.9, 1.3), (0.25, 2.1, 1.1), (0.2, 2.05, 0.9)], 0.035, GOLD, 4)
    shower += cone(0.17, 0.18, GOLD, 7).turn(x=35).move(0.19, 1.92, 0.8)
    duck = ball((0.13, 0.1, 0.16), GOLD, 6, 3) + ball(0.085, GOLD, 6, 3).move(0, 0.14, 0.08)
    duck += cone(0.05, 0.1, ORANGE, 4).turn(x=90).move(0, 0.13, 0.14)
    save("Bathtub",
         tub.smooth(50) + suds + shower + duck.turn(y=-130).move(-0.32, 0.9, -0.95) + lamps(0.56, -1.08), LEATHER, GOLD)


save_tread()
basic()
hot_rod()
bathtub()
