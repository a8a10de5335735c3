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


THIN = numpy.array([0.88, 0.16, 0.18])  # Blood smeared thin over snow, which shows through it.
TRAIL_PERIOD = 1.0  # Every wave along a trail strip repeats once a cell, so that the middle strip tiles.


def around(values, middle, reach):
    """A soft bump of height 1 at `middle`, `reach` wide, measured round the cell's period."""
    offset = (values - middle + 0.5 * TRAIL_PERIOD) % TRAIL_PERIOD - 0.5 * TRAIL_PERIOD
    return numpy.exp(-(offset / reach) ** 2)


def streaks(across, along, seed):
    """A cell of values from 0 to 1 that tiles, with blotches `across` pixels wide and `along` pixels long: drawn out
    along v, as blood is when a body drags it."""
    white = numpy.random.default_rng(seed).standard_normal((CELL, CELL))
    frequencies = numpy.fft.fftfreq(CELL)
    falloff = numpy.exp(-(frequencies[:, None] * 2 * along) ** 2 - (frequencies[None, :] * 2 * across) ** 2)
    values = numpy.fft.ifft2(numpy.fft.fft2(white) * falloff).real
    return (values - values.min()) / (values.max() - values.min())


def strip(grain, drags, blotches, gaps, phases, kind):
    """A trail strip across u, running along v (v grows toward the body, at the top of the cell): a smear narrower
    than the body, drawn out into drag lines and rivulets with snow between them, paling once a cell, and thin broken
    lines scraped beside it. Every wave and every noise (`drags`, `blotches`, `gaps`, all tiling at one cell) repeats
    once a cell in the same `phases` for the three strips, so the middle one tiles and they join without a step. The
    start is a heavy, rounded splash where the body struck; the end tapers and fades out under the body. Thin blood
    is lighter and lets the snow through, so the smear reads as lying on the snow and not as a bar standing on it."""
    rows, columns = numpy.mgrid[0:CELL, 0:CELL] + 0.5
    u, v = columns / CELL, 1 - rows / CELL
    turn = 2 * numpy.pi * v
    centre = 0.5 + 0.015 * numpy.sin(turn + phases[0])
    half = 0.25 + 0.015 * numpy.sin(turn + phases[1]) + 0.008 * numpy.sin(2 * turn + phases[2])
    thinning = around(v, phases[3] / (2 * numpy.pi), 0.12)
    weight = 1 - 0.3 * thinning
    reach = numpy.ones_like(v)
    if kind == "start":
        impact = numpy.exp(-((v - 0.26) / 0.26) ** 2)
        rounding = numpy.sqrt(numpy.clip(1 - ((0.22 - numpy.minimum(v, 0.22)) / 0.22) ** 2, 0, 1))
        half *= (1 + 0.5 * impact) * rounding
        weight *= 1 + 0.45 * impact
        reach *= smooth_step(0.45, 0.8, v)
    elif kind == "end":
        fading = 1 - smooth_step(0.0, 1.0, v)
        half *= 0.25 + 0.75 * fading
        weight *= fading ** 1.3
        reach *= 1 - smooth_step(0.1, 0.5, v)
    rim = grain - 0.5
    smear = smooth_step(0.0, 0.35, 1 - numpy.abs(u - centre) / half - 0.3 * rim)
    lines = smooth_step(0.3, 0.8, drags)
    patches = smooth_step(0.15, 0.55, blotches)
    breaks = smooth_step(0.3, 0.5, gaps)
    alpha = smear * breaks * (0.18 + (0.32 + 0.3 * lines) * patches + 0.06 * smear)
    for side, shift in ((-1, 0.0), (1, 0.5)):
        offset = centre + side * (half + 0.05 + 0.01 * numpy.sin(turn + phases[9] + shift * numpy.pi))
        line = smooth_step(0.0, 0.5, 1 - numpy.abs(u - offset) / 0.02 - 0.4 * rim)
        scraped = (around(v, phases[4] / (2 * numpy.pi) + shift, 0.2) +
                   around(v, phases[5] / (2 * numpy.pi) + shift, 0.14))
        alpha = numpy.maximum(alpha, 0.3 * line * numpy.clip(scraped, 0, 1) * reach)
    if kind == "start":
        drops = [(CELL * (0.5 + side * out), CELL * (1 - height), radius)
                 for side, out, height, radius in ((-1, 0.3, 0.2, 3.5), (1, 0.34, 0.35, 2.5), (1, 0.27, 0.12, 3.0),
                                                   (-1, 0.38, 0.42, 2.0))]
        drop_cover, _ = blobs(CELL, CELL, drops, None, grain)
        alpha = numpy.maximum(alpha, 0.5 * drop_cover)
    alpha = numpy.clip(alpha * weight, 0, 0.75)
    thick = smooth_step(0.1, 0.45, alpha)[..., None]
    heavy = smooth_step(0.55, 0.75, alpha)[..., None]
    rgb = THIN * (1 - thick) + FRESH * thick
    rgb = rgb * (1 - heavy) + DARK * heavy
    return numpy.concatenate([rgb, alpha[..., None]], axis=-1)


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
    # The trail strips take noise that tiles at one cell, so that a middle strip's repeats show no seam.
    trail_grain = tiling_noise(CELL, 2, seed=7)
    trail_rng = numpy.random.default_rng(17)
    for column in range(2):
        x = column * CELL
        phases = trail_rng.uniform(0, 2 * numpy.pi, 10)
        drags, blotches = streaks(1.5, 24, seed=8 + column), streaks(6, 20, seed=10 + column)
        gaps = streaks(7, 28, seed=12 + column)
        for row, kind in enumerate(("start", "middle", "end")):
            pixels[row * CELL:(row + 1) * CELL, x:x + CELL] = strip(trail_grain, drags, blotches, gaps, phases, kind)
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
