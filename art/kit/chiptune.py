"""A small chip band that plays from a lead sheet.

A sheet has one bar of 4/4 a line: the chord, a bar line, and the melody.

    Am | A4 C5 E5 A5:3 G5 E5

A note lasts one eighth unless ":eighths" follows it; "-" is a rest.
"""

import re
from dataclasses import dataclass

import numpy as np

from kit import foley, master
from kit.synth import (
    TAU, clang, clock, decay, drive, edges, full, glide, highpass, key_number, key_pitch, layer, lowpass, noise,
    pulse, reseed, reverb, samples, saw, sine, triangle,
)

EIGHTHS = 8
STEPS = 16
CHORD_KINDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "M7": (0, 4, 7, 11)}
LOWEST_BASS = key_number("E2")
LOWEST_CHORD_NOTE = key_number("G3")
BASS_STEPS = {"r": 0, "b": 1, "f": 7, "o": 12}
TAIL = 0.4  # Seconds that ring on after the last bar; the game cuts to the next section within them.


@dataclass(frozen=True)
class Bar:
    root: int  # Semitones above C.
    chord: tuple  # Semitones above the root.
    notes: tuple  # (start in eighths, length in eighths, key)

    def chord_keys(self, lowest):
        """The chord in close position from `lowest` up, so that neighbouring chords move little."""
        return sorted(lowest + (self.root + step - lowest) % 12 for step in self.chord)


def read_bar(text):
    symbol, melody = text.split("|")
    letter, kind = re.fullmatch(r"([A-G][#b]?)(.*)", symbol.strip()).groups()
    notes = []
    position = 0.0
    for token in melody.split():
        name, _, eighths = token.partition(":")
        eighths = float(eighths or 1)
        if name != "-":
            notes.append((position, eighths, key_number(name)))
        position += eighths
    if position != EIGHTHS:
        raise ValueError(f"{position} eighths in the bar '{text.strip()}'")
    return Bar(key_number(letter + "0") % 12, CHORD_KINDS[kind], tuple(notes))


def sheet(text):
    return [read_bar(row) for row in text.strip().splitlines()]


# Instruments: a key and seconds to a signal.


def sung(key, seconds):
    """A pitch curve that scoops into the note, with a vibrato that grows as it is held."""
    time = clock(seconds)
    scoop = -0.03 * np.exp(-time / 0.012)
    swell = np.clip((time - 0.16) / 0.25, 0, 1)
    return key_pitch(key) * (1 + scoop + 0.011 * swell * np.sin(TAU * 6.2 * time))


def plucked(signal, sustain, release=0.025):
    time = np.arange(len(signal)) / samples(1)
    return edges(signal * (sustain + (1 - sustain) * np.exp(-time / 0.09)), 0.003, release)


def bright_lead(key, seconds):
    duty = 0.25 + 0.07 * np.sin(TAU * 1.3 * clock(seconds))
    return plucked(lowpass(pulse(sung(key, seconds), duty), 6500), 0.7)


def round_lead(key, seconds):
    curve = sung(key, seconds)
    return plucked(0.55 * lowpass(pulse(curve), 3600) + 0.45 * triangle(curve), 0.65)


def snarling_lead(key, seconds):
    curve = sung(key, seconds)
    strings = saw(curve) + saw(curve * 1.008, 0.3) + 0.6 * pulse(curve / 2, 0.3)
    return plucked(1.0 * lowpass(drive(strings, 3.5), 3400, resonance=1.2), 0.8)


def music_box(key, seconds):
    ringing = max(seconds, 0.9)
    curve = glide(ringing, key_pitch(key))
    return 1.1 * decay(clang(curve, 4, 0.9 * np.exp(-clock(ringing) / 0.08)) + 0.3 * triangle(curve), 4)


def thin_pluck(key, seconds):
    return plucked(lowpass(pulse(glide(seconds, key_pitch(key)), 0.125), 4500), 0.25, 0.015)


def soft_pad(key, seconds):
    curve = glide(seconds, key_pitch(key))
    return edges(lowpass(saw(curve * 0.997) + saw(curve * 1.003, 0.4), 1300) / 2, 0.06, 0.12)


def chip_bass(key, seconds):
    curve = glide(seconds, key_pitch(key))
    stepped = np.round(triangle(curve) * 8) / 8
    return plucked(lowpass(stepped + 0.3 * pulse(curve, 0.3), 1900), 0.75, 0.015)


def chugging_bass(key, seconds):
    curve = glide(seconds, key_pitch(key))
    power_chord = drive(saw(curve) + 0.7 * saw(curve * 1.5) + 0.5 * saw(curve * 2.01), 5)
    return plucked(0.6 * lowpass(power_chord, 1200) - 0.6 * sine(curve), 0.55, 0.015)


def drum_kit():
    """The drums by the letters that patterns use: signal and pan."""
    snare = layer(full(decay(highpass(noise(0.17), 1100), 4.5)), 1.4 * foley.thump(0.09, 190))
    return {
        "k": (0.42 * layer(1.7 * foley.thump(0.15, 60), 0.25 * foley.snap(2500, 0.01)), 0.0),
        "s": (0.3 * lowpass(snare, 9000), 0.0),
        "r": (0.17 * foley.knock(820, 0.06), -0.15),
        "h": (0.09 * full(decay(highpass(noise(0.04), 7000))), 0.3),
        "o": (0.08 * full(decay(highpass(noise(0.16), 6000), 3)), 0.3),
        "t": (0.55 * foley.thump(0.14, 150), -0.3),
        "l": (0.6 * foley.thump(0.18, 100), 0.3),
        "c": (0.15 * full(decay(highpass(noise(1.1), 4200), 4.5)), -0.25),
    }


