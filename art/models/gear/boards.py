"""The snowboards. The nose is +z and the deck lies just under y = 0, where the rider's soles are."""

from kit.drawing import Canvas
from kit.modelling import *
from models.characters._rig import BINDINGS
from models.gear._materials import textured_material

HALF_LENGTH, HALF_WIDTH = 1.05, 0.4  # What the texture spans.
THICKNESS = 0.075
WIDE, LONG = 128, 256  # The texture, nose at the top, with a white strip below for parts in vertex colours.
STRIP = 16
PLAIN_UV = (0.5, STRIP / 2 / LONG)
MIDDLE, END = WIDE / 2, LONG - STRIP

# Outlines are (z, half width, rise) from tail to nose.
TWIN_TIP = [(-0.98, 0.12, 0.15), (-0.9, 0.24, 0.09), (-0.7, 0.3, 0.01), (-0.4, 0.27, 0), (0, 0.25, 0), (0.4, 0.27, 0),
            (0.7, 0.3, 0.01), (0.9, 0.24, 0.1), (0.98, 0.12, 0.17)]


def deck_uv(point, centre):
    along = 0.5 + point.z / HALF_LENGTH / 2
    return 0.5 + point.x / HALF_WIDTH / 2, (STRIP + along * END) / LONG


def plain(mesh):
    return mesh.map_uv(lambda point, centre: PLAIN_UV)


def deck(outline, edge):
    def ring(z, half, rise):
        inner = max(half - 0.03, half / 2)
        section = [(half, -THICKNESS / 2), (inner, 0), (-inner, 0), (-half, -THICKNESS / 2), (-inner, -THICKNESS),
                   (inner, -THICKNESS)]
        return [(x, y + rise, z) for x, y in section]

    def is_rim(centre, normal):
        return abs(normal.x) > 0.2 or abs(normal.z) > 0.95

    plank = loft([ring(*station) for station in outline], WHITE).smooth(35).map_uv(deck_uv)
    return plank.paint(edge, is_rim).map_uv(lambda point, centre: PLAIN_UV, is_rim)


def bindings(colour):
    arch = [(-0.14, 0), (-0.11, 0.13), (0, 0.185), (0.11, 0.13), (0.14, 0)]
    toe_strap = loft([[(x, y, z) for x, y in arch] for z in (0.1, 0.17)], colour, caps=False).inside_out().smooth()
    heel = hull([(x * side, y, z) for side in (-1, 1)
                 for x, y, z in ((0.13, 0, -0.08), (0.07, 0, -0.18), (0.06, 0.24, -0.15))], colour)
    return join((toe_strap + heel).turn(y=yaw).move(x, 0, z) for x, _, z, yaw in BINDINGS.values())


def save(name, canvas, edge, straps, outline=TWIN_TIP, extras=Mesh()):
    canvas.rect(0, END, WIDE, STRIP, WHITE)
    canvas.save(f"Character/Texture/Snowboard/{name}")
    model = Model(f"Gear/Snowboard/{name}", material=textured_material("Snowboard", name), occlusion=0.2)
    model.node("BoardMesh", deck(outline, edge) + plain(bindings(straps) + extras))
    model.save()


def basic():
    canvas = Canvas(WIDE, LONG, SKY)
    canvas.rect(MIDDLE - 9, 0, 18, END, WHITE)
    for start in (14, 176):
        for step, colour in enumerate((GOLD, ORANGE)):
            y = start + step * 18
            canvas.polygon([(MIDDLE, y), (WIDE, y + 30), (WIDE, y + 48), (MIDDLE, y + 18), (0, y + 48), (0, y + 30)],
                           colour)
    save("Basic", canvas, NAVY, GOLD)


basic()
