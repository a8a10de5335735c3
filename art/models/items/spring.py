"""The safety spring that bounces a fallen rider back onto the track: a fat coil of bright steel wire with flat closed
ends, standing on a dark steel base and topped by an orange pad with a gold star, so that it reads as the rider's own
gear. Its clip "boing" squashes and stretches the coil, the pad riding on it, and loops."""

import math

from kit.modelling import *
from kit.posing import Offset, wave

TURNS = 5.5
HEIGHT = 1.6  # From the floor to the pad's top.
RADIUS = 0.55  # Of the coil, to the middle of the wire.
WIRE = 0.085
STEPS_PER_TURN = 12
CLOSED_TURN = 0.7  # Each end lies flat for this much of a turn, as a real spring's ground ends do.
BASE_TOP = 0.14
PAD_DEPTH = 0.16
COIL_LENGTH = HEIGHT - PAD_DEPTH - BASE_TOP
WIRE_COLOUR = mix(SILVER, WHITE, 0.25)
STRETCH = 0.14  # The share by which the clip lengthens and shortens the coil.
BOING_SECONDS = 0.4


def rise(turn):
    """The height of the wire's middle, above the base, after so many turns: flat at both ends, steady in between."""
    open_turns = TURNS - 2 * CLOSED_TURN
    climb = min(max(turn - CLOSED_TURN, 0.0), open_turns) / open_turns
    return WIRE + (COIL_LENGTH - 2 * WIRE) * climb


def coil():
    """A helix of round wire from the base to the pad, its pivot on the base so that it squashes toward it."""
    steps = round(TURNS * STEPS_PER_TURN)
    path = []
    for step in range(steps + 1):
        turn = TURNS * step / steps
        angle = math.tau * turn
        path.append((RADIUS * math.cos(angle), BASE_TOP + rise(turn), RADIUS * math.sin(angle)))
    return tube(path, WIRE, WIRE_COLOUR, sides=8)


def base():
    plate = cylinder(0.72, BASE_TOP, STEEL, sides=14, bevel=0.035)
    collar = cylinder(0.5, 0.05, darker(STEEL, 0.25), sides=14).move(y=BASE_TOP - 0.02)
    bolts = cylinder(0.05, 0.04, SILVER, sides=6).move(x=0.62, y=BASE_TOP - 0.02).around(6)
    return plate + collar + bolts


def pad():
    """The top, which meets the rider: an orange cushion on a steel cap, with the gold star."""
    cap = cylinder(0.66, 0.05, STEEL, sides=14).move(y=HEIGHT - PAD_DEPTH)
    cushion = cylinder(0.74, PAD_DEPTH - 0.05, ORANGE, sides=14, bevel=0.045).move(y=HEIGHT - PAD_DEPTH + 0.05)
    star_mark = extrude(star(5, 0.38, 0.17), 0.03, GOLD).turn(x=-90).move(y=HEIGHT + 0.005)
    return cap + cushion + star_mark


def boing(phase):
    """One squash and stretch; the pad stays on the coil's top and sways a little."""
    stretch = STRETCH * wave(phase)
    return {"Coil": Offset(scale=(1.0, 1.0 + stretch, 1.0)),
            "Pad": Offset(move=(0.0, COIL_LENGTH * stretch, 0.0), turn=(0.0, 0.0, 4.0 * wave(phase, lag=0.25)))}


def spring():
    model = Model("Items/spring", occlusion=0.4)
    model.node("Base", base())
    model.node("Coil", coil(), at=(0, BASE_TOP, 0))
    model.node("Pad", pad(), at=(0, HEIGHT - PAD_DEPTH, 0))
    model.clip("boing", BOING_SECONDS, boing)
    model.save()


spring()
