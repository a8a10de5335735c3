"""What lies or stands in the rider's way on the track: a fallen log to jump, and a dead trunk to steer round."""

import math
import random

from kit.modelling import *

BARK = mix(WOOD, NAVY, 0.18)
HEARTWOOD = PALE_WOOD
FAR_METRES = 30
FARTHEST_METRES = 70


LOG_PATH = [(-3.7, 0.38, 0.0), (-1.2, 0.4, 0.08), (1.3, 0.39, -0.06), (3.7, 0.36, 0.0)]


def log_body(sides, snow_sides):
    """The snowy trunk with its cut ends."""
    body = tube(LOG_PATH, [0.4, 0.42, 0.4, 0.37], BARK, sides=sides, caps=False).snowy(38)
    ridge = [(x, 0.0, z) for x, _, z in LOG_PATH]
    snow = tube(ridge, [0.3, 0.33, 0.32, 0.28], SNOW, sides=snow_sides).scale(0.97, 0.42, 1.0).move(y=0.66)
    ends = (cylinder(0.4, 0.06, HEARTWOOD, sides=sides).turn(z=90).move(x=-3.7, y=0.38) +
            cylinder(0.37, 0.06, HEARTWOOD, sides=sides).turn(z=90).move(x=3.7, y=0.36))
    return body + snow + ends


def log():
    """About 7.4 m long across the track and 0.8 m high: low enough to trip over, easy to read from afar. From afar
    it is rounded with fewer sides and its stubs are left off, and farther off with fewer still."""
    dice = random.Random(7)
    stubs = Mesh()
    for index, x in enumerate((-2.4, -0.3, 1.9)):
        angle = dice.uniform(-50, 50)
        stub = tube([(0, 0, 0), (0, 0.55, 0.1), (0, 0.9, 0.05)], [0.12, 0.08, 0.0], BARK, sides=4, caps=False)
        stubs += stub.snowy(40).turn(x=angle, z=dice.uniform(-20, 20)).move(x=x, y=0.5)
    model = Model("Obstacles/log", occlusion=0.6, ground=True)
    node = model.node("Log", log_body(8, 6) + stubs)
    node.from_afar(log_body(5, 4), FAR_METRES).from_afar(log_body(4, 3), FARTHEST_METRES)
    model.save()


def trunk():
    """A dead trunk, snapped off about 5 m up, with the stumps of its branches."""
    dice = random.Random(11)
    body = tube([(0, -0.6, 0), (0.05, 1.8, 0), (-0.08, 3.6, 0.05), (0.04, 4.8, 0)], [0.62, 0.5, 0.42, 0.36], BARK,
                sides=8, caps=False)
    # The snapped top: a jagged crown of splinters around the heartwood.
    crown = cylinder(0.34, 0.05, HEARTWOOD, sides=8).move(y=4.8)
    for index in range(5):
        angle = math.tau * index / 5 + dice.uniform(-0.2, 0.2)
        crown += cone(0.12, dice.uniform(0.3, 0.7), BARK, sides=4).move(
            x=0.28 * math.sin(angle), y=4.8, z=0.28 * math.cos(angle))
    stubs = Mesh()
    for index, height in enumerate((1.9, 2.6, 3.3, 4.1)):
        stub = tube([(0, 0, 0), (0.8, 0.2, 0), (1.2, 0.55, 0)], [0.14, 0.1, 0.0], BARK, sides=4, caps=False)
        stubs += stub.snowy(40).turn(y=index * 137 + dice.uniform(-20, 20)).move(y=height)
    cap = dome(0.4, SNOW, sides=8, bands=2).scale(1, 0.35, 1).move(y=4.83)
    model = Model("Obstacles/trunk", occlusion=0.6, ground=True)
    model.node("Trunk", body.snowy(35) + crown + stubs + cap)
    model.save()


log()
trunk()
