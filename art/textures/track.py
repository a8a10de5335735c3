"""The track's atlas: floor snow, cliff rock, cave ice and hill snow, each in the rectangle that the track's material
names. The track mirrors each rectangle along its length, so only the width has to tile with its neighbours.

The vertex colours and the snow shader add the light, the drifts and the sparkle; this adds what lies in the snow
itself: the blue of its hollows, the grooves of boards that came this way, and the grain of rock and ice.
"""

import numpy

from kit.drawing import save_pixels, tiling_noise
from kit.palette import ICE, NAVY, ROCK, SNOW, SNOW_SHADE, WHITE, mix

SIZE = 1024
FLOOR = (0, 32, 512, 64)  # x, y from the top, width, height.
CAVE = (0, 160, 512, 64)
WALL = (0, 257, 254, 256)
HILL = (257, 273, 254, 94)


def colour(value):
    return numpy.array(value[:3])


def blend(base, top, amount):
    return base * (1 - amount[..., None]) + colour(top) * amount[..., None]


def area(pixels, rect):
    x, y, width, height = rect
    return pixels[y:y + height, x:x + width]


def grid(rect):
    """Across from 0 to 1, and along from 0 to 1."""
    _, _, width, height = rect
    across, along = numpy.meshgrid(numpy.linspace(0, 1, width), numpy.linspace(0, 1, height))
    return across, along


def snow(rect, seed, hollows):
    """Snow with soft blue hollows."""
    _, _, width, height = rect
    blotches = tiling_noise(SIZE // 2, 40, seed)[:height, :width]
    grain = tiling_noise(SIZE // 2, 3, seed + 1)[:height, :width]
    shade = numpy.clip((blotches - 0.45) * 2.2, 0, 1) * hollows + (grain - 0.5) * 0.08
    return blend(numpy.broadcast_to(colour(SNOW), (height, width, 3)).copy(), SNOW_SHADE, numpy.clip(shade, 0, 1))


def grooves(pixels, rect, lines, seed):
    """Pairs of board grooves that wander along the rectangle. Some run the whole pass, so that the mirrored passes
    meet; the others fade in and out, so that the track does not look ruled."""
    across, along = grid(rect)
    rng = numpy.random.default_rng(seed)
    _, _, width, _ = rect
    for line in range(lines):
        centre = rng.uniform(0.3, 0.7)
        sway = rng.uniform(0.015, 0.06) * rng.choice((-1, 1))
        path = centre + sway * numpy.sin(along * numpy.pi * rng.choice((1, 2)))
        gap = rng.uniform(6, 9) / width
        strength = rng.uniform(0.3, 0.55)
        if line >= 2:
            start = rng.uniform(0.0, 0.5)
            end = start + rng.uniform(0.3, 0.5)
            strength = strength * numpy.clip(numpy.minimum(along - start, end - along) * 8, 0, 1)
        for edge in (-gap, gap):
            distance = numpy.abs(across - path - edge) * width
            depth = numpy.clip(2.6 - distance, 0, 1) * strength
            pixels[:] = blend(pixels, mix(SNOW_SHADE, NAVY, 0.1), depth)
            lip = numpy.clip(1.2 - numpy.abs(distance - 3.4), 0, 1) * 0.6 * (strength / 0.55)
            pixels[:] = blend(pixels, WHITE, lip)


def floor(pixels):
    rect = FLOOR
    across, _ = grid(rect)
    pixels[:] = snow(rect, 3, 0.7)
    # The banks of the trough lie in the shade of its rim.
    banks = numpy.clip(1.0 - numpy.minimum(across, 1 - across) / 0.25, 0, 1) ** 2 * 0.3
    pixels[:] = blend(pixels, SNOW_SHADE, banks)
    grooves(pixels, rect, 6, 11)


def hill(pixels):
    rect = HILL
    across, _ = grid(rect)
    pixels[:] = snow(rect, 5, 0.8)
    # Wind ripples run up the hill; a rider never comes near them.
    ripples = (numpy.sin(across * 60 + numpy.sin(across * 7) * 2) * 0.5 + 0.5) ** 6 * 0.25
    pixels[:] = blend(pixels, SNOW_SHADE, ripples)


def facets(rect, count, seed, squash):
    """Cells about a scatter of points, as of rock or ice split into faces: each pixel's cell, a shade for each cell,
    and how near the pixel lies to a seam. `squash` shortens the cells along the track, where the rectangle is
    stretched the most. Distances wrap across and along, so that the rectangle tiles and mirrors cleanly."""
    _, _, width, height = rect
    rng = numpy.random.default_rng(seed)
    seeds = numpy.stack([rng.uniform(0, width, count), rng.uniform(0, height, count)], axis=1)
    ys, xs = numpy.mgrid[0:height, 0:width]
    dx = numpy.abs(xs[..., None] - seeds[:, 0])
    dx = numpy.minimum(dx, width - dx)
    dy = numpy.abs(ys[..., None] - seeds[:, 1])
    distance = numpy.sqrt(dx ** 2 + (dy * squash) ** 2)
    order = numpy.sort(distance, axis=2)
    nearest = numpy.argmin(distance, axis=2)
    seam = numpy.clip(1.0 - (order[..., 1] - order[..., 0]) / 4.0, 0, 1) ** 2
    return nearest, rng.uniform(0, 1, count), seam


def wall(pixels):
    """Faces of rock under a drifted lip of snow, with snow caught on the flatter faces."""
    rect = WALL
    _, _, width, height = rect
    across, down = grid(rect)
    nearest, shades, seam = facets(rect, 90, 7, 1.0)
    shade = shades[nearest]
    rock = blend(numpy.broadcast_to(colour(mix(ROCK, NAVY, 0.25)), (height, width, 3)).copy(), mix(ROCK, WHITE, 0.25),
                 shade)
    rock = blend(rock, mix(ROCK, NAVY, 0.55), seam * 0.8)
    lip = 0.07 + 0.03 * numpy.sin(across * numpy.pi * 6)
    cover = numpy.clip((lip - down) * 80, 0, 1)
    ledges = (shade > 0.82) * numpy.clip(1 - down * 1.2, 0, 1) * 0.85
    pixels[:] = blend(rock, SNOW, numpy.maximum(cover, ledges * (1 - seam)))


def cave(pixels):
    """Ice in facets: dark teal cells with bright seams, and here and there a crystal that glows."""
    rect = CAVE
    nearest, shades, seam = facets(rect, 110, 12, 1.4)
    shade = shades[nearest]
    glowing = shade > 0.9
    _, _, width, height = rect
    ice = blend(numpy.broadcast_to(colour(mix(ICE, NAVY, 0.62)), (height, width, 3)).copy(), mix(ICE, NAVY, 0.3),
                shade * 0.8)
    ice = blend(ice, mix(ICE, WHITE, 0.45), glowing * 1.0)
    pixels[:] = blend(ice, mix(ICE, WHITE, 0.3), seam * 0.7)


def main():
    pixels = numpy.broadcast_to(colour(SNOW), (SIZE, SIZE, 3)).copy()
    for paint, rect in ((floor, FLOOR), (hill, HILL), (wall, WALL), (cave, CAVE)):
        paint(area(pixels, rect))
    alpha = numpy.ones((SIZE, SIZE, 1))
    save_pixels("Textures/Track/atlas", numpy.concatenate([pixels, alpha], axis=2))


main()
