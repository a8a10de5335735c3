"""The two pictures that the world's finer surface shading reads.

daylight: the shading model as a table. Across, the sun's share of a vertex's light, 0 to 1, as the shader works it
out from the normal; down, how squarely the surface faces the eye, from square on at the top to edge-on at the bottom.
Each channel holds how far that colour has gone from the sky's cool light to the sun's: blue comes up first and red
last, so that half shade on white is blue, never grey; and a surface seen edge-on catches a little more of the sun,
which lifts the rims of drifts and the crowns of trees against what lies behind them.

crust: wind-packed snow in ripples and pocks, tiling. Red and green hold the slope of its little bumps along u and
along v, 0.5 for level; blue holds a slow weathering of light and dark that breaks up repeated scenery.
"""

import numpy

from kit.drawing import save_pixels, tiling_noise

RAMP_WIDTH, RAMP_HEIGHT = 64, 16
BLUE_FIRST = numpy.array((-0.1, 0.25, 0.95))  # Of the share's middle, per channel.
EDGE_LIFT = 0.12  # Of the share still missing, for a surface seen exactly edge-on.

CRUST_SIZE = 64
RIPPLES = 4  # Across the tile, slanting.
BUMP_SLOPE = 0.45


def daylight():
    share = numpy.linspace(0, 1, RAMP_WIDTH)[None, :, None]
    facing = numpy.linspace(1, 0, RAMP_HEIGHT)[:, None, None]
    lifted = share + EDGE_LIFT * (1 - facing) ** 3 * (1 - share) * share
    channels = numpy.clip(lifted + BLUE_FIRST * lifted * (1 - lifted), 0, 1)
    channels = numpy.broadcast_to(channels, (RAMP_HEIGHT, RAMP_WIDTH, 3))
    return numpy.dstack([channels, numpy.ones((RAMP_HEIGHT, RAMP_WIDTH))])


def crust():
    axis = numpy.arange(CRUST_SIZE) / CRUST_SIZE
    x, y = numpy.meshgrid(axis, axis)
    # Ripples with a short lee side, wavering, over pocks of a few pixels.
    waver = tiling_noise(CRUST_SIZE, 10, seed=3) - 0.5
    phase = numpy.mod((x * RIPPLES + y * 2) + waver * 0.8, 1.0)
    ripples = numpy.minimum(phase * 1.4, (1 - phase) * 5.0)
    height = 0.8 * ripples + 0.2 * tiling_noise(CRUST_SIZE, 3, seed=11)
    # Slopes by wrapped differences, so that the tile still tiles.
    across = (numpy.roll(height, -1, axis=1) - numpy.roll(height, 1, axis=1)) * CRUST_SIZE / 16
    along = (numpy.roll(height, -1, axis=0) - numpy.roll(height, 1, axis=0)) * CRUST_SIZE / 16
    red = 0.5 + numpy.clip(across * BUMP_SLOPE, -0.5, 0.5)
    # Rows run down the picture, against v, which the shaders lay along the world's z.
    green = 0.5 - numpy.clip(along * BUMP_SLOPE, -0.5, 0.5)
    blue = tiling_noise(CRUST_SIZE, 12, seed=5)
    return numpy.dstack([red, green, blue, numpy.ones_like(red)])


save_pixels("Textures/Surface/daylight", daylight())
save_pixels("Textures/Surface/crust", crust())
