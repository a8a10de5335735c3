"""The nitro's glow: a ring of streaks that the rider bursts through while his nitro burns. It is drawn added to what
lies behind it, so the background is black and the brightness is the picture."""

import numpy

from kit.drawing import save_pixels

SIZE = 128
RING_RADIUS = 0.68  # Of the half width.
RING_WIDTH = 0.22
STREAKS = 23  # Around the ring; odd, so that no two face each other.


def smooth_step(low, high, values):
    share = numpy.clip((values - low) / (high - low), 0, 1)
    return share * share * (3 - 2 * share)


def save_ring():
    axis = numpy.linspace(-1, 1, SIZE)
    x, y = numpy.meshgrid(axis, axis)
    radius = numpy.hypot(x, y)
    angle = numpy.arctan2(y, x)
    ring = smooth_step(RING_WIDTH, 0.0, numpy.abs(radius - RING_RADIUS))
    streaks = 0.55 + 0.45 * numpy.cos(angle * STREAKS) * numpy.cos(angle * 7 + 1.3)
    rays = smooth_step(0.35, 0.95, radius) * smooth_step(1.0, 0.85, radius) * numpy.clip(streaks, 0, 1) ** 3
    core = 0.25 * smooth_step(RING_RADIUS, 0.0, radius)
    brightness = numpy.clip(ring * (0.65 + 0.35 * streaks) + 0.6 * rays + core, 0, 1)
    pixels = numpy.ones((SIZE, SIZE, 4)) * brightness[..., None]
    save_pixels("Textures/nitro_ring", pixels)


save_ring()
