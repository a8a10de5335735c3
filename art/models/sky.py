"""The sky: a gradient, stars, clouds and three mountain ranges, all in vertex colours.

Everything is drawn flat, in degrees of bearing and elevation, and wrapped on a sphere. The sphere's radius tells the
shader which layer is in front. The rider always looks downhill, so the ranges reach far below the horizon; each melts
into the colour of the haze at its foot, and below the last lies a pale sea of cloud.

The Danger Cliffs have a sky of their own: bare rock ranges that rise out of a sea of cloud just below the horizon, so
that the ridges the rider follows stand over the clouds.
"""

import math
import random
from dataclasses import dataclass

from kit.mesh import Face
from kit.modelling import *

DOME_RADIUS, STAR_RADIUS, CLOUD_RADIUS = 100, 93, 79
NEIGHBOUR_STEP = 7  # Every other peak of a range stands this much nearer.
GRADIENT = [(-1, HORIZON), (3, rgb("#C2E2FE")), (8, rgb("#8FC4F8")), (15, rgb("#58A0EE")), (28, SKY), (55, SKY),
            (90, darker(SKY, 0.15))]
DOME_SIDES = 20
STAR_COUNT = 150
CLOUD_COUNT = 11
HIGH_CLOUD_COUNT = 12  # Drifting high overhead, for the views that look up: the opening film's fall from the sky.
CLOUD_SHADE = rgb("#CFE4FB")
CLOUD_SEA = [(30, -21, 26, 4.2), (23, -28, 20, 5.5), (16, -38, 16, 7.5)]  # Radius, floor, billows, their height.
ROUND_ARC = (0, 25, 52, 78, 102, 128, 155, 180)  # Degrees round a billow's outline.
CHUNKY_ARC = (0, 36, 72, 108, 144, 180)


@dataclass(frozen=True)
class Range:
    radius: float
    peaks: int
    foot: float  # Degrees of elevation.
    heights: tuple  # The least and the most degrees above the foot.
    snow: tuple  # Lit and shaded, like the next.
    rock: tuple
    cap: float = 1.0  # The share of the usual snow cap that the peaks wear.

    def up(self, share):
        """A height on a mountain, as a share of it, with the snow line raised for a smaller cap."""
        return 1 - (1 - share) * self.cap


RANGES = [
    Range(72, 18, -4, (8, 14), (rgb("#F3F9FF"), rgb("#BFD8F7")), (rgb("#B4D1F4"), rgb("#9ABCEC"))),
    Range(58, 20, -11, (8.5, 14.5), (rgb("#FBFDFF"), rgb("#B3CDF2")), (rgb("#98B9E8"), rgb("#769BD8"))),
    Range(44, 22, -19, (7.5, 12.5), (WHITE, SNOW_SHADE), (rgb("#7FA6DA"), rgb("#5882C4"))),
]

# Taller, barer peaks with their feet in the cloud, whose billows rise over the horizon, so that the snow the rider
# rides ends against cloud.
CLIFF_RANGES = [
    Range(72, 16, -2, (10, 17), (rgb("#EEF5FF"), rgb("#B9CFF0")), (rgb("#A3B1D6"), rgb("#8A98C2")), cap=0.55),
    Range(58, 18, -6, (11, 18), (rgb("#F6FAFF"), rgb("#AFC4EA")), (rgb("#8290BA"), rgb("#6B78A4")), cap=0.5),
    Range(44, 20, -10, (10, 16), (WHITE, SNOW_SHADE), (rgb("#6D789E"), ROCK), cap=0.45),
]
CLIFF_CLOUD_SEA = [(30, -3, 32, 6), (23, -6.5, 27, 7.5), (16, -12, 22, 10)]
# Further down, nearer banks fill the view over the ridge's brinks and straight down a fall: the cloud lies far below
# the ridge, so it shows without parallax, as the sky does. Each bank's billows reach over the foot of the one behind.
CLIFF_CLOUD_DEEP = [(13, -20, 24, 12), (10, -30, 20, 15), (7, -44, 14, 18), (4, -62, 10, 22)]
CLIFF_CLOUD_FOOT = mix(HORIZON, SNOW_SHADE, 0.45)  # Seen from above, each billow stands out of the shade of the next.

