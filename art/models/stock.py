"""What the stock shaders and the simplest effects need: two quads and a few small textures."""

import numpy

from kit.drawing import save_pixels, tiling_noise
from kit.modelling import *

WATER_SIZE = 256
DEEP_WATER, SHALLOW_WATER, FOAM = rgb("#1673C4"), rgb("#2FA6E0"), rgb("#BDEEFB")


def save_quad(name, turn):
    """A metre square. The upright one faces -z; the flat one faces up, with the top of its texture toward +z."""
    square = Mesh.of([(-0.5, -0.5, 0), (-0.5, 0.5, 0), (0.5, 0.5, 0), (0.5, -0.5, 0)], [(0, 1, 2, 3)], WHITE)
    model = Model(f"Shapes/{name}", material="Glow", occlusion=0)
    model.node("Quad", square.map_uv(lambda point, centre: (point.x + 0.5, point.y + 0.5)).turn(x=turn))
    model.save()


def smooth_step(low, high, values):
    share = numpy.clip((values - low) / (high - low), 0, 1)
    return share * share * (3 - 2 * share)


def save_round(path, size, alpha_at):
    """White, with alpha_at(distance from the middle, 1 at the edge)."""
    axis = numpy.linspace(-1, 1, size)
    pixels = numpy.ones((size, size, 4))
    pixels[..., 3] = alpha_at(numpy.hypot(*numpy.meshgrid(axis, axis)))
    save_pixels(path, pixels)


def save_water():
    depth = tiling_noise(WATER_SIZE, 48, seed=1)[..., None]
    ripple = tiling_noise(WATER_SIZE, 22, seed=2)[..., None]
    water = numpy.array(DEEP_WATER) * (1 - depth) + numpy.array(SHALLOW_WATER) * depth
    crest = 0.6 * smooth_step(0.035, 0.0, numpy.abs(ripple - 0.55))
    save_pixels("Textures/water", water * (1 - crest) + numpy.array(FOAM) * crest)


save_quad("upright_quad", 0)
save_quad("flat_quad", 90)
save_pixels("Textures/clear", numpy.zeros((1, 1, 4)))
save_round("Textures/soft_dot", 64, lambda distance: smooth_step(1.0, 0.15, distance))
save_round("Textures/sun", 128,
           lambda distance: numpy.maximum(smooth_step(0.44, 0.41, distance), 0.6 * smooth_step(1.0, 0.2, distance)))
save_water()
