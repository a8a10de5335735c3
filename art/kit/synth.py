"""Oscillators, envelopes, filters and effects. A signal is a numpy array of samples at RATE.

Where a function takes several values (`*hertz`, `*levels`), it passes through them at even steps over the signal.
"""

import re
import zlib

import numpy as np
from scipy import signal as dsp

RATE = 44100
TAU = 2 * np.pi
FILTER_BLOCK = 64  # Samples for which a moving filter keeps its setting.
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

chance = np.random.RandomState()


def reseed(name):
    """Ties all that is random to the name, so that a sound never changes because its neighbour did."""
    chance.seed(zlib.crc32(name.encode()))


def samples(seconds):
    return int(round(seconds * RATE))


def length(signal):
    return len(signal) / RATE


def clock(seconds):
    """The time of each sample."""
    return np.arange(samples(seconds)) / RATE


def key_number(note):
    """The piano key of a note such as "G#5"; middle C ("C4") is 60."""
    letter, accidental, octave = re.fullmatch(r"([A-G])([#b]?)(\d)", note).groups()
    return SEMITONES[letter] + {"#": 1, "b": -1, "": 0}[accidental] + 12 * (int(octave) + 1)


def key_pitch(key):
    return 440.0 * 2 ** ((key - 69) / 12)


def pitch(note):
    return key_pitch(key_number(note))


# Curves and envelopes


def line(seconds, *values):
    return np.interp(np.linspace(0, 1, samples(seconds)), np.linspace(0, 1, len(values)), values)


def glide(seconds, *hertz):
    """A pitch curve; one value holds the pitch."""
    return np.exp(line(seconds, *np.log(hertz)))


def vibrato(curve, rate, depth):
    return curve * (1 + depth * np.sin(TAU * rate * clock(length(curve))))


def tremolo(signal, rate, depth):
    return signal * (1 - depth * (0.5 + 0.5 * np.cos(TAU * rate * clock(length(signal)))))


def edges(signal, attack=0.002, release=0.01):
    """Ramps both ends to silence."""
    time = clock(length(signal))
    ramp = np.minimum(1, time / attack) * np.minimum(1, time[::-1] / release)
    return (signal.T * ramp).T


def shape(signal, *levels):
    return edges(signal * line(length(signal), *levels))


def decay(signal, steepness=5.0, attack=0.001):
    """Struck at the start, dying away toward the end."""
    return edges(signal * np.exp(-line(length(signal), 0, steepness)), attack)


# Oscillators, which take a pitch curve


def turns(curve):
    return np.cumsum(curve) / RATE


def sine(curve):
    return np.sin(TAU * turns(curve))


def triangle(curve):
    return 4 * np.abs((turns(curve) + 0.75) % 1 - 0.5) - 1


def saw(curve, offset=0.0):
    """A sawtooth whose drop is rounded over two samples, which keeps high notes free of aliasing."""
    phase = (turns(curve) + offset) % 1
    step = curve / RATE
    after_drop = np.maximum(0, 1 - phase / step)
    before_drop = np.maximum(0, 1 - (1 - phase) / step)
    return 2 * phase - 1 + after_drop**2 - before_drop**2


def pulse(curve, duty=0.5):
    """High for the first `duty` of each turn, so that it adds to a sine or triangle instead of cancelling it."""
    return saw(curve, -duty) - saw(curve)


def clang(curve, ratio, depth):
    """A sine whose phase is bent by another at `ratio` times its pitch."""
    return np.sin(TAU * turns(curve) + depth * sine(curve * ratio))


def noise(seconds):
    return chance.uniform(-1, 1, samples(seconds))


def wander(seconds, rate):
    """A random curve in -1..1 that turns about `rate` times a second."""
    return line(seconds, *chance.uniform(-1, 1, int(seconds * rate) + 2))


# Filters, which take cut-offs in hertz or one pitch curve


def _biquad(kind, hertz, resonance):
    angle = TAU * min(hertz, RATE * 0.45) / RATE
    cosine = np.cos(angle)
    width = np.sin(angle) / (2 * resonance)
    feedforward = {
        "low": np.array([1, 2, 1]) * (1 - cosine) / 2,
        "high": np.array([1, -2, 1]) * (1 + cosine) / 2,
        "band": np.array([width, 0, -width]),
    }
    return feedforward[kind], [1 + width, -2 * cosine, 1 - width]


def _filter(kind, signal, hertz, resonance):
    if len(hertz) == 1 and np.isscalar(hertz[0]):
        return dsp.lfilter(*_biquad(kind, hertz[0], resonance), signal, axis=0)
    curve = hertz[0] if len(hertz) == 1 else glide(length(signal), *hertz)
    result = np.empty_like(signal)
    state = np.zeros(2)
    for start in range(0, len(signal), FILTER_BLOCK):
        block = slice(start, start + FILTER_BLOCK)
        result[block], state = dsp.lfilter(*_biquad(kind, curve[start], resonance), signal[block], zi=state)
    return result


def lowpass(signal, *hertz, resonance=0.707):
    return _filter("low", signal, hertz, resonance)


def highpass(signal, *hertz, resonance=0.707):
    return _filter("high", signal, hertz, resonance)


def bandpass(signal, *hertz, resonance=1.5):
    return _filter("band", signal, hertz, resonance)


# Mixing and effects


def full(signal):
    """Scaled to a peak of 1."""
    return signal / np.max(np.abs(signal))


def at(seconds, signal):
    """Delayed."""
    return np.concatenate([np.zeros((samples(seconds),) + signal.shape[1:]), signal])


def layer(*signals):
    mix = np.zeros((max(len(signal) for signal in signals),) + signals[0].shape[1:])
    for signal in signals:
        mix[: len(signal)] += signal
    return mix


def scatter(seconds, count, make):
    """`count` results of `make()` at random times and strengths."""
    return layer(*[at(chance.uniform(0, seconds), make() * chance.uniform(0.3, 1)) for _ in range(count)])


def drive(signal, amount):
    return np.tanh(full(signal) * amount)


def echo(signal, seconds, feedback=0.35, repeats=3):
    dull = lowpass(signal, 4000)
    return layer(signal, *[at(seconds * n, dull * feedback**n) for n in range(1, repeats + 1)])


def reverb(signal, seconds=0.5, wet=0.2):
    room = decay(lowpass(noise(seconds), 5000), steepness=7, attack=0.01)
    return layer(signal, dsp.fftconvolve(signal, room / np.linalg.norm(room)) * wet)