dice = random.Random(7)


def on_sphere(radius, bearing, elevation):
    bearing, elevation = math.radians(bearing), math.radians(elevation)
    level = math.cos(elevation)
    return (radius * level * math.sin(bearing), radius * math.sin(elevation), radius * level * math.cos(bearing))


def patch(radius, *corners):
    """A fan of triangles through corners of (bearing, elevation, colour)."""
    points = [on_sphere(radius, bearing, elevation) for bearing, elevation, _ in corners]
    fan = [(0, index, index + 1) for index in range(1, len(corners) - 1)]
    return Mesh(points, [Face(triangle, tuple(corners[index][2] for index in triangle)) for triangle in fan])


def dome_colour(elevation):
    for (low, below), (high, above) in zip(GRADIENT, GRADIENT[1:]):
        if elevation <= high:
            return mix(below, above, (elevation - low) / (high - low))
    return GRADIENT[-1][1]


def gradient():
    step = 360 / DOME_SIDES
    return join(patch(DOME_RADIUS, (side * step, low, below), (side * step, high, above),
                      ((side + 1) * step, high, above), ((side + 1) * step, low, below))
                for (low, below), (high, above) in zip(GRADIENT, GRADIENT[1:]) for side in range(DOME_SIDES))


def night_star():
    """In the colour of the sky behind it, so that it shows only when the shader lights it."""
    bearing, elevation, size = dice.uniform(0, 360), 5 + 35 * dice.random() ** 1.6, dice.uniform(0.08, 0.17)
    colour = faded(dome_colour(elevation), dice.uniform(0, 0.5))
    return patch(STAR_RADIUS, (bearing - size, elevation - size, colour), (bearing, elevation + size, colour),
                 (bearing + size, elevation - size, colour))


def cloud(bearing, floor, width, stretch=1.0):
    """A row of round puffs on a level base; `stretch` widens it in bearing alone, as the degrees of bearing close up
    toward the top of the dome."""
    def corner(x, y):
        return bearing + x * width * stretch, floor + y * width, mix(CLOUD_SHADE, WHITE, y * 7)

    puffs = [(-0.36, 0.1), (-0.18, dice.uniform(0.14, 0.19)), (0.05, dice.uniform(0.19, 0.24)), (0.29, 0.13)]
    flip = dice.choice((-1, 1))
    arc = [math.radians(angle) for angle in range(0, 181, 30)]
    return join(patch(CLOUD_RADIUS, *(corner(flip * x + size * math.cos(angle), 0.85 * size * math.sin(angle))
                                      for angle in arc))
                for x, size in puffs)


def billow(radius, bearing, floor, width, height, foot=HORIZON, arc=ROUND_ARC):
    def corner(angle):
        rise = math.sin(math.radians(angle))
        return bearing + width * math.cos(math.radians(angle)), floor + height * rise, mix(foot, WHITE, rise * 0.85)

    return patch(radius, (bearing, floor, foot), *map(corner, arc))


def cloud_bank(radius, floor, count, height, arc=ROUND_ARC):
    spacing = 360 / count
    return join(billow(radius - NEIGHBOUR_STEP / 2 * (index % 2), (index + dice.uniform(-0.15, 0.15)) * spacing, floor,
                       spacing * dice.uniform(0.6, 0.72), height * dice.uniform(0.65, 1.1), arc=arc)
                for index in range(count))


def deep_bank(radius, floor, count, height):
    """A bank far below the horizon. Toward the nadir the degrees of bearing close up, so the deeper banks have fewer
    and wider billows to keep them round; their lowest rise still covers the foot of the bank behind."""
    spacing = 360 / count
    return join(billow(radius, (index + dice.uniform(-0.12, 0.12)) * spacing, floor, spacing * 0.68,
                       height * dice.uniform(0.85, 1.1), CLIFF_CLOUD_FOOT, CHUNKY_ARC) for index in range(count))


