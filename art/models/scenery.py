"""Pines and rocks. They are stored with their tops toward +z, as everything scattered over the track is."""

import math
import random

from kit.modelling import *

NEEDLE_TIP = rgb("#2F8F6F")
ROOTED = -0.6  # Trunks and rocks go on below the origin, so that they never float on a slope.


def bough_tier(radius, base, height, sides, snow_cover, dice):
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
    underside = Mesh.of(hem, [range(sides - 1, -1, -1)], darker(PINE, 0.3))
    boughs = loft([hem, snow_line], PINE, caps=False).paint(needles)
    return underside + boughs + loft([snow_line, tip], SNOW, caps=False)


def pine(name, height, radius, tiers, snow_cover, seed, sides=8, lean=0.0):
    dice = random.Random(seed)
    clearance = height * 0.15
    step = (height - clearance) / (tiers + 0.7)
    tree = lathe([(radius * 0.17, ROOTED), (radius * 0.11, clearance + step * 0.5)], WOOD, 5, caps=False)
    for tier in range(tiers):
        width = radius * (1 - 0.72 * tier / tiers)
        tree += bough_tier(width, clearance + tier * step, step * 1.7, sides, snow_cover, dice)
    model = Model(f"Scenery/{name}", occlusion=0.55, z_up=True)
    model.node("Pine", tree.warp(lambda point: point + Vector((lean * max(point.y / height, 0) ** 2, 0, 0))))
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


def stone(size, seed):
    """A chiselled lump: broad foot, shoulders, and a tilted top for the snow to lie on."""
    dice = random.Random(seed)
    points = []
    for count, spread, level in ((6, 0.95, ROOTED / size[1] / 2), (6, 1.0, 0.38), (5, 0.74, 0.8), (3, 0.36, 1.0)):
        start = dice.uniform(0, math.tau)
        for index in range(count):
            angle = start + math.tau * (index + dice.uniform(-0.2, 0.2)) / count
            out = spread * dice.uniform(0.88, 1.08)
            points.append((out * math.sin(angle), level + dice.uniform(-0.05, 0.05), out * math.cos(angle)))
    lump = hull(points, ROCK).gradient(ROCK, lighter(ROCK, 0.3)).snowy(48)
    return lump.without(lambda centre, normal: normal.y < -0.9).scale(size)


def rock(name, mesh):
    model = Model(f"Scenery/{name}", occlusion=0.6, ground=True, z_up=True)
    model.node("Rock", mesh)
    model.save()


pine("pine_tall", 11.0, 2.9, 4, 0.7, seed=1)
pine("pine_broad", 8.0, 3.1, 3, 0.68, seed=2, sides=10)
pine("pine_laden", 9.0, 2.8, 4, 0.79, seed=3, lean=0.7)
pine("pine_young", 4.2, 1.6, 3, 0.68, seed=4)
pine("pine_far", 10.0, 3.0, 3, 0.68, seed=5, sides=6)
dead_pine()
rock("rock_small", stone((0.9, 0.85, 0.8), 1))
rock("rock_boulder", stone((2.0, 2.6, 1.8), 2) + stone((0.9, 1.0, 0.9), 3).move(1.8, 0, -0.8))
rock("rock_slab", stone((3.2, 1.5, 2.1), 4))
rock("rock_spire", stone((1.7, 6.0, 1.6), 5) + stone((1.3, 3.2, 1.2), 6).move(-1.5, 0, -0.5))
