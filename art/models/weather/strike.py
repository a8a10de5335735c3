"""A lightning strike: four jagged bolts of white-blue light, 40 m tall, along +Z from the ground."""

import random

from kit.modelling import *

BOLT = rgb("#DDF3FF")
HEIGHT = 40.0


def bolt(seed):
    rng = random.Random(seed)
    points = [(0.0, 0.0, 0.0)]
    z = 0.0
    while z < HEIGHT:
        z = min(HEIGHT, z + rng.uniform(2.5, 5.0))
        points.append((rng.uniform(-1.6, 1.6), rng.uniform(-1.6, 1.6), z))
    core = tube(points, 0.22, BOLT, sides=4)
    fork_from = points[len(points) // 2]
    fork = tube([fork_from, (fork_from[0] + rng.uniform(-4, 4), fork_from[1] + rng.uniform(-4, 4),
                             fork_from[2] - rng.uniform(4, 7))], 0.12, BOLT, sides=4)
    return core + fork


model = Model("Weather/strike", material="Glow", occlusion=0)
for index in range(4):
    model.node(f"Bolt{index + 1}", bolt(index + 7))
model.save()
