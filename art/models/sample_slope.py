"""The valley of the test scene SnowySlope, with its trees, and a sign that shows whether lettering is mirrored."""

import json
import math
import random

from kit.files import write_asset
from kit.modelling import *

TEST_ASSETS = "../tests/assets"
GRADE = 0.24
ACROSS = [-130, -90, -60, -42, -30, -22, -16, -11, -7, -3.5, 0, 3.5, 7, 11, 16, 22, 30, 42, 60, 90, 130]
ALONG = [-12 + 3 * row + 0.17 * row * row for row in range(48)]
SCENERY = ["pine_tall", "pine_broad", "pine_laden", "pine_young"] * 2 + ["rock_boulder", "rock_spire"]
SCENERY_COUNT = 70


def ground(x, z):
    bank = 20 * (1 - math.exp(-(x / 48) ** 2))
    bumps = 0.45 * math.sin(x * 0.35 + z * 0.11) * math.sin(z * 0.23) + 0.04 * x * math.sin(z * 0.045)
    return x, bank + bumps - GRADE * z, z


def valley():
    width = len(ACROSS)
    corners = [row * width + column for row in range(len(ALONG) - 1) for column in range(width - 1)]
    quads = [(corner, corner + width, corner + width + 1, corner + 1) for corner in corners]
    return Mesh.of([ground(x, z) for z in ALONG for x in ACROSS], quads, SNOW).smooth()


def scenery():
    dice = random.Random(3)
    for _ in range(SCENERY_COUNT):
        x, y, z = ground(dice.choice((-1, 1)) * dice.uniform(9, 40), 14 + 330 * dice.random() ** 1.8)
        yield {"template": f"Models/Scenery/{dice.choice(SCENERY)}", "rotation": [-90, dice.randrange(360), 0],
               "position": [round(x, 1), round(y - 0.4, 1), round(z, 1)]}


sign = box((3.2, 1.2, 0.16), WOOD, bevel=0.05).move(y=2) + box((0.22, 2, 0.2), WOOD).move(y=0.6, z=0.15)
sign += lettering("RIGHT", 0.62, WHITE).move(y=2, z=-0.1)

model = Model(f"../{TEST_ASSETS}/Models/slope", occlusion=0)
model.node("Valley", valley(), material="Snow")
model.node("Sign", sign.move(*ground(6, 8)))
model.save()

rows = ",\n".join("    " + json.dumps(entry) for entry in scenery())
write_asset(f"{TEST_ASSETS}/SlopeScenery.json", f'// Baked from art/models/sample_slope.py.\n{{"children": [\n{rows}\n]}}\n'.encode())
