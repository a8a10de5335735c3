"""The pieces that fly when the rider smashes something: steel spikes, blade shards, splintered planks and chunks of
ice. Each is a node of its own, big enough to read at speed and centred on its middle so that it tumbles well."""

from kit.modelling import *

BLADE = mix(SILVER, WHITE, 0.2)
SIZE = 1.8


def spike():
    """A steel spike snapped off at its root, with a red tip."""
    shaft = cone(0.12, 0.55, STEEL, sides=5).move(y=-0.3)
    tip = cone(0.06, 0.2, RED, sides=5).move(y=0.2)
    root = box((0.28, 0.08, 0.28), darker(STEEL, 0.2), bevel=0.02).move(y=-0.32)
    return shaft + tip + root


def shard():
    """A broken blade: a flat wedge of bright steel with a red edge."""
    blade = extrude([(-0.3, -0.12), (0.32, -0.08), (0.12, 0.14), (-0.24, 0.1)], 0.04, BLADE).move(z=-0.02)
    edge = extrude([(0.12, 0.14), (0.32, -0.08), (0.36, -0.04), (0.16, 0.18)], 0.04, RED).move(z=-0.02)
    return blade + edge


def splinter():
    """A plank broken at both ends, with a batten nailed across it."""
    plank = box((0.18, 0.06, 0.7), mix(WOOD, PALE_WOOD, 0.35), bevel=0.015, taper=0.7)
    batten = box((0.3, 0.05, 0.1), darker(WOOD, 0.2)).move(y=0.05, z=0.12)
    return plank + batten


def chunk():
    """A lump of packed snow and ice."""
    return blob(0.22, mix(ICE, SNOW, 0.55), seed=5, rough=0.3)


def debris():
    model = Model("Items/debris", occlusion=0.3)
    model.node("Spike", spike().scale(SIZE, SIZE, SIZE))
    model.node("Shard", shard().scale(SIZE, SIZE, SIZE))
    model.node("Splinter", splinter().scale(SIZE, SIZE, SIZE))
    model.node("Chunk", chunk().scale(SIZE, SIZE, SIZE))
    model.save()


debris()
