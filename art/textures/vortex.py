"""The storm's vortex: soft arms of cloud winding into a dark eye, opaque toward the middle and fading out at the rim.
The vortex's tint colours it and its alpha fades the whole cloud in and out."""

import numpy

from kit.drawing import save_pixels, tiling_noise

SIZE = 256
ARMS = 3
WINDING = 2.6  # Turns of an arm from the rim to the eye.

axis = numpy.linspace(-1, 1, SIZE)
x, y = numpy.meshgrid(axis, axis)
radius = numpy.hypot(x, y)
angle = numpy.arctan2(y, x)
noise = tiling_noise(SIZE, 10, seed=11)

arms = 0.5 + 0.5 * numpy.cos(ARMS * angle + WINDING * numpy.pi * 2 * numpy.sqrt(radius))
arms = arms ** 1.5 * (0.75 + 0.5 * noise)
# Seen edge on from below, the rim narrows to a line: it fades over the outer half and eases in, so that no edge shows.
rim = numpy.clip((1.0 - radius) / 0.5, 0, 1) ** 2
eye = numpy.clip((radius - 0.04) / 0.18, 0, 1)
alpha = numpy.clip((0.35 + 0.65 * arms) * rim, 0, 1) * (0.6 + 0.4 * eye)
shade = numpy.clip(0.55 + 0.45 * arms * eye, 0, 1)
save_pixels("Textures/Weather/vortex", numpy.dstack([shade, shade, shade, alpha]))
