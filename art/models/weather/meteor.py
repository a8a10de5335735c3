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

CRATER_FAR_METRES = 40


def crater(sides, ember_sides, ember_bands):
    """A scorched ring with glowing embers, flat on the ground, 5 m across."""
    ring = lathe([(0.5, 0.0), (1.8, 0.0), (2.4, 0.35), (2.6, 0.0)], darker(STEEL, 0.3), sides=sides)
    pit = cylinder(1.8, 0.04, darker(STEEL, 0.55), sides=sides)
    big = ball(0.16, RED, sides=ember_sides, bands=ember_bands).move(x=1.1, y=0.06).around(5)
    small = ball(0.12, EMBER, sides=ember_sides, bands=ember_bands).move(x=0.6, y=0.05).around(3)
    return ring + pit + big + small


# From afar, a storm leaves a dozen craters in view: the same with fewer sides, and embers of a few facets.
model = Model("Weather/meteorcrater", material="Lit", occlusion=0)
model.node("Crater", crater(14, 5, 3)).from_afar(crater(9, 4, 2), CRATER_FAR_METRES)
model.save()
