"""The HUD's level star, which fills from the bottom as the level's stars come in: a plain gold star with a darker
rim, on a picture of its own so that its heights run from 0 at the bottom to 1 at the top."""

import math

from kit.drawing import Canvas
from kit.palette import GOLD, darker

SIZE = 128


def star_points(cx, cy, outer, inner):
    points = []
    for k in range(10):
        radius = outer if k % 2 == 0 else inner
        angle = math.pi / 2 + k * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy - radius * math.sin(angle)))
    return points


canvas = Canvas(SIZE, SIZE)
half = SIZE / 2
canvas.polygon(star_points(half, half + 4, half - 4, half * 0.45), darker(GOLD, 0.3))
canvas.polygon(star_points(half, half + 4, half - 12, half * 0.36), GOLD)
canvas.save("Textures/level_star")
