"""Pines and rocks. They are stored with their tops toward +z, as everything scattered over the track is."""

import math
import random

from kit.modelling import *

NEEDLE_TIP = rgb("#2F8F6F")
ROOTED = -0.6  # Trunks and rocks go on below the origin, so that they never float on a slope.


FAR_METRES = 60
FAR_SIDES = 6


def bough_tier(radius, base, height, sides, snow_cover, dice, with_underside=True):
    """A skirt of drooping boughs. Snow covers its upper share and hangs down in tongues."""
    twist = dice.uniform(0, math.tau)

    def ring(share, zigzag):
        points = []
        for index in range(sides):
            angle = twist + math.tau * index / sides
            along = share + (zigzag if index % 2 else -zigzag) + dice.uniform(-0.03, 0.03)
            spread = radius * along ** 1.15
            points.append((spread * math.sin(angle), base + height * (1 - along), spread * math.cos(angle)))
        return points

    def needles(point):
        return mix(NEEDLE_TIP, PINE, (point.y - base) / height * 5)

    hem = ring(0.96, 0.05)
    snow_line = ring(snow_cover, 0.075)
    tip = [(0, base + height, 0)] * sides
    underside = Mesh.of(hem, [range(sides - 1, -1, -1)], darker(PINE, 0.3)) if with_underside else Mesh()
    boughs = loft([hem, snow_line], PINE, caps=False).paint(needles)
    return underside + boughs + loft([snow_line, tip], SNOW, caps=False)


def pine_tree(height, radius, tiers, snow_cover, seed, sides, lean, trunk_sides=5, undersides=True):
    dice = random.Random(seed)
    clearance = height * 0.15
    step = (height - clearance) / (tiers + 0.7)
    tree = lathe([(radius * 0.17, ROOTED), (radius * 0.11, clearance + step * 0.5)], WOOD, trunk_sides, caps=False)
    for tier in range(tiers):
        width = radius * (1 - 0.72 * tier / tiers)
        tree += bough_tier(width, clearance + tier * step, step * 1.7, sides, snow_cover, dice, undersides)
    return tree.warp(lambda point: point + Vector((lean * max(point.y / height, 0) ** 2, 0, 0)))


def pine(name, height, radius, tiers, snow_cover, seed, sides=8, lean=0.0):
    """From afar, the same tree with fewer boughs round and no undersides, which the rider looks down on."""
    tree = pine_tree(height, radius, tiers, snow_cover, seed, sides, lean)
    far = pine_tree(height, radius, tiers, snow_cover, seed, min(sides, FAR_SIDES), lean, trunk_sides=3,
                    undersides=False)
    model = Model(f"Scenery/{name}", occlusion=0.55, z_up=True)
    node = model.node("Pine", tree)
    if sides > FAR_SIDES:
        node.from_afar(far, FAR_METRES)
    model.save()


def dead_pine():
    grey_wood = mix(WOOD, ROCK, 0.45)
    trunk = [(0, ROOTED, 0), (0.1, 2.2, 0), (-0.15, 4.4, 0.1), (0.2, 7, 0)]
    tree = tube(trunk, [0.55, 0.36, 0.26, 0], grey_wood, 5, caps=False)
    for index, height in enumerate((2.0, 2.8, 3.5, 4.3, 5.1)):
        length = 2.1 - index * 0.27
        branch = tube([(0, 0, 0), (length * 0.65, 0.1, 0), (length, 0.7, 0)], [0.16, 0.11, 0], grey_wood, 4, False)
        tree += branch.snowy(40).turn(y=index * 140).move(y=height)
    model = Model("Scenery/pine_dead", z_up=True)
    model.node("Pine", tree.flat())
    model.save()


def stone(size, seed, far=False):
    """A chiselled lump: broad foot, shoulders, and a tilted top for the snow to lie on. From afar, the same lump with
    every other corner of its foot and shoulders cut off."""
    dice = random.Random(seed)
    points = []
    for count, spread, level in ((6, 0.95, ROOTED / size[1] / 2), (6, 1.0, 0.38), (5, 0.74, 0.8), (3, 0.36, 1.0)):
        start = dice.uniform(0, math.tau)
        for index in range(count):
            angle = start + math.tau * (index + dice.uniform(-0.2, 0.2)) / count
            out = spread * dice.uniform(0.88, 1.08)
            point = (out * math.sin(angle), level + dice.uniform(-0.05, 0.05), out * math.cos(angle))
            if not (far and count == 6 and index % 2 == 1):
                points.append(point)
    lump = hull(points, ROCK).gradient(ROCK, lighter(ROCK, 0.3)).snowy(48)
    return lump.without(lambda centre, normal: normal.y < -0.9).scale(size)


def rock(name, stones):
    """`stones` are (size, seed, move) of the lumps that make the rock."""
    def lumps(far):
        return join(stone(size, seed, far).move(*move) for size, seed, move in stones)

    model = Model(f"Scenery/{name}", occlusion=0.6, ground=True, z_up=True)
    model.node("Rock", lumps(False)).from_afar(lumps(True), FAR_METRES)
    model.save()


pine("pine_tall", 11.0, 2.9, 4, 0.7, seed=1)
pine("pine_broad", 8.0, 3.1, 3, 0.68, seed=2, sides=10)
pine("pine_laden", 9.0, 2.8, 4, 0.79, seed=3, lean=0.7)
pine("pine_young", 4.2, 1.6, 3, 0.68, seed=4)
pine("pine_far", 10.0, 3.0, 3, 0.68, seed=5, sides=6)
dead_pine()
rock("rock_small", [((0.9, 0.85, 0.8), 1, (0, 0, 0))])
rock("rock_boulder", [((2.0, 2.6, 1.8), 2, (0, 0, 0)), ((0.9, 1.0, 0.9), 3, (1.8, 0, -0.8))])
rock("rock_slab", [((3.2, 1.5, 2.1), 4, (0, 0, 0))])
rock("rock_spire", [((1.7, 6.0, 1.6), 5, (0, 0, 0)), ((1.3, 3.2, 1.2), 6, (-1.5, 0, -0.5))])
