"""The moon that the sun's disc turns into after sunset: a pale blue-white face with soft grey seas and a few craters,
in a faint halo. The disc's tint colours it, as it does the sun's white."""

import numpy

from kit.drawing import save_pixels, tiling_noise

SIZE = 128
FACE_RADIUS = 0.42  # Of half the picture; the rest is halo.
CRATERS = [(-0.15, -0.12, 0.07), (0.12, 0.05, 0.05), (-0.02, 0.2, 0.04), (0.2, -0.18, 0.035), (-0.22, 0.12, 0.03)]
FACE, SEA, RIM = numpy.array((0.93, 0.95, 1.0)), numpy.array((0.70, 0.75, 0.86)), numpy.array((0.80, 0.84, 0.93))


def smooth_step(low, high, values):
    share = numpy.clip((values - low) / (high - low), 0, 1)
    return share * share * (3 - 2 * share)


axis = numpy.linspace(-1, 1, SIZE)
x, y = numpy.meshgrid(axis, axis)
distance = numpy.hypot(x, y)

seas = smooth_step(0.55, 0.75, tiling_noise(SIZE, 40, seed=7))[..., None]
colour = FACE * (1 - 0.8 * seas) + SEA * 0.8 * seas
for cx, cy, radius in CRATERS:
    ring = numpy.hypot(x - cx, y - cy) / radius
    colour = colour * (1 - 0.5 * smooth_step(1.0, 0.6, ring)[..., None]) + SEA * 0.5 * smooth_step(1.0, 0.6, ring)[..., None]
    colour = colour * (1 - 0.6 * (smooth_step(0.7, 1.0, ring) * smooth_step(1.3, 1.0, ring))[..., None]) \
        + RIM * 0.6 * (smooth_step(0.7, 1.0, ring) * smooth_step(1.3, 1.0, ring))[..., None]
# Darker toward the limb, so that it reads as a ball.
colour *= (1 - 0.18 * smooth_step(0.2, 1.0, distance / FACE_RADIUS))[..., None]

alpha = numpy.maximum(smooth_step(FACE_RADIUS + 0.02, FACE_RADIUS - 0.01, distance),
                      0.35 * smooth_step(1.0, FACE_RADIUS, distance))
save_pixels("Textures/moon", numpy.dstack([colour, alpha]))
