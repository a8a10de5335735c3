"""Two hazards of the track: the jaw, a pair of toothed steel walls that slam shut across the track and open again,
and a fallen meteor, still glowing in its scorched crater."""

import math

from kit.modelling import *
from models.traps._parts import DARK_STEEL, spike

EMBER = rgb("#FF7A1A")
CRATER_FAR_METRES = 40


def jaw_wall(inner_x, facing):
    """A wall 10 m long, 3.2 m high and 1.6 m deep whose inner end is at `inner_x`, with red teeth pointing along
    `facing` (+1 right, -1 left) and red and white chevrons on its front, so that it reads as deadly from afar."""
    centre = inner_x - facing * 5.0
    wall = box((10.0, 3.2, 1.6), STEEL, bevel=0.12).move(x=centre, y=1.6)
    cap = box((10.2, 0.3, 1.8), DARK_STEEL, bevel=0.06).move(x=centre, y=3.3)
    stripes = Mesh()
    for index in range(5):
        x = inner_x - facing * (0.9 + index * 2.0)
        stripes += box((0.9, 2.4, 0.08), RED if index % 2 == 0 else WHITE).turn(z=25 * facing).move(x=x, y=1.6,
                                                                                                    z=-0.82)
    teeth = Mesh()
    for row, y in enumerate((0.5, 1.3, 2.1, 2.9)):
        for column, z in enumerate((-0.45, 0.35)):
            shift = 0.4 if (row + (0 if facing > 0 else 1)) % 2 else 0.0
            teeth += spike(0.22, 0.7).turn(z=-90 * facing).move(x=inner_x, y=y, z=z + shift - 0.2)
    return wall + cap + stripes, teeth


def jaw():
    """Open, the walls leave 16 m of track free between x = -8 and 8; the clips slide them together."""
    left, left_teeth = jaw_wall(-8.0, 1)
    right, right_teeth = jaw_wall(8.0, -1)
    model = Model("Traps/jaw", occlusion=0.6, ground=True)
    model.node("LeftJaw", left + left_teeth, at=(-8.0, 0.0, 0.0))
    model.node("RightJaw", right + right_teeth, at=(19.0, 0.0, 0.0))
    model.save()


def meteor_crater(sides, ember_sides, ember_bands):
    ring = lathe([(0.8, 0.0), (2.2, 0.05), (3.0, 0.45), (3.2, 0.0)], darker(STEEL, 0.3), sides=sides)
    pit = cylinder(2.2, 0.05, darker(STEEL, 0.55), sides=sides)
    embers = Mesh()
    for index in range(7):
        angle = math.tau * index / 7
        ember = ball(0.15, EMBER, sides=ember_sides, bands=ember_bands)
        embers += ember.move(x=1.6 * math.sin(angle), y=0.08, z=1.6 * math.cos(angle))
    return ring + pit + embers


def meteorrock():
    """A red-hot rock 1.8 m across half sunk in a scorched crater 6 m wide. A meteor storm leaves a dozen in view: from
    afar the crater has fewer sides and its embers a few facets."""
    rock = blob(1.2, RED, seed=8, rough=0.3, detail=1).paint(mix(RED, GOLD, 0.5), lambda centre, normal: normal.y > 0.5)
    model = Model("Items/meteorrock", occlusion=0.4, ground=True)
    model.node("Crater", meteor_crater(14, 5, 3)).from_afar(meteor_crater(9, 4, 2), CRATER_FAR_METRES)
    meteor = model.node("Meteor", at=(0.0, 0.6, 0.0))
    meteor.node("Pulse", rock.move(y=0.6), at=(0.0, 0.6, 0.0), material="Glow")
    model.save()


jaw()
meteorrock()


def spear():
    """A raider's spear 2.2 m long along +z: a wooden shaft bound with red cloth and a broad steel head."""
    shaft = cylinder(0.045, 1.75, WOOD, sides=6).turn(x=90).move(z=-1.1)
    bindings = Mesh()
    for z in (-0.9, 0.35):
        bindings += cylinder(0.06, 0.14, RED, sides=6).turn(x=90).move(z=z)
    head = hull([(0, 0, 1.2), (0.18, 0, 0.72), (-0.18, 0, 0.72), (0, 0.05, 0.72), (0, -0.05, 0.72), (0, 0, 0.6)], SILVER)
    butt = cone(0.06, 0.14, STEEL, sides=6).turn(x=-90).move(z=-1.1)
    model = Model("Items/spear", material="Shiny", occlusion=0)
    model.node("Spear", shaft + bindings + head + butt)
    model.save()


spear()
