"""Colours and trimmings that several riders share. Body trimmings are in the body's space, the rest in the head's."""

from kit.modelling import *

PEACH = rgb("#FFCBA0")
CREAM = rgb("#FFF4DE")
LEATHER = rgb("#7A4526")
CHARCOAL = rgb("#2A2F45")
DENIM = rgb("#27458C")


def fluff(radius, thickness, colour, seed=0):
    """A ring of fur that lies flat."""
    return torus(radius, thickness, colour, 10, 4).jitter(thickness * 0.22, seed)


def pompom(radius, colour):
    return ball(radius, colour, 6, 4).jitter(radius * 0.08)


def skirt(waist, hem, length, colour, trim):
    profile = [(waist * 0.8, 0.82 - length * 0.6), (hem, 0.82 - length), (hem * 0.97, 0.87 - length), (waist, 0.82)]
    return lathe(profile, [darker(colour), trim, colour], 10, caps=False).scale(1, 1, 0.9)


def horn(path, radius, colour, tip=None):
    """A pair; the path is the right one's."""
    radii = [radius * (1 - (index / (len(path) - 1)) ** 1.6) for index in range(len(path))]
    colours = [colour] * (len(path) - 2) + [tip or colour]
    return tube(path, radii, colours, 5, caps=False).mirrored()


def moustache(colour, droop):
    path = [(0, 0.2, 0.36), (0.08, 0.185, 0.36), (0.17, 0.185 - droop * 0.3, 0.33), (0.25, 0.22 - droop, 0.29)]
    return tube(path, [0.018, 0.04, 0.028, 0], colour, 5, caps=False).mirrored()


def shoulder_straps(atlas, middle, colour):
    for offset in (-85, 55):
        atlas.torso.rect(middle + offset, 0, 30, 300, colour)


def heart(size):
    half = [(0, 0.45), (0.35, 0.85), (0.8, 0.75), (1, 0.25), (0.6, -0.4)]
    return [(x * size, y * size) for x, y in half + [(0, -1)] + [(-x, y) for x, y in half[:0:-1]]]
