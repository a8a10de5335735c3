"""Ice crystals that grow out of the walls and roofs of the Icy Caves and glow. Stored with their tops toward +z, as
everything scattered over the track is."""

import math
import random

from kit.modelling import *

GLOW = mix(ICE, WHITE, 0.35)
DEEP = mix(ICE, NAVY, 0.3)
SIDES = 6
FAR_SIDES = 4
FAR_METRES = 45


def prism(length, radius, lean, turn, dice, sides):
    """One crystal with a pointed tip, leaning out from the origin. It takes as many throws of the dice for any count
    of sides, so that a cluster lies the same way with fewer."""
    jitters = [dice.uniform(-0.15, 0.15) for _ in range(SIDES)]
    base, shoulder = [], []
    for index in range(sides):
        angle = math.tau * index / sides + jitters[index]
        x, z = radius * math.cos(angle), radius * math.sin(angle)
        base.append((x, -0.3, z))
        shoulder.append((x * 0.85, length * 0.78, z * 0.85))
    points = base + shoulder + [(0, length, 0)]
    return hull(points, DEEP).gradient(DEEP, GLOW).turn(x=lean).turn(y=turn)


def crystals(count, length, radius, seed, sides):
    dice = random.Random(seed)
    grown = prism(length, radius, 0, 0, dice, sides)
    for index in range(count - 1):
        scale = dice.uniform(0.45, 0.8)
        grown += prism(length * scale, radius * scale, dice.uniform(18, 42), index * 360 / (count - 1) + dice.uniform(-20, 20),
                       dice, sides)
    return grown.flat()


def cluster(name, count, length, radius, seed):
    """From afar, each crystal has four sides."""
    model = Model(f"Scenery/{name}", material="Glow", occlusion=0.0, z_up=True)
    near = crystals(count, length, radius, seed, SIDES)
    model.node("Crystal", near).from_afar(crystals(count, length, radius, seed, FAR_SIDES), FAR_METRES)
    model.save()


cluster("crystal_cluster", 5, 3.2, 0.45, seed=1)
cluster("crystal_spray", 3, 2.2, 0.35, seed=2)
cluster("crystal_spire", 2, 5.5, 0.6, seed=3)


def crystal_lamp():
    """The lamp of a lit cave: a bloom of bright crystals, hung on each wall half way up. The track hangs it unturned
    and at half its height, on the line of the track's edge, which lies inside the rock where the wall leans in: so it
    is the same both ways round, and its crystals are long enough to reach well out of the wall."""
    lamp_light = mix(ICE, WHITE, 0.75)

    def bloom(sides):
        dice = random.Random(4)
        out = prism(7.0, 0.9, 0, 0, dice, sides).turn(z=62)
        high = prism(5.6, 0.7, 0, 0, dice, sides).turn(z=38).turn(y=-24)
        low = prism(5.4, 0.7, 0, 0, dice, sides).turn(z=84).turn(y=28)
        return (out + high + low).mirrored().gradient(mix(ICE, WHITE, 0.1), lamp_light).flat()

    model = Model("Scenery/crystal_lamp", material="Glow", occlusion=0.0)
    model.node("Lamp", bloom(SIDES)).from_afar(bloom(FAR_SIDES - 1), FAR_METRES)
    model.save()


crystal_lamp()
