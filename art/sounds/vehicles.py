"""The jetpack, the snowmobile, the snowball and the air mounts' wings."""

import numpy as np

from kit.foley import air, clank, crunch, grit, ratchet, rumble, snap, thump, whoosh, zip_tone
from kit.master import HUGE, LOUD, MEDIUM, effect, loop
from kit.synth import (
    at, bandpass, chance, drive, glide, layer, length, lowpass, pulse, saw, scatter, shape, sine, tremolo, triangle,
    vibrato, wander,
)


def engine(curve):
    """A two-stroke engine firing at the curve's rate."""
    firing = pulse(curve, 0.18) + 0.5 * saw(curve / 2)
    exhaust = air(length(curve), 1400, resonance=0.8) * np.maximum(0, sine(curve)) ** 3
    return lowpass(drive(firing + 1.2 * exhaust + 1.5 * bandpass(firing, 420, resonance=3), 2), 2800)


@effect("Sounds/JetpackPickup", LOUD - 1)
def jetpack_pickup():
    turbine = shape(triangle(glide(0.7, 300, 1100, 1500)), 0, 0.25, 0)
    ignition = layer(whoosh(0.7, 250, 1800), thump(0.3, 80))
    return layer(0.7 * ratchet(2, 0.08, 600, 850), at(0.1, turbine), at(0.2, ignition))


@loop("SoundsOften/JetpackLoop", 2, MEDIUM - 3)
def jetpack(seconds):
    flame = tremolo(rumble(seconds, 650), 28, 0.35) + 0.35 * air(seconds, 2400, resonance=0.8)
    return flame + 0.25 * grit(seconds, 1200, 150) + 0.025 * sine(vibrato(glide(seconds, 1500), 3, 0.01))


@effect("Sounds/JetpackNoFuel")
def jetpack_no_fuel():
    coughs = [at(time, layer(thump(0.09, 120), snap(700, 0.11)) * (1 - time)) for time in (0, 0.1, 0.24, 0.42, 0.66)]
    return layer(*coughs, 0.2 * shape(triangle(glide(0.95, 1400, 180)), 1, 0.7, 0))


@effect("Sounds/SnowmobileStart", LOUD)
def snowmobile_start():
    rev = shape(engine(glide(1.1, 24, 40, 135, 150, 100, 84)), 0.6, 0.8, 1, 1, 0.7, 0)
    return layer(0.6 * ratchet(6, 0.035, 500, 900), at(0.18, rev))


@loop("SoundsOften/SnowmobileLoop", 2, MEDIUM + 1)
def snowmobile(seconds):
    return engine(vibrato(glide(seconds, 88), 1.5, 0.035)) + 0.4 * tremolo(grit(seconds, 1900, 600), 22, 0.7)


@effect("Sounds/SnowmobileImpact", LOUD)
def snowmobile_impact():
    parts = scatter(0.4, 6, lambda: clank(chance.uniform(500, 1500), 0.13))
    return layer(thump(0.3, 75), drive(clank(190, 0.45), 3) * 0.7, 0.7 * crunch(0.35, 1800), at(0.08, 0.4 * parts))


@effect("Sounds/SnowballPickup", HUGE)
def snowball_pickup():
    packing = [at(n * 0.11, crunch(0.17, hertz)) for n, hertz in enumerate((2200, 1600, 1100))]
    return layer(*packing, 0.3 * zip_tone(0.35, 330, 110), at(0.33, layer(thump(0.35, 66), crunch(0.4, 700))))


@loop("SoundsOften/SnowballRoll", 2, MEDIUM - 2)
def snowball(seconds):
    return tremolo(rumble(seconds, 230) + 0.55 * grit(seconds, 850, 420) + 0.12 * air(seconds, 2000), 3.5, 0.55)


@effect("Sounds/BirdPickup", HUGE - 1)
def bird_pickup():
    wings = [at(n * 0.12, whoosh(0.16, 350 + n * 120, 1300)) for n in range(4)]
    chirps = [at(0.3 + n * 0.11, 0.3 * zip_tone(0.1, 1200, 2100 + n * 300, 1700)) for n in range(2)]
    return layer(*wings, *chirps)


@loop("Sounds/BirdAirtime", 3, LOUD)
def bird_airtime(seconds):
    wind = air(seconds, 620 * 2 ** (0.5 * wander(seconds, 1.5)), resonance=2)
    return lowpass(wind + 0.3 * tremolo(air(seconds, 2300), 17, 0.7) + 0.4 * rumble(seconds, 180), 4500)


@effect("SoundsOften/BirdFlap")
def bird_flap():
    feathers = whoosh(0.2, 3200, 2000)
    return layer(whoosh(0.3, 900, 330, 180, resonance=1.2), at(0.08, 0.4 * thump(0.16, 75)), 0.2 * feathers)
