"""The safety spring that bounces a fallen rider back onto the track: a fat steel coil between two round pads, the top
one orange with a gold star so that it reads as the rider's own gear."""

import math

from kit.modelling import *

TURNS = 5
HEIGHT = 1.6
RADIUS = 0.55


def coil():
    """A helix of thick steel wire from pad to pad."""
    steps = TURNS * 10
    path = []
    for step in range(steps + 1):
        angle = math.tau * TURNS * step / steps
        path.append((RADIUS * math.cos(angle), 0.12 + (HEIGHT - 0.24) * step / steps, RADIUS * math.sin(angle)))
    return tube(path, 0.09, SILVER, sides=5)


def spring():
    base = cylinder(0.75, 0.12, STEEL, sides=12, bevel=0.03)
    top = cylinder(0.75, 0.14, ORANGE, sides=12, bevel=0.04).move(y=HEIGHT - 0.14)
    star_mark = extrude(star(5, 0.38, 0.17), 0.03, GOLD).turn(x=-90).move(y=HEIGHT + 0.01)
    model = Model("Items/spring", occlusion=0.4)
    model.node("Spring", base + coil() + top + star_mark)
    model.save()


spring()