@dataclass(frozen=True)
class Style:
    """How the band plays a passage. Patterns have one character per sixteenth; "." rests and "=" holds."""

    lead: object = bright_lead
    harmony: bool = False  # A second voice on the chord note below the melody.
    bass: str = ""  # Letters of BASS_STEPS.
    bass_voice: object = chip_bass
    arpeggio: str = ""  # Digits count up the chord; "x" strikes all of it.
    arpeggio_voice: object = thin_pluck
    pad: bool = False
    toll: bool = False  # A bell on every other bar.
    drums: tuple = ()  # Letters of the drum kit.
    fill: str = ""  # Replaces the drums at the end of the passage's last bar.
    crash: bool = True


def strokes(pattern):
    """(start in sixteenths, length in sixteenths, character) of each stroke."""
    return [(found.start(), len(found.group()), found.group()[0]) for found in re.finditer(r"[^.=]=*", pattern)]


class Band:
    """Plays bars one after another onto a stereo tape."""

    RING_OUT = 3.0

    def __init__(self, bars, seconds):
        self.bar_seconds = seconds / bars
        self.step = self.bar_seconds / STEPS
        self.tape = np.zeros((samples(seconds + self.RING_OUT), 2))
        self.now = 0.0
        self.kit = drum_kit()

    def play(self, bars, style):
        for index, bar in enumerate(bars):
            self._melody(bar, style)
            self._bass(bar, style)
            self._chords(bar, style)
            if style.toll and index % 2 == 0:
                self._put(0, 0.16 * foley.ring(2.4, key_pitch(key_number("C4") + bar.root)), -0.3)
            self._drums(style, first=index == 0, last=index == len(bars) - 1)
            self.now += self.bar_seconds

    def _put(self, step, signal, pan=0.0):
        start = samples(self.now + step * self.step)
        self.tape[start : start + len(signal)] += np.outer(signal, (np.sqrt(1 - pan), np.sqrt(1 + pan)))

    def _melody(self, bar, style):
        for start, eighths, key in bar.notes:
            seconds = eighths * 2 * self.step
            note = 0.21 * style.lead(key, seconds)
            self._put(start * 2, note)
            self._put(start * 2 + 3, 0.24 * lowpass(note, 2800), -0.8)
            self._put(start * 2 + 6, 0.12 * lowpass(note, 1800), 0.8)
            if style.harmony:
                below = bar.chord_keys(key - 14)[-1]
                self._put(start * 2, 0.1 * round_lead(below, seconds), 0.45)

    def _bass(self, bar, style):
        root = LOWEST_BASS + (bar.root - LOWEST_BASS) % 12
        for start, steps, letter in strokes(style.bass):
            self._put(start, 0.18 * style.bass_voice(root + BASS_STEPS[letter], steps * self.step))

    def _chords(self, bar, style):
        keys = bar.chord_keys(LOWEST_CHORD_NOTE)
        ladder = keys + [key + 12 for key in keys]
        for start, steps, digit in strokes(style.arpeggio):
            struck, gain = (ladder[1:4], 0.06) if digit == "x" else ([ladder[int(digit)]], 0.085)
            for key in struck:
                self._put(start, gain * style.arpeggio_voice(key, steps * self.step), -0.45)
        if style.pad:
            for index, key in enumerate(keys):
                self._put(0, 0.075 * soft_pad(key, self.bar_seconds + 0.1), 0.6 if index % 2 else -0.6)

    def _drums(self, style, first, last):
        fill = style.fill if last else ""
        patterns = [pattern[: STEPS - len(fill)] for pattern in style.drums] + [fill.rjust(STEPS, ".")]
        if first and style.crash:
            patterns.append("c")
        for pattern in patterns:
            for start, _, letter in strokes(pattern):
                signal, pan = self.kit[letter]
                self._put(start, signal * (0.7 if start % 2 else 1.0), pan)


def _perform(name, seconds, passages):
    reseed(name)
    band = Band(sum(len(bars) for bars, _ in passages), seconds)
    for bars, style in passages:
        band.play(bars, style)
    return highpass(np.column_stack([reverb(side, 0.9, 0.13) for side in band.tape.T]), 35)


def _write(name, signal, gain):
    master.write(f"Music/{name}", master.round_peaks(signal * gain), quality=3)


def section(name, seconds, *passages, tail=TAIL, gain=1.0):
    """Bakes passages, each (bars, style), at the tempo that makes them last exactly `seconds`."""
    signal = _perform(name, seconds, passages)[: samples(seconds + tail)]
    _write(name, edges(signal, 0.0005, max(tail / 2, 0.02)), gain)


def looping_section(name, seconds, *passages, gain=1.0):
    """The same, with all that rings past the end laid under the start."""
    signal = _perform(name, seconds, passages)
    period = samples(seconds)
    _write(name, layer(signal[:period], signal[period:]), gain)
