"""Slapstick ends, and the reaper who waits for them."""

from kit.foley import air, blade, blast, crunch, grit, knock, snap, squelch, thump, whoosh
from kit.master import HUGE, LOUD, MEDIUM, QUIET, effect, loop
from kit.synth import (
    at, chance, decay, drive, full, glide, layer, lowpass, reverb, saw, scatter, shape, sine, tremolo, triangle,
    vibrato, wander,
)


@effect("Sounds/Dismember", LOUD)
def dismember():
    bone = layer(knock(700, 0.04), at(0.03, knock(520, 0.05)))
    return layer(0.7 * blade(0.4, 2300), at(0.05, squelch(0.45, 1100)), at(0.05, 0.7 * bone), 0.6 * thump(0.2, 100))


@effect("Sounds/Impact_Blunt", LOUD + 1)
def blunt():
    bones = decay(grit(0.22, 1700, 140), 2)
    blow = layer(thump(0.4, 68), 0.8 * snap(900, 0.1))
    return drive(layer(blow, at(0.02, 0.8 * bones), at(0.04, 0.4 * squelch(0.3, 600))), 2)


@effect("Sounds/Impale", LOUD)
def impale():
    quiver = decay(tremolo(triangle(glide(0.55, 190, 165)), 26, 0.9), 4)
    return layer(0.8 * snap(3200), thump(0.16, 120), squelch(0.32, 800), at(0.07, 0.5 * quiver))


@effect("Sounds/Explode", HUGE - 1)
def explode():
    splats = scatter(0.5, 4, lambda: squelch(0.16, chance.uniform(600, 1300)))
    return layer(blast(1.1, 4200), at(0.2, 0.4 * splats))


@effect("Sounds/FallIntoAbyss")
def fall():
    whistle = shape(sine(vibrato(glide(1.5, 1700, 1100, 380), 7, 0.012)), 0.6, 0.7, 0.4, 0.1)
    landing = lowpass(layer(thump(0.3, 75), crunch(0.3, 700)), 900)
    return reverb(layer(whistle, 0.5 * whoosh(1.5, 1400, 300), at(1.55, 0.5 * landing)), 0.8, 0.35)


@effect("SoundsOften/FleshChunk", QUIET + 1)
def flesh_chunk():
    return layer(0.7 * thump(0.09, 140), squelch(0.15, 750))


@effect("SoundsOften/BloodSpurr", QUIET)
def blood_spurt():
    spurts = [at(n * 0.17, layer(squelch(0.15, 1700), 0.5 * whoosh(0.14, 4200, 2500)) * 0.7**n) for n in range(3)]
    return layer(*spurts)


@loop("SoundsOften/ReaperClose", 3, MEDIUM + 1)
def reaper_close(seconds):
    drone = full(lowpass(sum(saw(glide(seconds, hertz)) for hertz in (55, 55 + 2 / 3, 78, 117)), 520))
    moan = sum(sine(vibrato(glide(seconds, hertz), 2 / 3, 0.04)) for hertz in (311, 440, 466))
    whisper = tremolo(air(seconds, 1500 * 2 ** (0.7 * wander(seconds, 6)), resonance=6), 4 / 3, 0.8)
    heartbeat = layer(1.6 * thump(0.18, 66), at(0.19, 1.2 * thump(0.2, 58)))
    return layer(0.7 * drone + 0.08 * moan + 0.5 * whisper, *[at(0.2 + beat * 0.75, heartbeat) for beat in range(5)])


@effect("Sounds/ReaperSwing", LOUD)
def reaper_swing():
    return reverb(layer(whoosh(0.42, 220, 1900, 450, resonance=3), at(0.13, 0.7 * blade(0.8, 1450))), 0.8, 0.35)
