"""Cartoon voices: a buzz of harmonics shaped by the resonances of a mouth."""

from dataclasses import dataclass

import numpy as np

from kit.synth import TAU, at, bandpass, edges, full, glide, layer, line, noise, sine, turns, vibrato, wander

# The first three resonances of each sound, in hertz.
MOUTH_SHAPES = {
    "a": (780, 1200, 2600),
    "e": (530, 1850, 2550),
    "i": (300, 2250, 3000),
    "o": (500, 850, 2500),
    "u": (320, 750, 2350),
    "r": (450, 1250, 1650),
    "m": (250, 1000, 2200),
}
RESONANCE_WIDTHS = (110, 140, 200)
RESONANCE_GAINS = (1.0, 0.75, 0.4)
# The hiss that may open a syllable: hertz, seconds, strength.
CONSONANTS = {"h": (1500, 0.06, 0.25), "k": (2200, 0.025, 0.6), "p": (700, 0.018, 0.7), "t": (4200, 0.02, 0.5)}
HIGHEST_HARMONIC = 6000


@dataclass(frozen=True)
class Voice:
    pitch: float  # Hertz, at rest.
    head: float = 1.0  # Scales the resonances: above 1 is a smaller head.
    growl: float = 0.0
    breath: float = 0.06
    wobble: tuple = (6.5, 0.015)  # Vibrato rate and depth.
    buzz: float = 0.0  # Hertz of a ring modulator, for the unearthly.

    def syllable(self, letters, seconds, *melody):
        """`letters` is an optional consonant and the vowels to glide through; `melody` multiplies the pitch."""
        if letters[0] not in CONSONANTS:
            return self._vowels(letters, seconds, melody)
        hertz, hiss_seconds, strength = CONSONANTS[letters[0]]
        hiss = edges(full(bandpass(noise(hiss_seconds), hertz * self.head))) * strength
        return layer(hiss, at(hiss_seconds * 0.7, self._vowels(letters[1:], seconds, melody)))

    def say(self, *syllables):
        """Each syllable is the arguments of `syllable`."""
        return np.concatenate([self.syllable(*syllable) for syllable in syllables])

    def _vowels(self, vowels, seconds, melody):
        curve = vibrato(glide(seconds, *melody) * self.pitch, *self.wobble)
        curve *= 1 + (0.012 + 0.06 * self.growl) * wander(seconds, 90)
        resonances = [glide(seconds, *track) * self.head for track in zip(*[MOUTH_SHAPES[v] for v in vowels])]
        phase = TAU * turns(curve)
        tone = np.zeros_like(curve)
        for harmonic in range(1, int(HIGHEST_HARMONIC * self.head / curve.max()) + 1):
            tone += np.sin(phase * harmonic) * _mouth_gain(curve * harmonic, resonances) / harmonic**0.55
        tone = full(tone) * (1 + self.growl * np.sin(phase / 3))
        tone += self.breath * full(sum(bandpass(noise(seconds), centre, resonance=4) for centre in resonances))
        if self.buzz:
            tone *= 0.45 + 0.55 * sine(glide(seconds, self.buzz))
        return full(edges(tone * line(seconds, 0.9, 1, 0.9, 0.6), 0.015, seconds / 4))


def _mouth_gain(hertz, resonances):
    peaks = zip(resonances, RESONANCE_WIDTHS, RESONANCE_GAINS)
    return 0.02 + sum(gain / (1 + ((hertz - centre) / width) ** 2) for centre, width, gain in peaks)
