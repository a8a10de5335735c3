"""The last step of every sound: its level, its ends or its seam, and the Ogg Vorbis file."""

import subprocess

import numpy as np

from kit.files import write_asset
from kit.synth import RATE, edges, highpass, reseed, samples

# Loudness in dB of full scale, before the sound tables' volumes. Music is heard at about -22.
QUIET = -24
MEDIUM = -19
LOUD = -15
HUGE = -12

KNEE = 0.5  # Peaks above this are rounded off...
CEILING = 0.78  # ...and stay below this, which leaves the encoder room to overshoot.
LOUDNESS_WINDOW = 0.15
INAUDIBLE = 0.002
SETTLING = 0.5  # Seconds dropped from a loop's start, while its filters settle.
OVERLAP = 0.25


def loudest_stretch(signal):
    """The root mean square of the loudest moment, with deep bass counting less, as it does to the ear."""
    power = (highpass(signal, 120) ** 2).reshape(len(signal), -1).mean(axis=1)
    window = samples(LOUDNESS_WINDOW)
    energy = np.cumsum(np.pad(power, window))
    return np.sqrt(np.max(energy[window:] - energy[:-window]) / window)


def round_peaks(signal):
    excess = np.maximum(0, np.abs(signal) - KNEE)
    headroom = CEILING - KNEE
    return np.clip(signal, -KNEE, KNEE) + np.sign(signal) * headroom * np.tanh(excess / headroom)


def level(signal, loudness):
    return round_peaks(signal * 10 ** (loudness / 20) / loudest_stretch(signal))


def write(path, signal, quality=4):
    """Encodes a mono or stereo signal to `assets/<path>.ogg`. The fixed serial number keeps the bytes the same."""
    command = ["oggenc", "--quiet", "--raw", f"--raw-chan={signal.ndim}", f"--raw-rate={RATE}", "--serial=1"]
    raw = np.round(signal * 32767).astype("<i2").tobytes()
    encoder = subprocess.run([*command, f"--quality={quality}", "-"], input=raw, stdout=subprocess.PIPE, check=True)
    write_asset(f"{path}.ogg", encoder.stdout)


def write_effect(path, signal, loudness=MEDIUM):
    signal = level(highpass(signal, 30), loudness)
    end = np.flatnonzero(np.abs(signal) > INAUDIBLE)[-1]
    write(path, edges(signal[:end], attack=0.0005))


def seamless(signal, seconds):
    """One period of the signal, with what follows the period faded into its start at constant power."""
    body = signal[samples(SETTLING) :]
    period = body[: samples(seconds)].copy()
    start = period[: samples(OVERLAP)]
    sequel = body[len(period) : len(period) + len(start)]
    fade = np.linspace(0, 1, len(start))
    likeness = max(0.0, np.corrcoef(start, sequel)[0, 1])
    power = fade**2 + (1 - fade) ** 2 + 2 * likeness * fade * (1 - fade)
    period[: len(start)] = (start * fade + sequel * (1 - fade)) / np.sqrt(power)
    return period


def effect(path, loudness=MEDIUM):
    """Decorator: bakes the signal that the function returns."""

    def bake(make):
        reseed(path)
        write_effect(path, make(), loudness)

    return bake


def loop(path, seconds, loudness=MEDIUM):
    """Decorator: bakes a loop. The function is given the time to fill; its rhythms should divide `seconds`."""

    def bake(make):
        reseed(path)
        signal = highpass(make(SETTLING + seconds + OVERLAP + 0.01), 30)
        write(path, level(seamless(signal, seconds), loudness), quality=5)

    return bake
