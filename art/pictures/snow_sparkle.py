"""A glint of sun on the snow: one row of frames in which a four-pointed star opens from a speck to its full flash.
A sprite plays them forth and back, so that the glint swells and fades again."""

import numpy

from kit.drawing import save_pixels
from kit.palette import rgb

CELL = 64
FRAMES = 4
SIZES = (0.2, 0.45, 0.75, 1.0)  # Of the full flash, frame by frame.
GLINT = rgb("#F4F9FF")[:3]  # Lit snow, at its brightest.
HALO = rgb("#2E7BE0")[:3]  # The sky's blue round the flash, so that it reads on the whitest snow.


def ray(across, along, width, length):
    """A thin ray along one axis, tapering from the centre to its tip."""
    return numpy.clip(1 - numpy.abs(across) / width, 0, 1) * numpy.clip(1 - numpy.abs(along) / length, 0, 1)


def star(size):
    """Coverage and colour of one frame's glint, `size` from 0 to 1."""
    axis = numpy.linspace(-1, 1, CELL)
    x, y = numpy.meshgrid(axis, axis)
    radius = numpy.hypot(x, y)
    reach = 0.92 * size
    # Four rays along the axes and four shorter ones on the diagonals.
    width = 0.07 * size + 0.01
    cross = numpy.maximum(ray(y, x, width, reach), ray(x, y, width, reach))
    u, v = (x + y) / numpy.sqrt(2), (x - y) / numpy.sqrt(2)
    thin = 0.05 * size + 0.01
    diagonal = numpy.maximum(ray(v, u, thin, 0.5 * reach), ray(u, v, thin, 0.5 * reach))
    core = numpy.clip(1 - radius / (0.22 * size + 0.04), 0, 1) ** 1.5
    halo = 0.5 * numpy.clip(1 - radius / (0.4 * size + 0.06), 0, 1) ** 1.5
    bright = numpy.clip(numpy.maximum(numpy.maximum(cross, 0.8 * diagonal), core), 0, 1)
    # A fringe of blue round the white, which the white of the snow cannot swallow.
    fringe = numpy.clip(2.2 * bright, 0, 1)
    bright = bright ** 2
    alpha = numpy.clip(fringe + halo, 0, 1)
    share = numpy.where(alpha > 0, bright / numpy.maximum(alpha, 1e-6), 1)[..., None]
    colour = share * numpy.array(GLINT) + (1 - share) * numpy.array(HALO)
    return numpy.concatenate([colour, alpha[..., None]], axis=-1)


def save_sparkle():
    frames = [star(size) for size in SIZES]
    save_pixels("Textures/snow_sparkle", numpy.concatenate(frames, axis=1))


save_sparkle()
