"""Ice crystals that grow out of the walls and roofs of the Icy Caves and glow. Stored with their tops toward +z, as
everything scattered over the track is."""

import math
import random

from kit.modelling import *

GLOW = mix(ICE, WHITE, 0.35)
DEEP = mix(ICE, NAVY, 0.3)


def prism(length, radius, lean, turn, dice):
    """One six-sided crystal with a pointed tip, leaning out from the origin."""
    sides = 6
    base, shoulder = [], []
    for index in range(sides):
        angle = math.tau * index / sides + dice.uniform(-0.15, 0.15)
        x, z = radius * math.cos(angle), radius * math.sin(angle)
        base.append((x, -0.3, z))
        shoulder.append((x * 0.85, length * 0.78, z * 0.85))
    points = base + shoulder + [(0, length, 0)]
    return hull(points, DEEP).gradient(DEEP, GLOW).turn(x=lean).turn(y=turn)


def cluster(name, count, length, radius, seed):
    dice = random.Random(seed)
    crystals = prism(length, radius, 0, 0, dice)
    for index in range(count - 1):
        scale = dice.uniform(0.45, 0.8)
        crystals += prism(length * scale, radius * scale, dice.uniform(18, 42), index * 360 / (count - 1) + dice.uniform(-20, 20),
                          dice)
    model = Model(f"Scenery/{name}", material="Glow", occlusion=0.0, z_up=True)
    model.node("Crystal", crystals.flat())
    model.save()


cluster("crystal_cluster", 5, 3.2, 0.45, seed=1)
cluster("crystal_spray", 3, 2.2, 0.35, seed=2)
cluster("crystal_spire", 2, 5.5, 0.6, seed=3)
