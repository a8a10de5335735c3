"""The outhouse at the top of the mountain, where every run begins: whole, broken in from above by the hero, split by
Zaruvi's scythe and blown apart; its two doors, which the hero rides off on; and the planks that fly."""

import random

from kit.modelling import *

BOARDS = mix(WOOD, NAVY, 0.1)
DARK_BOARDS = mix(WOOD, NAVY, 0.3)
TRIM = PALE_WOOD
WIDTH, DEPTH, HEIGHT = 1.5, 1.5, 2.3
PLANKS_ACROSS = 5


def wall(width, height, seed, colour=BOARDS, gaps=()):
    """Upright planks side by side in the x-y plane, standing on y = 0, each a little out of true; `gaps` leaves some
    out and shortens them, for the broken looks."""
    dice = random.Random(seed)
    plank = width / PLANKS_ACROSS
    mesh = Mesh()
    for index in range(PLANKS_ACROSS):
        tall = height * (dice.uniform(0.25, 0.6) if index in gaps else dice.uniform(0.97, 1.0))
        shade = mix(colour, DARK_BOARDS, dice.uniform(0.0, 0.5))
        board = box((plank * 0.94, tall, 0.07), shade, bevel=0.015).move(
            x=-width / 2 + plank * (index + 0.5), y=tall / 2)
        mesh += board.turn(z=dice.uniform(-1.5, 1.5))
    return mesh


def frame(height):
    """Corner posts and the cross rails, darker than the boards."""
    post = box((0.12, height, 0.12), DARK_BOARDS, bevel=0.02).move(y=height / 2)
    posts = join([post.move(x=x, z=z) for x in (-WIDTH / 2, WIDTH / 2) for z in (-DEPTH / 2, DEPTH / 2)])
    rail = box((WIDTH, 0.1, 0.08), TRIM, bevel=0.02)
    return posts + rail.move(y=0.35, z=DEPTH / 2 + 0.05) + rail.move(y=height - 0.3, z=DEPTH / 2 + 0.05)


def roof(broken=False):
    """A lean-to roof under a fat cushion of snow; broken, it is a jagged hole."""
    slab = box((WIDTH + 0.4, 0.1, DEPTH + 0.5), DARK_BOARDS, bevel=0.02).turn(x=-12)
    snow = blob(1.0, SNOW, seed=4, rough=0.12).scale(0.95, 0.22, 1.05).move(y=0.1)
    if broken:
        left = box((WIDTH * 0.45, 0.1, DEPTH + 0.5), DARK_BOARDS, bevel=0.02).turn(x=-12, z=25).move(x=-0.55, y=-0.15)
        drift = blob(0.45, SNOW, seed=9, rough=0.2).scale(1.0, 0.35, 1.5).move(x=-0.6, y=-0.02)
        return left + drift
    return slab + snow


def door(seed):
    """The door with a moon cut out of it, hinged on its left edge; in the door's own frame, centred."""
    boards = wall(WIDTH * 0.8, HEIGHT * 0.85, seed, colour=mix(BOARDS, ORANGE, 0.12))
    boards = boards.move(y=-HEIGHT * 0.85 / 2)
    braces = (box((WIDTH * 0.78, 0.1, 0.05), TRIM, bevel=0.015).move(y=0.6, z=0.06) +
              box((WIDTH * 0.78, 0.1, 0.05), TRIM, bevel=0.015).move(y=-0.6, z=0.06) +
              box((0.1, 1.5, 0.05), TRIM, bevel=0.015).turn(z=-35).move(z=0.06))
    moon = extrude(oval(0.2, 0.2, corners=12), 0.05, NAVY).move(x=0.05, y=0.78, z=0.08)
    snow = box((WIDTH * 0.8, 0.08, 0.12), SNOW, bevel=0.03).move(y=HEIGHT * 0.85 / 2 + 0.03)
    return boards + braces + moon + snow


def base(broken_front=(), broken_side=(), roofless=False):
    """The hut's box of walls round its frame, the door's opening at the front."""
    back = wall(WIDTH, HEIGHT, 1, gaps=broken_side).move(z=-DEPTH / 2)
    left = wall(DEPTH, HEIGHT - 0.15, 2, gaps=broken_side).turn(y=90).move(x=-WIDTH / 2)
    right = wall(DEPTH, HEIGHT - 0.15, 3, gaps=broken_front).turn(y=-90).move(x=WIDTH / 2)
    plinth = box((WIDTH + 0.3, 0.18, DEPTH + 0.3), SNOW, bevel=0.06).move(y=0.04)
    mesh = back + left + right + frame(HEIGHT) + plinth
    if not roofless:
        mesh += roof().move(y=HEIGHT + 0.08)
    return mesh


def rubble():
    """What is left after the blast: a ring of splintered stumps and boards in the snow."""
    dice = random.Random(21)
    mesh = box((WIDTH + 0.3, 0.18, DEPTH + 0.3), SNOW, bevel=0.06).move(y=0.04)
    for index in range(14):
        angle = index * 360 / 14 + dice.uniform(-10, 10)
        tall = dice.uniform(0.15, 0.7)
        stump = box((0.26, tall, 0.07), mix(BOARDS, DARK_BOARDS, dice.random()), bevel=0.015).move(y=tall / 2)
        mesh += stump.turn(z=dice.uniform(-25, 25)).move(z=0.75).turn(y=angle)
    for index in range(5):
        lying = box((0.26, 1.1, 0.07), BOARDS, bevel=0.015).turn(x=88, y=dice.uniform(0, 180))
        mesh += lying.move(x=dice.uniform(-1.2, 1.2), y=0.12, z=dice.uniform(-1.2, 1.2))
    return mesh


model = Model("Introduction/outhouse", occlusion=0.7, ground=True)
model.node("Whole", base() + door(5).move(y=HEIGHT * 0.85 / 2 + 0.1, z=DEPTH / 2 + 0.04))
model.node("Broken", base(broken_front=(1, 2), roofless=True) + roof(broken=True).move(y=HEIGHT + 0.08))
model.node("Split", base(broken_front=(0, 1, 2, 3), broken_side=(1, 2, 3), roofless=True))
model.node("Wreck", rubble())
model.save()

# The doors, ridden like boards: lying flat, their moons up, the front toward +z.
for name, seed in (("door", 5), ("door2", 6)):
    doors = Model("Introduction/" + name, occlusion=0.8)
    doors.node("Door", door(seed).turn(x=-90).move(y=0.06))
    doors.node("SnowboardOffset", at=(0, 0.12, 0))
    doors.save()

# The planks that fly, two lengths.
for name, length, seed in (("plank", 1.1, 7), ("plank_short", 0.7, 8)):
    plank = Model("Introduction/" + name, occlusion=0.9)
    dice = random.Random(seed)
    board = box((0.26, length, 0.07), mix(BOARDS, DARK_BOARDS, dice.random()), bevel=0.015)
    nail = cylinder(0.02, 0.03, SILVER, sides=4).turn(x=90).move(y=length * 0.4, z=0.035)
    plank.node("Plank", board + nail)
    plank.save()
