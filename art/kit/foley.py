"""The ingredients that effects are layered from. Each peaks at about 1."""

import numpy as np

from kit.synth import (
    at, bandpass, chance, decay, drive, edges, full, glide, highpass, layer, lowpass, noise, pitch, pulse, samples,
    scatter, shape, sine, triangle, vibrato, wander, RATE,
)

STEEL_PARTIALS = (1.0, 1.52, 2.31, 2.76, 4.07, 5.4)
WOOD_PARTIALS = (1.0, 2.57, 4.2)
GLASS_PARTIALS = (1.0, 2.0, 3.01, 4.2)


def thump(seconds, hertz):
    """The body of a blow: a sine that drops to `hertz`. It peaks at half, or it would bury the other layers."""
    return 0.5 * drive(decay(sine(glide(seconds, hertz * 3, hertz * 1.3, hertz, hertz * 0.8, hertz * 0.7))), 1.8)


def snap(hertz, seconds=0.03):
    """The first crack of a blow."""
    return full(decay(bandpass(noise(seconds), hertz, resonance=0.9), 6, attack=0.0003))


def air(seconds, *hertz, resonance=1.5):
    """Steady rushing air."""
    return full(bandpass(noise(seconds), *hertz, resonance=resonance))


def whoosh(seconds, *hertz, resonance=2.0):
    return shape(lowpass(air(seconds, *hertz, resonance=resonance), 7000), 0, 0.6, 1, 0.5, 0.15, 0)


def rumble(seconds, hertz):
    return full(lowpass(noise(seconds), hertz) * (1 + 0.5 * wander(seconds, 14)))


def grit(seconds, hertz, grains):
    """Steady crackling, with `grains` cracks a second."""
    cracks = noise(seconds) * (chance.uniform(size=samples(seconds)) < grains / RATE)
    return full(lowpass(bandpass(cracks, hertz, resonance=1.2), hertz * 3))


def crunch(seconds, hertz):
    """Snow giving way."""
    powder = lowpass(noise(seconds), hertz * 2.5, hertz * 0.5)
    return full(decay(grit(seconds, hertz, 900) + 0.6 * full(powder), 4, attack=0.004))


def ring(seconds, hertz, partials=STEEL_PARTIALS):
    """A struck thing; its higher partials are weaker and die sooner."""
    tones = [decay(sine(glide(seconds, hertz * ratio)), 5 + 2 * n) / (1 + 0.7 * n) for n, ratio in enumerate(partials)]
    return full(layer(*tones))


def knock(hertz, seconds=0.1):
    return full(layer(ring(seconds, hertz, WOOD_PARTIALS), 0.6 * snap(hertz * 4, 0.02)))


def clank(hertz, seconds=0.3):
    return full(layer(ring(seconds, hertz), 0.8 * snap(hertz * 3)))


def ratchet(count, interval, first, last):
    """A pawl clicking over teeth, from one pitch to another."""
    teeth = np.geomspace(first, last, count)
    return layer(*[at(n * interval, clank(hertz, 0.045)) for n, hertz in enumerate(teeth)])


def blade(seconds, hertz):
    """Steel drawn over steel."""
    scrape = shape(air(seconds * 0.4, hertz, hertz * 2.5, resonance=5), 0.2, 1, 0)
    return full(layer(scrape, at(seconds * 0.12, 0.5 * ring(seconds, hertz))))


def bubble(hertz, seconds=0.07):
    return decay(sine(glide(seconds, hertz, hertz * 1.3, hertz * 2.4)), 3.5, attack=0.004)


def squelch(seconds, hertz):
    """Something wet."""
    slop = bandpass(noise(seconds), glide(seconds, hertz * 2, hertz * 0.6) * 2 ** wander(seconds, 45), resonance=5)
    drops = scatter(seconds * 0.7, 6, lambda: bubble(hertz * chance.uniform(0.3, 0.9), 0.04))
    return full(layer(full(decay(slop, 3)), 0.4 * drops))


def blast(seconds, hertz):
    """An explosion whose fireball starts as bright as `hertz`."""
    fireball = decay(lowpass(noise(seconds), hertz, hertz / 5, hertz / 12, hertz / 20), 4)
    debris = decay(grit(seconds, hertz / 2, 120), 4, attack=0.1)
    return full(layer(drive(fireball, 3.5), 0.8 * thump(seconds / 2, 55), 0.5 * snap(2500, 0.05), 0.4 * debris))


def thunder(seconds, brightness):
    roll = lowpass(noise(seconds), brightness, brightness / 5, brightness / 9, brightness / 14)
    return drive(decay(roll * (1 + 0.8 * wander(seconds, 11)), 3, attack=0.01), 2.5)


def boing(seconds, *hertz):
    return decay(triangle(vibrato(glide(seconds, *hertz), 19, 0.14)), 3.5)


def zip_tone(seconds, *hertz):
    """A soft chip tone that slides."""
    return full(shape(lowpass(pulse(glide(seconds, *hertz), 0.3), 3500), 1, 0.8, 0))


def chime(note, seconds=0.35):
    """A chip tone with a glassy bell on top."""
    body = decay(lowpass(pulse(glide(seconds, pitch(note)), 0.25), 5000), 6)
    return full(layer(0.35 * body, ring(seconds, pitch(note), GLASS_PARTIALS)))


def horn(note, seconds):
    """A brassy chip tone, for fanfares."""
    curve = vibrato(glide(seconds, pitch(note)), 6, 0.005)
    tone = lowpass(pulse(curve, 0.25) + pulse(curve * 1.006, 0.4), 4200)
    return full(edges(decay(tone, 1.3), 0.008, seconds / 3))


def run(notes, interval, seconds=0.35, voice=chime):
    """The notes ("C5 E5 G5") one after another, each sounding for `seconds`."""
    return layer(*[at(n * interval, voice(note, seconds)) for n, note in enumerate(notes.split())])


def chord(notes, seconds, voice=horn):
    return full(run(notes, 0, seconds, voice))


def sparkle(seconds, count=10):
    notes = ("C7", "D7", "E7", "G7", "A7", "C8")
    glints = scatter(seconds, count, lambda: ring(0.15, pitch(chance.choice(notes)), (1.0, 2.0)))
    return full(decay(highpass(glints, 1500), 1.5))
