"""Things that change what the rider does: a portal ring into the treasure caves, and a speed pad on the snow."""

import math
import random

from kit.modelling import *

GLOW_PURPLE = mix(PURPLE, WHITE, 0.35)


def portal():
    """A ring of violet stone 9 m across on two rocky feet, with a swirling glow inside; the rider passes through its
    middle, which stands 4.5 m above the snow."""
    dice = random.Random(5)
    ring = torus(4.5, 0.6, PURPLE, sides=16, section=5).turn(x=90).move(y=4.7)
    # Chunky stones set round the ring, so that it reads as built, not as a hoop.
    stones = Mesh()
    for index in range(8):
        angle = math.tau * (index + 0.5) / 8
        stone = box((1.3, 0.9, 1.5), mix(PURPLE, NAVY, 0.25), bevel=0.15).jitter(0.08, seed=index)
        stones += stone.turn(z=-math.degrees(angle)).move(x=4.5 * math.sin(angle), y=4.7 + 4.5 * math.cos(angle))
    feet = (blob(1.4, ROCK, seed=3, rough=0.25).scale(1.2, 0.9, 1.1).move(x=-3.9, y=0.3) +
            blob(1.3, ROCK, seed=4, rough=0.25).scale(1.1, 0.9, 1.2).move(x=3.9, y=0.3)).snowy(35)
    runes = Mesh()
    for index in range(6):
        angle = math.tau * index / 6 + dice.uniform(-0.1, 0.1)
        runes += box((0.25, 0.25, 0.1), GLOW_PURPLE).move(
            x=4.5 * math.sin(angle), y=4.7 + 4.5 * math.cos(angle), z=-0.8)
    swirl = Mesh()
    for turn in range(3):
        arm = [(math.sin(t / 6 * math.pi + turn * 2.1) * (0.4 + t * 0.6),
                4.7 + math.cos(t / 6 * math.pi + turn * 2.1) * (0.4 + t * 0.6), 0.0) for t in range(7)]
        swirl += tube(arm, [0.12 + 0.04 * t for t in range(7)], WHITE, sides=4)
    veil = sheet(oval(4.0, 4.0, corners=16), GLOW_PURPLE).move(y=4.7).two_sided()
    model = Model("Items/portal", occlusion=0.6, ground=True)
    model.node("Ring", ring + stones + feet)
    model.node("Veil", veil + swirl.move(z=-0.05) + runes, at=(0, 4.7, 0), material="Items/PortalGlow", alone=True)
    model.save()


def accelerator():
    """A navy pad 5 m wide and 8 m long, flush with the snow, with three glowing chevrons pointing downhill."""
    pad = box((5.0, 0.16, 8.0), NAVY, bevel=0.06).move(y=0.08)
    rim = (box((0.3, 0.22, 8.2), GOLD, bevel=0.05).move(x=-2.55, y=0.11) +
           box((0.3, 0.22, 8.2), GOLD, bevel=0.05).move(x=2.55, y=0.11))
    chevrons = Mesh()
    outline = [(-1.9, -0.5), (0.0, 1.0), (1.9, -0.5), (1.9, -1.5), (0.0, 0.0), (-1.9, -1.5)]
    for index in range(3):
        chevron = extrude(outline, 0.06, mix(GOLD, ORANGE, 0.4 * index)).turn(x=90).move(y=0.19, z=-2.4 + index * 2.4)
        chevrons += chevron
    model = Model("Items/accelerator", occlusion=0.5, ground=True)
    model.node("Pad", pad + rim)
    model.node("Chevrons", chevrons, material="Glow", alone=True)
    model.save()


def warp():
    """A violet orb of light 1.6 m across floating at the rider's height, with a gold lightning bolt through it and two
    crossed rings round it: touching it flings the rider ahead as a bolt."""
    orb = ball(0.8, GLOW_PURPLE, sides=12, bands=8)
    outline = [(-0.25, 0.75), (0.3, 0.75), (0.05, 0.12), (0.4, 0.12), (-0.3, -0.8), (-0.05, -0.1), (-0.4, -0.1)]
    bolt = extrude(outline, 0.2, GOLD).scale(1.6, 1.6, 1.0)
    rings = (torus(1.15, 0.07, WHITE, sides=16, section=4).turn(x=70) +
             torus(1.15, 0.07, WHITE, sides=16, section=4).turn(x=70).turn(y=90))
    model = Model("Items/warp", occlusion=0.3)
    model.node("Orb", orb + rings, material="Items/PortalGlow", alone=True)
    model.node("Bolt", bolt)
    model.save()


def bolt():
    """What the rider becomes in a warp: two star-shaped shells of light along his heading, a wide violet one round a
    long white core, which spin against each other. Their materials fade them over the flight."""
    centre = lambda point, middle: (0.5, 0.5)
    outer = extrude(star(6, 0.8, 0.35), 2.6, PURPLE).move(z=-1.3).map_uv(centre)
    inner = extrude(star(4, 0.4, 0.15), 4.0, mix(GLOW_PURPLE, WHITE, 0.5)).move(z=-2.0).map_uv(centre)
    model = Model("Items/bolt", occlusion=0)
    model.node("OuterBolt", outer, material="Items/BoltOuter", alone=True)
    model.node("InnerBolt", inner, material="Items/BoltInner", alone=True)
    model.save()


portal()
accelerator()
warp()
bolt()


def powerup():
    """A gift that hands the rider a vehicle: a spinning parcel with a gold bow inside a floating ring of light, 1.6 m
    above the snow. The parcel stands in for the vehicle, whose chosen model takes its place in play."""
    ring = torus(1.5, 0.12, GOLD, sides=16, section=4).move(y=0.35)
    studs = Mesh()
    for index in range(8):
        angle = math.tau * index / 8
        studs += ball(0.16, ORANGE, sides=6, bands=3).move(x=1.5 * math.sin(angle), y=0.35, z=1.5 * math.cos(angle))
    glow = sheet(oval(1.4, 1.4, corners=16), mix(GOLD, WHITE, 0.5)).turn(x=90).move(y=0.3).two_sided()
    parcel = box((1.1, 1.1, 1.1), ORANGE, bevel=0.08).move(y=1.6)
    ribbons = box((1.14, 1.14, 0.24), GOLD).move(y=1.6) + box((0.24, 1.14, 1.14), GOLD).move(y=1.6)
    bow = (torus(0.22, 0.07, GOLD, sides=8).turn(z=90).move(x=-0.2, y=2.3) +
           torus(0.22, 0.07, GOLD, sides=8).turn(z=90).move(x=0.2, y=2.3))
    model = Model("Items/powerup", occlusion=0.4)
    model.node("Ring", ring + studs)
    model.node("Glow", glow, material="Items/PortalGlow", alone=True)
    model.node("Gift", parcel + ribbons + bow)
    model.save()


powerup()
