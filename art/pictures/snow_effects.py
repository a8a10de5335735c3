"""The pictures of the snow round a rider: the groove his board carves, a clump of spray, and his blob shadow."""

import numpy

from kit.drawing import save_pixels, tiling_noise
from kit.palette import rgb

LIT_SNOW, SHADED_SNOW = rgb("#F4F9FF")[:3], rgb("#A9C4EA")[:3]
GROOVE_BOTTOM = rgb("#98B6E2")[:3]  # The floor of the cut, a shade deeper than a hollow.
GROOVE_WIDTH, GROOVE_LENGTH = 64, 128
CLUMP_SIZE = 64
SHADOW_SIZE = 64
SHADOW = rgb("#2F4F96")[:3]  # A cool shade: shadows on snow are blue, never grey.


def smooth_step(low, high, values):
    share = numpy.clip((values - low) / (high - low), 0, 1)
    return share * share * (3 - 2 * share)


def save_groove():
    """Across u: a packed lip on each side, the shaded walls and the floor of the cut; along v it tiles, with grain."""
    across = numpy.abs(numpy.linspace(-1, 1, GROOVE_WIDTH))[None, :]
    grain = tiling_noise(GROOVE_LENGTH, 6, seed=7)[:, :GROOVE_WIDTH]
    floor = smooth_step(0.75, 0.2, across)  # 1 in the middle of the cut.
    lip = smooth_step(0.62, 0.8, across) * smooth_step(1.0, 0.82, across)
    colour = numpy.array(SHADED_SNOW) * (1 - floor[..., None]) + numpy.array(GROOVE_BOTTOM) * floor[..., None]
    colour = colour * (0.92 + 0.08 * grain[..., None])
    colour = colour * (1 - lip[..., None]) + numpy.array(LIT_SNOW) * lip[..., None]
    alpha = 0.8 * smooth_step(1.0, 0.8, across) * (0.9 + 0.1 * grain)
    pixels = numpy.concatenate([colour, alpha[..., None]], axis=-1)
    save_pixels("Textures/snow_groove", pixels)


def save_clump():
    """A lumpy puff of powder: soft, but with a denser heart and a ragged rim, so that it reads against lit snow."""
    axis = numpy.linspace(-1, 1, CLUMP_SIZE)
    x, y = numpy.meshgrid(axis, axis)
    lumps = tiling_noise(CLUMP_SIZE, 5, seed=3)
    distance = numpy.hypot(x, y) * (0.85 + 0.3 * lumps)
    alpha = smooth_step(1.0, 0.35, distance)
    shade = smooth_step(-0.6, 0.8, y + 0.3 * (lumps - 0.5))  # Lit on top, bluer underneath (rows run top down).
    colour = numpy.array(LIT_SNOW) * (1 - shade[..., None]) + numpy.array(SHADED_SNOW) * shade[..., None]
    save_pixels("Textures/snow_clump", numpy.concatenate([colour, alpha[..., None]], axis=-1))


def save_shadow():
    """The colour is in the picture, so that a tint of the rider's materials leaves it dark."""
    axis = numpy.linspace(-1, 1, SHADOW_SIZE)
    distance = numpy.hypot(*numpy.meshgrid(axis, axis))
    alpha = 0.65 * smooth_step(1.0, 0.2, distance)
    colour = numpy.broadcast_to(numpy.array(SHADOW), (SHADOW_SIZE, SHADOW_SIZE, 3))
    save_pixels("Textures/blob_shadow", numpy.concatenate([colour, alpha[..., None]], axis=-1))


save_groove()
save_clump()
save_shadow()
