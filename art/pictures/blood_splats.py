"""The blood that a ragdoll leaves: one atlas of stains, trail strips and a streak for the snow, and a splash for the
screen. Each stain is a heart of blobs with droplets flung round it, darker where it pools."""

import numpy

from kit.drawing import save_pixels, tiling_noise

CELL = 128
ATLAS = 4 * CELL
SCREEN = 256
FRESH = numpy.array([0.78, 0.04, 0.08])  # The red of fresh blood on snow.
DARK = numpy.array([0.42, 0.01, 0.04])  # Where it lies thick.


def smooth_step(low, high, values):
    share = numpy.clip((values - low) / (high - low), 0, 1)
    return share * share * (3 - 2 * share)


def blobs(width, height, spots, rng, grain, roughness=0.08, softness=0.12):
    """Coverage of a set of soft discs (x, y, radius in pixels), broken at the rim by grain."""
    y, x = numpy.mgrid[0:height, 0:width] + 0.5
    field = numpy.zeros((height, width))
    for cx, cy, radius in spots:
        field = numpy.maximum(field, 1 - numpy.hypot(x - cx, y - cy) / radius)
    rim = field - roughness * (grain[:height, :width] - 0.5)
    return numpy.where(field > 0, smooth_step(0.0, softness, rim), 0.0), field


def thrown(rng, middle, count, reach, radius):
    """`count` round spots thrown out in every direction from the middle, between the `reach` and of the `radius`
    ranges, in pixels."""
    spots = []
    for _ in range(count):
        angle, distance = rng.uniform(0, 2 * numpy.pi), rng.uniform(*reach)
        spots.append((middle + numpy.cos(angle) * distance, middle + numpy.sin(angle) * distance, rng.uniform(*radius)))
    return spots


def colour(cover, depth):
    thick = smooth_step(0.2, 0.7, depth)[..., None]
    rgb = FRESH * (1 - thick) + DARK * thick
    return numpy.concatenate([rgb, cover[..., None]], axis=-1)


def stain(size, rng, grain, heart, drops):
    """A round stain: a lumpy heart and droplets thrown out from it."""
    middle = size / 2
    spots = [(middle, middle, heart * size)]
    for _ in range(8):
        angle, reach = rng.uniform(0, 2 * numpy.pi), rng.uniform(0.06, 0.22) * size
        spots.append((middle + numpy.cos(angle) * reach, middle + numpy.sin(angle) * reach, heart * size * 0.75))
    for _ in range(drops):
        angle, reach = rng.uniform(0, 2 * numpy.pi), rng.uniform(0.3, 0.45) * size
        spots.append((middle + numpy.cos(angle) * reach, middle + numpy.sin(angle) * reach,
                      rng.uniform(0.015, 0.04) * size))
    cover, depth = blobs(size, size, spots, rng, grain)
    return colour(cover, depth)


def puddle(size, rng, grain):
    """The pool under a body that lies still: a wide, flat spread of lobes that fills its cell, with few drops."""
    middle = size / 2
    spots = [(middle, middle, 0.3 * size)]
    spots += thrown(rng, middle, 12, (0.14 * size, 0.3 * size), (0.1 * size, 0.16 * size))
    spots += thrown(rng, middle, 5, (0.4 * size, 0.46 * size), (0.015 * size, 0.03 * size))
    cover, depth = blobs(size, size, spots, rng, grain)
    return colour(cover, depth * 1.6)


def strip(rng, grain, phases, start, end):
    """A trail strip across u, running along v; the middle one tiles, the start is rounded, the end frays out. Its
    width swells and narrows and its line wanders, each by a whole number of waves down the cell and in the same
    `phases` for the three strips of a trail, so that they join without a step; drops flicked off to the sides break
    its edges. It fills most of its cell, so that a trail reads as a smear of the body across the snow, not a line."""
    spots = []
    for row in numpy.linspace(0, CELL, 32):
        turn = 2 * numpy.pi * row / CELL
        swell = 0.8 + 0.2 * numpy.sin(2 * turn + phases[0]) + 0.12 * numpy.sin(3 * turn + phases[1])
        width = CELL * 0.36 * swell
        if start and row < CELL * 0.35:
            width *= 0.6 + row / CELL
        if end:
            width *= max(0.05, 1 - row / CELL)
        spots.append((CELL / 2 + 6 * numpy.sin(turn + phases[2]), row, width))
    for _ in range(0 if end else 6):
        side = rng.choice([-1, 1])
        spots.append((CELL / 2 + side * rng.uniform(0.3, 0.4) * CELL, rng.uniform(0.1, 0.9) * CELL, rng.uniform(2, 5)))
    cover, depth = blobs(CELL, CELL, spots, rng, grain)
    if start:
        cover *= smooth_step(0.0, 0.2, numpy.linspace(0, 1, CELL))[:, None]
    return colour(cover, depth)


def streak(rng, grain):
    """A splash thrown along v by speed: a broad tongue that widens toward its heavy end, lumpy at the rims, with
    drops ahead of it and flung to its sides. It fills most of its cell's width, since speed stretches the cell several
    times its width, and a narrow tongue would read as a red pole lying on the snow."""
    size = 2 * CELL
    spots = []
    for row in numpy.linspace(size * 0.2, size * 0.72, 40):
        share = (row - size * 0.2) / (size * 0.52)
        spots.append((size / 2 + rng.uniform(-12, 12), row, size * (0.08 + 0.16 * share) * rng.uniform(0.85, 1.0)))
    for _ in range(16):
        spots.append((size / 2 + rng.uniform(-70, 70), rng.uniform(0.02, 0.3) * size, rng.uniform(2, 7)))
    for _ in range(12):
        side = rng.choice([-1, 1])
        spots.append((size / 2 + side * rng.uniform(0.32, 0.46) * size, rng.uniform(0.3, 0.9) * size,
                      rng.uniform(2, 6)))
    cover, depth = blobs(size, size, spots, rng, grain)
    return colour(cover, depth)


