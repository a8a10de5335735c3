"""The jetpacks. They hang toward -z from the rider's back, at the origin. Flames and rotors point along their +z."""

from kit.modelling import *
from models.characters._wardrobe import CHARCOAL, CREAM, LEATHER
from models.vehicles._skins import Vehicle

DOWNWARD = (90, 0, 0)


def harness():
    return box((0.4, 0.42, 0.16), STEEL, bevel=0.04).move(z=-0.05)


def add_flames(model, nozzle, radius, length, colour):
    flame = lathe([(0, -length), (radius * 0.7, -length * 0.55), (radius, -length * 0.2), (radius * 0.6, 0)], colour, 6,
                  False)
    flame = flame.paint(lambda point: mix(rgb("#FFF7C2"), colour, -point.y / length * 1.7))
    for number, sign in ((1, -1), (2, 1)):
        at = Vector(nozzle) * Vector((sign, 1, 1))
        model.node(f"Thrust{number}", flame.move(*at), at=at, turn=DOWNWARD, material="Glow", alone=True)
    model.node("LightPoint", at=(0, nozzle[1] - 0.3, nozzle[2]))


def basic():
    profile = [(0, -0.32), (0.14, -0.44), (0.08, -0.3), (0.16, -0.24), (0.16, -0.12), (0.16, 0.1), (0.16, 0.18),
               (0.11, 0.3), (0, 0.36)]
    tank = lathe(profile, [CHARCOAL, STEEL, STEEL, SKY, SILVER, GOLD, SKY, SKY], 8)
    fin = extrude([(0, 0.08), (0.24, -0.14), (0.26, -0.36), (0, -0.22)], 0.04, GOLD, bevel=0.02).move(x=0.14)
    dial = cylinder(0.085, 0.1, GOLD) + cylinder(0.062, 0.11, WHITE)
    dial += box((0.015, 0.02, 0.07), RED).move(0, 0.11, 0.02)
    model = Vehicle("Jetpack", "BasicJetpack")
    model.node("Pack",
               harness() + (tank + fin).move(0.2, 0, -0.24).mirrored() + dial.turn(-90, 0, 0).move(0, 0.02, -0.3))
    add_flames(model, (0.2, -0.4, -0.24), 0.13, 0.85, ORANGE)
    model.save()


def fireworks():
    def rocket(colour, tip):
        heights = [-0.42 + 0.16 * step for step in range(6)]
        profile = [(0.15, y) for y in heights] + [(0.22, heights[-1]), (0, 0.75)]
        stick = tube([(0.15, 0.1, 0), (0.17, -0.85, 0)], 0.022, PALE_WOOD, 4)
        casing = lathe(profile, [colour, CREAM, colour, CREAM, colour, darker(tip), tip], 8)
        return (casing + stick).turn(z=-9).move(0.24, 0, -0.27)

    pair = rocket(RED, GOLD) + rocket(PURPLE, TEAL).scale(-1, 1, 1)
    rope = torus(0.3, 0.03, LEATHER, 10, 3).scale(1.4, 1, 0.68).row(2, y=0.09).move(0, -0.02, -0.26)
    model = Vehicle("Jetpack", "Fireworks")
    model.node("Pack", harness() + pair + rope + extrude(star(5, 0.15, 0.07), 0.05, GOLD).move(0, -0.02, -0.49))
    add_flames(model, (0.175, -0.42, -0.27), 0.15, 1.0, PINK)
    model.save()


def turbofan():
    hub = Vector((0.62, 0.02, -0.3))
    duct = lathe([(0.25, -0.1), (0.3, -0.1), (0.33, 0.04), (0.3, 0.12), (0.25, 0.1), (0.25, -0.1)],
                 [STEEL, GREEN, CREAM, CREAM, CHARCOAL], 10, caps=False)
    strut = tube([(0.1, -0.1, -0.2), hub - Vector((0, 0.12, 0))], 0.05, STEEL, 4)
    engine = box((0.42, 0.5, 0.3), GREEN, bevel=0.09, taper=0.8).move(0, 0, -0.26)
    engine += box((0.24, 0.03, 0.04), CHARCOAL).row(3, y=0.08).move(0, -0.03, -0.39)
    blades = box((0.22, 0.015, 0.11), SILVER).turn(x=25).move(x=0.13).around(4) + cone(0.08, 0.16, GOLD).move(y=-0.03)
    model = Vehicle("Jetpack", "Turbofan")
    model.node("Pack", harness() + engine + (duct.move(*hub) + strut).mirrored())
    for number, sign in ((1, -1), (2, 1)):
        at = hub * Vector((sign, 1, 1))
        model.node(f"Rotor{number}", blades.move(*at), at=at, turn=DOWNWARD, alone=True)
    add_flames(model, hub - Vector((0, 0.14, 0)), 0.18, 0.7, ICE)
    model.save()


def bomb():
    stick = cylinder(0.085, 0.62, RED, 7).move(y=-0.31)
    bundle = stick.row(3, x=0.17).move(z=-0.2) + stick.row(2, x=0.17).move(z=-0.34)
    tape = box((0.54, 0.07, 0.33), CHARCOAL, bevel=0.03).row(2, y=0.4).move(z=-0.27)
    clock = box((0.38, 0.3, 0.1), SILVER, bevel=0.03).move(z=-0.45)
    wires = tube([(0.16, 0.1, -0.45), (0.3, 0.34, -0.4), (0.17, 0.44, -0.25), (0.17, 0.3, -0.2)], 0.018, GOLD, 3)
    model = Vehicle("Jetpack", "BombJetpack")
    model.node("Pack", harness() + bundle + tape + clock + wires + wires.scale(-1, 1, 1).paint(SKY))
    for name, colour in (("BlackLight", rgb("#2A1418")), ("GreenLight", rgb("#3CFF7A")), ("RedLight", rgb("#FF2A2A"))):
        bulb = dome(0.135, colour).gradient(colour, lighter(colour, 0.4)).turn(x=-90).move(z=-0.5)
        model.node(name, bulb, at=(0, 0, -0.5), material="Glow", alone=True)
    model.save()


basic()
fireworks()
turbofan()
bomb()
