"""Pieces that the traps share: posts, beams and warning stripes, all in steel and the red of danger."""

from kit.modelling import *

DARK_STEEL = darker(STEEL, 0.3)
BOLT = SILVER


def post(height, width=0.5):
    """A square steel post with a foot plate and a red band near the top."""
    shaft = box((width, height, width), STEEL, bevel=0.06).move(y=height / 2)
    foot = box((width * 2.2, 0.25, width * 2.2), DARK_STEEL, bevel=0.06).move(y=0.125)
    band = box((width + 0.06, 0.35, width + 0.06), RED, bevel=0.04).move(y=height - 0.6)
    return shaft + foot + band


def beam(length, thickness=0.45):
    """A steel beam along x, centred, with red and steel stripes so that it reads from afar."""
    body = box((length, thickness, thickness), STEEL, bevel=0.05)
    stripes = Mesh()
    count = max(int(length / 1.2), 1)
    for index in range(count):
        if index % 2 == 0:
            x = -length / 2 + (index + 0.5) * length / count
            stripes += box((length / count * 0.98, thickness + 0.04, thickness + 0.04), RED, bevel=0.03).move(x=x)
    return body + stripes


def spike(radius, height, colour=RED, sides=4):
    """A pointed spike standing on the origin, with a steel collar."""
    return cone(radius, height, colour, sides=sides) + cylinder(radius * 1.25, height * 0.12, STEEL, sides=sides)


def gantry(width, height):
    """Two posts and a beam across the top: the frame of a hanging trap."""
    frame = post(height).move(x=-width / 2) + post(height).move(x=width / 2)
    return frame + beam(width + 0.8).move(y=height + 0.1)
