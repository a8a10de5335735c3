"""What the reward screens show: a mystery box whose two lids swing open, piles of skullies of three sizes, a
four-leaf clover, a safety spring and the early start's rocket. Each is about a metre across, like the pickups."""

import math

from kit.modelling import *

DARK_GOLD = darker(GOLD, 0.3)

# The opened mystery box: the pickup's purple crate and gold bands, open at the top, with a warm glow inside and two
# lids hinged on the left and right top edges. The lids' pivots sit on their hinges, so that turning them about z
# swings them up and out.
body = box((0.9, 0.8, 0.9), PURPLE, bevel=0.05).move(y=-0.05)
bands = box((0.96, 0.12, 0.96), GOLD).move(y=-0.42) + box((0.96, 0.1, 0.96), GOLD).move(y=0.32)
glow = box((0.78, 0.02, 0.78), rgb("#FFE680")).move(y=0.36)
question = (extrude([(-0.14, 0.12), (-0.14, 0.22), (0.14, 0.22), (0.14, 0.0), (0.04, -0.06), (0.04, -0.12),
                     (-0.04, -0.12), (-0.04, -0.02), (0.06, 0.04), (0.06, 0.12)], 0.03, GOLD)
            + box((0.08, 0.08, 0.03), GOLD).move(y=-0.2)).move(y=-0.04, z=-0.47)
lid = box((0.48, 0.1, 0.96), PURPLE, bevel=0.03) + box((0.5, 0.04, 0.98), GOLD).move(y=-0.035)
model = Model("Gui/mysterybox_open", material="GUI/Shiny", occlusion=0)
model.node("Box", body + bands + glow + question.around(4))
model.node("LidLeft", lid.move(x=-0.21, y=0.42), at=(-0.45, 0.42, 0), alone=True)
model.node("LidRight", lid.move(x=0.21, y=0.42), at=(0.45, 0.42, 0), alone=True)
model.save()

# Piles of skullies: gold coins lying in heaps, small to large.
coin = cylinder(0.16, 0.05, GOLD, sides=12, bevel=0.015) + cylinder(0.11, 0.056, DARK_GOLD, sides=12)
PILES = {
    "small": [(0, 0, 0, 0), (0.05, 0.05, 0.02, 12), (-0.02, 0.1, -0.03, -8)],
    "medium": [(-0.18, 0, 0, 0), (0.18, 0, 0.02, 0), (0, 0, 0.15, 0), (-0.08, 0.05, 0.05, 10), (0.1, 0.05, 0.06, -12),
               (0.02, 0.1, 0.03, 6), (0.0, 0.15, 0.04, -5)],
    "large": [(-0.3, 0, 0, 0), (0, 0, -0.05, 0), (0.3, 0, 0, 0), (-0.15, 0, 0.22, 0), (0.15, 0, 0.22, 0),
              (-0.16, 0.05, 0.05, 8), (0.14, 0.05, 0.06, -10), (0.0, 0.05, 0.12, 4), (-0.05, 0.1, 0.06, -6),
              (0.08, 0.1, 0.08, 9), (0.0, 0.15, 0.07, 0), (0.02, 0.2, 0.05, -14), (0.28, 0.06, -0.1, 30)],
}
for size, coins in PILES.items():
    heap = None
    for x, y, z, tilt in coins:
        piece = coin.turn(x=tilt).move(x=x, y=y, z=z)
        heap = piece if heap is None else heap + piece
    model = Model(f"Gui/skully_pile_{size}", material="GUI/Shiny", occlusion=0)
    model.node("Pile", heap.turn(x=-25))
    model.save()

# The clover: four heart-shaped leaves on a curved stem.
leaf = (ball(0.16, GREEN, sides=10, bands=5).scale(1, 1, 0.35).move(x=-0.08, y=0.2)
        + ball(0.16, GREEN, sides=10, bands=5).scale(1, 1, 0.35).move(x=0.08, y=0.2)
        + cone(0.2, 0.26, GREEN, sides=8).turn(z=180).scale(1, 1, 0.35).move(y=0.14))
vein = box((0.02, 0.3, 0.02), lighter(GREEN, 0.4)).move(y=0.16, z=-0.06)
stem = tube([(0, 0, 0), (0.04, -0.25, 0), (0.14, -0.45, 0)], 0.04, darker(GREEN, 0.3))
model = Model("Gui/clover", material="GUI/Shiny", occlusion=0)
model.node("Clover", (leaf + vein).around(4, axis="z") + stem)
model.save()

# The safety spring: a steel coil between two red plates.
coil = tube([(0.22 * math.cos(step * 0.5), -0.3 + step * 0.025, 0.22 * math.sin(step * 0.5)) for step in range(25)],
            0.045, SILVER, sides=6)
plate = cylinder(0.3, 0.08, RED, sides=12, bevel=0.02)
plates = plate.move(y=-0.36) + plate.move(y=0.36)
model = Model("Gui/spring", material="GUI/Shiny", occlusion=0)
model.node("Spring", coil + plates)
model.save()

# The early start: a stubby orange rocket with a flame, leaning forward.
hull_ = cylinder(0.16, 0.55, ORANGE, sides=10, bevel=0.03)
nose = cone(0.16, 0.25, WHITE, sides=10).move(y=0.4)
fins = box((0.46, 0.16, 0.04), RED, taper=0.6).move(y=-0.22).around(2)
flame = cone(0.12, 0.3, GOLD, sides=8).turn(z=180).move(y=-0.42)
window = cylinder(0.06, 0.04, ICE, sides=8).turn(x=90).move(y=0.1, z=-0.16)
model = Model("Gui/early_start", material="GUI/Shiny", occlusion=0)
model.node("Rocket", (hull_ + nose + fins + flame + window).turn(z=-30))
model.save()
