"""Things on the track that burst when the rider hits them: a supply crate, a snowman, a stack of ice blocks and a
barrel; and the striped poles that mark the edge of open hillsides."""

import math
import random

from kit.modelling import *

PLANK = mix(WOOD, PALE_WOOD, 0.35)
FAR_METRES = 50


def crate():
    """A wooden crate 1.4 m on a side, with dark battens and a gold star stencil so that it reads as worth smashing."""
    body = box((1.4, 1.4, 1.4), PLANK, bevel=0.05).move(y=0.7)
    battens = Mesh()
    for x in (-0.62, 0.62):
        for z in (-0.72, 0.72):
            battens += box((0.16, 1.44, 0.06), darker(WOOD, 0.2)).move(x=x, y=0.7, z=z)
    for y in (0.08, 1.32):
        battens += box((1.44, 0.16, 1.46), darker(WOOD, 0.2)).move(y=y)
    stencil = extrude(star(5, 0.34, 0.15), 0.03, GOLD).move(y=0.72, z=-0.73)
    stencil += extrude(star(5, 0.34, 0.15), 0.03, GOLD).move(y=0.72, z=0.73)
    lid = box((1.3, 0.12, 1.3), SNOW, bevel=0.04).move(y=1.46)
    model = Model("Items/crate", occlusion=0.6, ground=True)
    model.node("Crate", body + battens + stencil + lid)
    model.save()


def snowman_body(sides, bands, detail):
    """`detail` counts the sides of the small parts: the nose, the coal, the scarf and the arms."""
    bottom = ball(0.75, SNOW, sides=sides, bands=bands).move(y=0.68)
    middle = ball(0.55, SNOW, sides=sides, bands=bands).move(y=1.55)
    head = ball(0.4, SNOW, sides=sides, bands=bands).move(y=2.15)
    nose = cone(0.08, 0.45, ORANGE, sides=detail).turn(x=-90).move(y=2.15, z=-0.36)

    def coal():
        return ball(0.06, NAVY, sides=detail, bands=detail // 2)

    eyes = coal().move(x=-0.14, y=2.28, z=-0.34) + coal().move(x=0.14, y=2.28, z=-0.34)
    buttons = Mesh()
    for index, y in enumerate((1.4, 1.62, 1.84)):
        buttons += coal().move(y=y, z=-0.53 + 0.02 * index)
    scarf = torus(0.42, 0.1, RED, sides=2 * detail, section=4).move(y=1.9)
    tail = box((0.22, 0.6, 0.06), RED, bevel=0.02).turn(z=12).move(x=0.3, y=1.62, z=-0.38)
    arms = (tube([(0.5, 1.6, 0), (0.95, 1.95, 0), (1.15, 2.1, 0.05)], [0.05, 0.04, 0.02], WOOD, sides=4) +
            tube([(-0.5, 1.6, 0), (-0.95, 1.85, 0.05), (-1.2, 1.9, 0)], [0.05, 0.04, 0.02], WOOD, sides=4))
    hat = cylinder(0.3, 0.34, NAVY, sides=8).move(y=2.45) + cylinder(0.45, 0.05, NAVY, sides=sides).move(y=2.45)
    return bottom + middle + head + nose + eyes + buttons + scarf + tail + arms + hat


def snowman():
    """Three snowballs 2.3 m tall with a carrot nose, coal eyes and a striped scarf; a grin that begs to be rammed.
    From afar its balls have fewer sides and its small parts fewer still."""
    model = Model("Items/snowman", occlusion=0.5, ground=True)
    model.node("Snowman", snowman_body(10, 6, 6)).from_afar(snowman_body(8, 4, 4), FAR_METRES)
    model.save()


def iceblocks():
    """A stack of six clear ice blocks, 2.4 m wide, that shatters at a touch."""
    dice = random.Random(3)
    blocks = Mesh()
    spots = [(-0.8, 0.4), (0.0, 0.4), (0.8, 0.4), (-0.4, 1.2), (0.4, 1.2), (0.0, 2.0)]
    for x, y in spots:
        shade = mix(ICE, WHITE, dice.uniform(0.1, 0.4))
        blocks += box((0.78, 0.78, 0.78), shade, bevel=0.08).turn(y=dice.uniform(-8, 8)).move(x=x, y=y)
    cap = box((0.7, 0.12, 0.7), SNOW, bevel=0.04).move(y=2.45)
    model = Model("Items/iceblocks", occlusion=0.4, ground=True)
    model.node("Blocks", blocks + cap)
    model.save()


def barrel_body(sides):
    body = lathe([(0.5, 0.0), (0.6, 0.35), (0.62, 0.65), (0.6, 0.95), (0.5, 1.3)], PLANK, sides=sides)
    hoops = Mesh()
    for y in (0.2, 0.65, 1.1):
        radius = 0.6 if y == 0.65 else 0.56
        hoops += cylinder(radius + 0.03, 0.08, STEEL, sides=sides).move(y=y - 0.04)
    cap = dome(0.48, SNOW, sides=sides).scale(1.0, 0.3, 1.0).move(y=1.3)
    return body + hoops + cap


def barrel():
    """A squat wooden barrel 1.3 m tall with steel hoops and a snow cap; from afar, with fewer sides."""
    model = Model("Items/barrel", occlusion=0.6, ground=True)
    model.node("Barrel", barrel_body(10)).from_afar(barrel_body(7), FAR_METRES)
    model.save()


def marker():
    """A pole 3 m tall striped red and white, with a little pennant, that marks where the snow ends and the drop begins."""
    stripes = Mesh()
    for index in range(6):
        colour = RED if index % 2 == 0 else WHITE
        stripes += cylinder(0.09, 0.5, colour, sides=6).move(y=index * 0.5)
    knob = ball(0.13, GOLD, sides=6, bands=3).move(y=3.05)
    pennant = extrude([(0.0, 0.0), (0.75, -0.2), (0.0, -0.45)], 0.03, ORANGE).move(x=0.08, y=2.95)
    mound = dome(0.4, SNOW, sides=8).scale(1.0, 0.35, 1.0)
    model = Model("Items/marker", occlusion=0.5, ground=True)
    model.node("Marker", stripes + knob + pennant + mound)
    model.save()


def nitro():
    """A floating canister of fuel 1.2 m tall, blue with a gold lightning bolt, held by the pickup's spin."""
    can = cylinder(0.4, 1.0, SKY, sides=10, bevel=0.06).move(y=-0.5)
    bands = cylinder(0.42, 0.1, NAVY, sides=10).move(y=-0.42) + cylinder(0.42, 0.1, NAVY, sides=10).move(y=0.32)
    cap = cylinder(0.16, 0.2, SILVER, sides=8).move(y=0.5)
    bolt_outline = [(-0.1, 0.3), (0.12, 0.3), (0.02, 0.05), (0.16, 0.05), (-0.12, -0.32), (-0.02, -0.04), (-0.16, -0.04)]
    bolt = extrude(bolt_outline, 0.03, GOLD).move(z=-0.41)
    bolt += extrude(bolt_outline, 0.03, GOLD).move(z=0.41)
    model = Model("Items/nitro", occlusion=0.4)
    model.node("Can", can + bands + cap + bolt)
    model.save()


crate()
snowman()
iceblocks()
barrel()
marker()
nitro()
