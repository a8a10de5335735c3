"""A meteor: a red-hot rock with two tails of fire behind it, flying along +Z; and the crater it leaves."""

from kit.modelling import *

EMBER = rgb("#FF7A1A")
FLAME = rgb("#FFC531")

rock = blob(1.3, RED, seed=3, rough=0.3, detail=1).paint(darker(RED, 0.4), lambda centre, normal: normal.z < -0.2)
model = Model("Weather/meteor", material="Glow", occlusion=0)
model.node("Fireball", rock)
model.node("InnerTail", cone(0.55, 6.0, FLAME, sides=6).turn(x=-90).move(z=-0.5))
model.node("OutsideTail", cone(0.9, 9.0, faded(EMBER, 0.8), sides=6).turn(x=-90).move(z=-0.3))
model.save()

# The crater: a scorched ring with glowing embers, flat on the ground, 5 m across.
ring = lathe([(0.5, 0.0), (1.8, 0.0), (2.4, 0.35), (2.6, 0.0)], darker(STEEL, 0.3), sides=14)
pit = cylinder(1.8, 0.04, darker(STEEL, 0.55), sides=14)
embers = ball(0.16, RED, sides=5, bands=3).move(x=1.1, y=0.06).around(5) + ball(0.12, EMBER, sides=5,
                                                                                 bands=3).move(x=0.6, y=0.05).around(3)
model = Model("Weather/meteorcrater", material="Lit", occlusion=0)
model.node("Crater", ring + pit + embers)
model.save()
