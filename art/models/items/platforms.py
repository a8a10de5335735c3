"""A wooden deck that the rider can ride over: planks laid level along the way on posts driven into the slope. It
starts flush with the snow where it stands, so on a falling slope it juts out further and further above it, and the
rider leaps from its far end; orange pennants mark that end from afar."""

import math

from kit.modelling import *

PLANK = mix(WOOD, PALE_WOOD, 0.35)
BEAM = darker(WOOD, 0.2)
WIDTH = 7.0
LENGTH = 10.0  # Along +z, from its origin, which sits on the snow.
PLANKS = 7
DEEPEST_SLOPE = 25  # Degrees of a falling slope that its posts still reach down to.
POSTS_AT = (1.2, 5.0, LENGTH - 0.4)
FAR_METRES = 60


def planks():
    """Laid along the way, each a shade of its own, their tops at y = 0, on a dark bed that fills the gaps."""
    width = WIDTH / PLANKS
    mesh = box((WIDTH, 0.1, LENGTH), BEAM).move(y=-0.12, z=LENGTH / 2)
    for index in range(PLANKS):
        shade = mix(PLANK, PALE_WOOD, 0.25) if index % 2 else PLANK
        mesh += box((width - 0.06, 0.16, LENGTH), shade, bevel=0.03).move(
            x=-WIDTH / 2 + width * (index + 0.5), y=-0.08, z=LENGTH / 2)
    return mesh


def edges():
    """A curb of dark beam along each side, with snow lying on it, and a beam across the far end."""
    mesh = Mesh()
    for side in (-1, 1):
        x = side * (WIDTH / 2 + 0.12)
        mesh += box((0.24, 0.3, LENGTH), BEAM).move(x=x, y=0.0, z=LENGTH / 2)
        mesh += box((0.2, 0.08, LENGTH - 0.6), SNOW, bevel=0.03).move(x=x, y=0.18, z=LENGTH / 2)
    mesh += box((WIDTH + 0.48, 0.32, 0.24), BEAM).move(y=-0.1, z=LENGTH + 0.1)
    return mesh


def posts():
    """Pairs of posts down into the slope, long enough for the steepest one that the deck should stand on."""
    mesh = Mesh()
    reach = math.tan(math.radians(DEEPEST_SLOPE))
    for z in POSTS_AT:
        depth = z * reach + 1.5
        for side in (-1, 1):
            mesh += box((0.3, depth, 0.3), BEAM).move(x=side * (WIDTH / 2 - 0.2), y=-0.16 - depth / 2, z=z)
    return mesh


def pennants():
    """Two orange flags on poles at the far corners: where the deck ends and the leap begins."""
    mesh = Mesh()
    for side in (-1, 1):
        x = side * (WIDTH / 2 + 0.12)
        mesh += cylinder(0.05, 1.6, BEAM, sides=4).move(x=x, y=0.15, z=LENGTH - 0.2)
        flag = extrude([(0, 0), (0, 0.45), (-side * 0.75, 0.22)], 0.03, ORANGE)
        mesh += flag.move(x=x, y=1.28, z=LENGTH - 0.2)
    return mesh


def deck():
    model = Model("Items/deck", occlusion=0.5)
    node = model.node("Deck", planks() + edges() + posts() + pennants())
    node.from_afar(box((WIDTH, 0.2, LENGTH), PLANK).move(y=-0.1, z=LENGTH / 2) + posts() + pennants(), FAR_METRES)
    model.save()


deck()