def flank(layer, radius, spine, side, reach):
    """One side of a mountain, from the crooked ridge that runs down from its peak: snow above and rock below."""
    shaded = side > 0
    snow, rock = layer.snow[shaded], layer.rock[shaded]
    peak, upper, snowline, foot = spine
    height = peak[1] - layer.foot

    def place(out, up):
        return peak[0] + side * reach * out, layer.foot + height * layer.up(up)

    shoulder = place(dice.uniform(0.14, 0.22), dice.uniform(0.76, 0.84))
    edge = place(dice.uniform(0.34, 0.42), dice.uniform(0.56, 0.64))
    notch = place(dice.uniform(0.21, 0.25), dice.uniform(0.62, 0.68))
    tongue = place(dice.uniform(0.16, 0.2), dice.uniform(0.44, 0.52))
    cleft = (snowline[0] + tongue[0]) / 2, layer.foot + height * layer.up(dice.uniform(0.6, 0.66))

    def rocky(point):
        return (*point, mix(HORIZON, rock, (point[1] - layer.foot) / (0.68 * height)))

    cap = patch(radius, *((*point, snow) for point in (upper, peak, shoulder, notch, tongue, cleft, snowline)))
    cap += patch(radius, *((*point, snow) for point in (shoulder, edge, notch)))
    under_tongue, far_foot = (tongue[0], layer.foot), place(1, 0)
    body = patch(radius, *map(rocky, (under_tongue, foot, snowline, cleft, tongue)))
    body += patch(radius, *map(rocky, (tongue, notch, edge, far_foot, under_tongue)))
    return cap + body


def mountain(layer, index):
    spacing = 360 / layer.peaks
    bearing = (index + dice.uniform(-0.22, 0.22)) * spacing + layer.radius
    height = dice.uniform(*layer.heights)
    radius = layer.radius - NEIGHBOUR_STEP * (index % 2)
    spine = [(bearing + height * dice.uniform(*drift), layer.foot + height * (layer.up(up) if up else 0))
             for drift, up in (((0, 0), 1), ((-0.07, -0.02), 0.78), ((0.0, 0.06), 0.54), ((-0.05, 0.05), 0))]
    return join(flank(layer, radius, spine, side, spacing * dice.uniform(0.85, 1.0)) for side in (-1, 1))


def high_cloud(index):
    floor = dice.uniform(22, 50)
    return cloud((index + dice.uniform(-0.3, 0.3)) * 360 / HIGH_CLOUD_COUNT, floor, dice.uniform(13, 20),
                 1 / math.cos(math.radians(floor + 4)))


def sky(path, ranges, sea, deep=(), high_cloud_count=HIGH_CLOUD_COUNT, arc=ROUND_ARC):
    """The whole sky. The file lists triangles last to first, so the nearest are drawn first and hide the rest before
    it is shaded."""
    clouds = join(cloud((index + dice.uniform(-0.25, 0.25)) * 360 / CLOUD_COUNT, dice.uniform(5, 15),
                        dice.uniform(9, 16)) for index in range(CLOUD_COUNT))
    peaks = join(mountain(layer, index) for layer in ranges for index in range(layer.peaks))
    cloud_sea = join(cloud_bank(*bank, arc=arc) for bank in sea)
    high_clouds = [high_cloud(index) for index in range(high_cloud_count)]
    cloud_deep = [deep_bank(*bank) for bank in deep]
    model = Model(path, material="Sky", occlusion=0)
    model.node("Sky", join([gradient(), *(night_star() for _ in range(STAR_COUNT)), *high_clouds, clouds, peaks,
                            cloud_sea, *cloud_deep]))
    model.save()


sky("Sky/mountains", RANGES, CLOUD_SEA)
# A ride along the ridges looks down rather than up: the cliffs' sky spends the high clouds' triangles on the cloud
# below, whose billows are chunkier, to stay within the triangles of the sky that it replaced.
sky("Sky/cliffs", CLIFF_RANGES, CLIFF_CLOUD_SEA, CLIFF_CLOUD_DEEP, high_cloud_count=0, arc=CHUNKY_ARC)
