"""The fully bloodied rider texture, which the game reveals a rectangle at a time. Alpha marks the blood."""

import random

from kit.drawing import Canvas
from kit.palette import BLOOD, darker, faded, lighter
from models.characters._atlas import PIXELS, SIZE

# (x, y, width, height), as the game reveals them. Each splash stays inside its own, so none shows a straight edge.
WOUNDS = [
    (695, 46, 268, 232), (368, 7, 240, 185), (373, 415, 295, 131), (472, 343, 84, 75), (331, 203, 167, 143),
    (512, 208, 171, 144), (677, 283, 280, 260), (72, 300, 265, 236), (70, 53, 265, 236), (0, 63, 68, 384),
    (965, 103, 59, 338), (0, 1135, 305, 250), (305, 1135, 305, 250), (305, 1385, 305, 175), (0, 1385, 305, 175),
    (305, 1685, 305, 165), (0, 1685, 305, 165), (305, 1840, 305, 150), (0, 1840, 305, 150), (615, 1030, 410, 330),
    (680, 1360, 350, 175), (610, 1540, 410, 330), (675, 1875, 350, 175), (1680, 0, 370, 315), (1180, 0, 305, 310),
    (1490, 150, 180, 145), (1024, 160, 150, 150), (1024, 0, 150, 160), (1500, 0, 175, 145), (1687, 390, 361, 96),
    (1024, 385, 361, 110), (1580, 663, 364, 360), (1100, 663, 364, 360),
]
# The rims of torn joints, soaked all the way round.
SEAMS = [
    (0, 530, 1024, 175), (0, 1024, 610, 120), (0, 1550, 610, 135), (1024, 310, 1024, 35), (1390, 350, 290, 185),
    (1687, 350, 361, 40), (1687, 480, 361, 55), (1024, 350, 362, 41), (1024, 488, 361, 50), (1580, 538, 391, 135),
    (1100, 538, 391, 135),
]

dice = random.Random(7)
canvas = Canvas(SIZE, SIZE, faded(BLOOD, 0.0), scale=PIXELS / SIZE)


def splash(width, height):
    for _ in range(7):
        size = dice.uniform(0.12, 0.24)
        canvas.ellipse(width * dice.uniform(0.3, 0.7), height * dice.uniform(0.28, 0.55), width * size, height * size,
                       dice.choice((BLOOD, darker(BLOOD, 0.12), lighter(BLOOD, 0.05))))
    for _ in range(3):
        x = width * dice.uniform(0.28, 0.72)
        canvas.line([(x, height * 0.45), (x, height * dice.uniform(0.72, 0.9))], min(width, height) * 0.1, BLOOD)
    for _ in range(8):
        canvas.circle(width * dice.uniform(0.1, 0.9), height * dice.uniform(0.1, 0.9), min(width, height) * 0.04, BLOOD)


def soak(width, height):
    canvas.rect(0, 0, width, height * 0.6, BLOOD)
    for x in range(0, width, 34):
        canvas.line([(x, 0), (x, height * dice.uniform(0.55, 0.88))], 26, BLOOD)


for paint, areas in ((splash, WOUNDS), (soak, SEAMS)):
    for area in areas:
        with canvas.within(*area):
            paint(*area[2:])
canvas.save("Character/Texture/Blood")
