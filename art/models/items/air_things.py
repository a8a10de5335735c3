"""What floats in the air for a flying rider: two spawners that burst into a trail of pickups, the five foods that pay
points, and a can of vehicle fuel. Each is about a metre across and spins."""

import math

from kit.modelling import *

LEAF = mix(PINE, GREEN, 0.5)


def bubble_spawner(name, core, tint):
    """A gimbal of three gold rings round a big copy of what it lays, on a glowing halo: it reads as a box of many."""
    halo = sheet(oval(0.95, 0.95, corners=16), mix(tint, WHITE, 0.6)).move(z=0.35).two_sided()
    ring = torus(0.8, 0.05, GOLD, sides=10, section=3)
    cage = ring + ring.turn(x=90) + ring.turn(z=90)
    spark = Mesh()
    for index in range(6):
        angle = math.tau * index / 6
        spark += box(0.12, WHITE).turn(z=45).move(x=0.95 * math.sin(angle), y=0.95 * math.cos(angle))
    model = Model(f"Pickups/{name}", material="Shiny", occlusion=0)
    model.node("Spawner", cage + spark + core.scale(1.5))
    model.node("Halo", halo, material="Glow", alone=True)
    model.save()


def skully_core():
    """A small gold skull, the coin of the game."""
    skull = ball(0.32, GOLD, sides=10, bands=6).scale(1.0, 0.95, 0.9).move(y=0.06)
    jaw = box((0.34, 0.16, 0.26), GOLD, bevel=0.04).move(y=-0.2, z=-0.04)
    eyes = ball(0.08, NAVY, sides=6, bands=3).move(x=-0.11, y=0.08, z=-0.26)
    eyes += ball(0.08, NAVY, sides=6, bands=3).move(x=0.11, y=0.08, z=-0.26)
    return skull + jaw + eyes


def strawberry():
    berry = ball(0.38, RED, sides=10, bands=6).scale(1.0, 1.2, 1.0).warp(
        lambda p: (p[0] * (0.7 + 0.3 * (p[1] + 0.46) / 0.92), p[1], p[2] * (0.7 + 0.3 * (p[1] + 0.46) / 0.92)))
    seeds = Mesh()
    for index in range(14):
        angle = math.tau * index / 7 + (0.4 if index >= 7 else 0.0)
        y = -0.1 if index < 7 else 0.15
        radius = 0.3 if index < 7 else 0.34
        seeds += ball(0.035, GOLD, sides=4, bands=2).move(x=radius * math.sin(angle), y=y, z=radius * math.cos(angle))
    leaves = Mesh()
    for index in range(5):
        leaves += box((0.1, 0.04, 0.3), LEAF).move(z=0.15).turn(y=72 * index).move(y=0.45)
    stalk = cylinder(0.04, 0.16, LEAF, sides=4).move(y=0.45)
    return berry + seeds + leaves + stalk


def banana():
    path = [(-0.45, 0.25, 0), (-0.2, -0.05, 0), (0.2, -0.05, 0), (0.45, 0.25, 0)]
    body = tube(path, [0.08, 0.17, 0.17, 0.08], GOLD, sides=6)
    tips = (cylinder(0.05, 0.12, WOOD, sides=4).turn(z=40).move(x=-0.5, y=0.26) +
            ball(0.05, darker(WOOD), sides=4, bands=2).move(x=0.5, y=0.3))
    return body + tips


def pineapple():
    fruit = ball(0.34, mix(GOLD, WOOD, 0.3), sides=8, bands=5).scale(1.0, 1.35, 1.0).move(y=-0.1)
    scales = Mesh()
    for row in range(4):
        for index in range(8):
            angle = math.tau * (index + 0.5 * (row % 2)) / 8
            y = -0.42 + row * 0.2
            radius = 0.34 * math.sqrt(max(0.05, 1 - ((y + 0.1) / 0.46) ** 2))
            scales += ball(0.05, darker(GOLD, 0.3), sides=4, bands=2).move(
                x=(radius + 0.02) * math.sin(angle), y=y, z=(radius + 0.02) * math.cos(angle))
    crown = Mesh()
    for index in range(6):
        crown += cone(0.09, 0.4, LEAF, sides=4).turn(x=25).turn(y=60 * index).move(y=0.33)
    return fruit + scales + crown


def cake():
    base = cylinder(0.42, 0.3, PALE_WOOD, sides=12).move(y=-0.3)
    cream = cylinder(0.44, 0.1, WHITE, sides=12).move(y=-0.02)
    drips = Mesh()
    for index in range(8):
        angle = math.tau * index / 8
        drips += box((0.1, 0.16, 0.04), WHITE).move(x=0.43 * math.sin(angle), y=-0.06, z=0.43 * math.cos(angle)).turn(
            y=math.degrees(angle))
    cherry = ball(0.1, RED, sides=8, bands=4).move(y=0.18)
    candle = cylinder(0.03, 0.22, PINK, sides=4).move(x=0.18, y=0.08) + ball(0.04, GOLD, sides=4, bands=2).move(
        x=0.18, y=0.34)
    return base + cream + drips + cherry + candle


def chicken():
    meat = ball(0.33, mix(WOOD, ORANGE, 0.45), sides=10, bands=6).scale(1.0, 0.85, 1.25).turn(x=-30).move(y=0.05)
    bone = tube([(0, -0.1, 0.3), (0, -0.3, 0.55)], 0.06, BONE, sides=5)
    knob = ball(0.09, BONE, sides=6, bands=3).move(x=-0.06, y=-0.33, z=0.6) + ball(0.09, BONE, sides=6, bands=3).move(
        x=0.06, y=-0.33, z=0.6)
    shine = ball(0.06, lighter(ORANGE, 0.5), sides=4, bands=2).move(x=0.15, y=0.25, z=-0.1)
    return meat + bone + knob + shine


def food_core():
    """A little pile of food for the points spawner."""
    return strawberry().scale(0.55).move(x=-0.2, y=-0.1) + banana().scale(0.6).move(x=0.15, y=0.2)


def fuel():
    """A red can of fuel with a black spout and a gold drop on its sides."""
    can = box((0.7, 0.85, 0.35), RED, bevel=0.06)
    handle = torus(0.14, 0.04, NAVY, sides=8).turn(x=90).move(x=-0.12, y=0.47)
    spout = cylinder(0.07, 0.22, NAVY, sides=6).turn(z=-30).move(x=0.22, y=0.4)
    drop = (ball(0.13, GOLD, sides=6, bands=3).move(y=-0.05) + cone(0.11, 0.18, GOLD, sides=6).move(y=0.0))
    model = Model("Pickups/fuel", material="Shiny", occlusion=0)
    model.node("Fuel", can + handle + spout + drop.move(z=-0.19) + drop.move(z=0.19))
    model.save()


for name, shape in (("strawberry", strawberry), ("banana", banana), ("pineapple", pineapple), ("cake", cake),
                    ("chicken", chicken)):
    model = Model(f"Pickups/{name}", material="Shiny", occlusion=0)
    model.node("Food", shape())
    model.save()

bubble_spawner("skullyspawner", skully_core(), GOLD)
bubble_spawner("pointsspawner", food_core(), PINK)
fuel()