def save_atlas():
    rng = numpy.random.default_rng(11)
    grain = tiling_noise(ATLAS, 3, seed=5)
    pixels = numpy.zeros((ATLAS, ATLAS, 4))
    # Rows from the top: trail starts, middles, ends, small stains; the right half holds four large stains above a
    # streak whose splash points to the top; the large stain on the left below is the pool's.
    for column in range(2):
        x = column * CELL
        phases = rng.uniform(0, 2 * numpy.pi, 3)
        pixels[0:CELL, x:x + CELL] = strip(rng, grain, phases, True, False)
        pixels[CELL:2 * CELL, x:x + CELL] = strip(rng, grain, phases, False, False)
        pixels[2 * CELL:3 * CELL, x:x + CELL] = strip(rng, grain, phases, False, True)
        pixels[3 * CELL:4 * CELL, x:x + CELL] = stain(CELL, rng, grain, 0.14, 8)
        for row in range(2):
            y, x2 = row * CELL, 2 * CELL + column * CELL
            pixels[y:y + CELL, x2:x2 + CELL] = stain(CELL, rng, grain, 0.26, 12)
    # The pool's cell, u 0.5 to 0.75 and v 0.5 to 0.75, is a stain too.
    pixels[CELL:2 * CELL, 2 * CELL:3 * CELL] = puddle(CELL, rng, grain)
    pixels[2 * CELL:4 * CELL, 2 * CELL:4 * CELL] = streak(rng, grain)[::-1]
    save_pixels("Textures/blood_splats", pixels)


def lens_splash(size, rng, grain):
    """Blood thrown on the lens: a wet heart of uneven lobes with a hard rim, a few thick tongues flung out of it,
    drops of every size round it and a run dripping down; thinner, so lighter, toward its rim, with a glint where it
    bulges."""
    middle = size / 2
    spots = [(middle, middle, 0.13 * size)]
    spots += thrown(rng, middle, 7, (0.04 * size, 0.12 * size), (0.05 * size, 0.1 * size))
    for _ in range(5):
        angle, length = rng.uniform(0, 2 * numpy.pi), rng.uniform(0.12, 0.24) * size
        width = rng.uniform(0.025, 0.045) * size
        for share in numpy.linspace(0.3, 1.0, 16):
            spots.append((middle + numpy.cos(angle) * length * share, middle + numpy.sin(angle) * length * share,
                          width * (1.2 - 0.8 * share)))
        spots.append((middle + numpy.cos(angle) * length * 1.04, middle + numpy.sin(angle) * length * 1.04,
                      width * rng.uniform(0.6, 0.9)))
    spots += thrown(rng, middle, 14, (0.2 * size, 0.45 * size), (0.008 * size, 0.028 * size))
    x_run, length = middle + rng.uniform(-0.06, 0.06) * size, rng.uniform(0.2, 0.28) * size
    for share in numpy.linspace(0.0, 1.0, 20):
        spots.append((x_run, middle + length * share, 0.02 * size * (1.0 - 0.35 * share)))
    spots.append((x_run, middle + length + 0.01 * size, 0.026 * size))
    cover, field = blobs(size, size, spots, rng, grain, roughness=0.05, softness=0.05)
    y, x = numpy.mgrid[0:size, 0:size] + 0.5
    # Depth by how far in from the rim, not by each lobe's own middle, so the lobes run together.
    inside = smooth_step(0.0, 1.0, numpy.clip(numpy.hypot(x - middle, y - middle) / (0.22 * size), 0, 1))
    thick = (1 - inside)[..., None] * smooth_step(0.0, 0.3, field)[..., None]
    rgb = FRESH * (1 - thick) + DARK * thick
    glint = numpy.exp(-((x - middle + 0.06 * size) ** 2 + (y - middle + 0.07 * size) ** 2) / (2 * (0.025 * size) ** 2))
    rgb = rgb + (numpy.array([1.0, 0.75, 0.75]) - rgb) * (0.7 * glint)[..., None]
    alpha = cover * (0.72 + 0.23 * thick[..., 0])
    return numpy.concatenate([rgb, alpha[..., None]], axis=-1)


def save_screen_splash():
    rng = numpy.random.default_rng(23)
    grain = tiling_noise(SCREEN, 4, seed=9)
    save_pixels("Textures/screen_blood", lens_splash(SCREEN, rng, grain))


def save_drop():
    """A drop of blood flung through the air, for the bursts: a round bead with a hard rim, darker where it is
    thick and with a glint, white so that the particles' colours tint it."""
    size = 64
    y, x = numpy.mgrid[0:size, 0:size] + 0.5
    reach = numpy.hypot(x - size / 2, y - size / 2) / (size * 0.44)
    cover = smooth_step(1.0, 0.9, reach)
    shade = 1.0 - 0.35 * smooth_step(0.2, 1.0, numpy.hypot(x - size * 0.4, y - size * 0.38) / (size * 0.5))
    glint = numpy.exp(-((x - size * 0.36) ** 2 + (y - size * 0.34) ** 2) / (2 * (size * 0.07) ** 2))
    grey = numpy.clip(shade + 0.5 * glint, 0, 1)
    pixels = numpy.stack([grey, grey, grey, cover], axis=-1)
    save_pixels("Textures/blood_drop", pixels)


if __name__ == "__main__":
    save_atlas()
    save_screen_splash()
    save_drop()
