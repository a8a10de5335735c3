"""Traps and weapons: going off, rearming, running and breaking."""

from kit.foley import (
    air, blade, blast, boing, bubble, clank, grit, horn, knock, ratchet, ring, rumble, snap, thump, whoosh, zip_tone,
)
from kit.master import HUGE, LOUD, MEDIUM, QUIET, effect, loop
from kit.synth import (
    at, bandpass, chance, clang, decay, drive, full, glide, layer, lowpass, pulse, reverb, saw, scatter, shape, tremolo,
    vibrato, wander,
)


@effect("SoundsOften/Eskimo_SpearToss")
def spear_toss():
    flight = tremolo(whoosh(0.4, 2800, 1300, resonance=6), 28, 0.6)
    return layer(0.4 * knock(300), whoosh(0.2, 500, 2600), at(0.08, 0.7 * flight))


@effect("SoundsOften/BombTic", QUIET + 2)
def bomb_tick():
    return layer(knock(1250, 0.05), 0.35 * horn("A6", 0.07), 0.15 * decay(air(0.15, 6000)))


@effect("Sounds/Bomb_TooLate", HUGE)
def bomb():
    return reverb(layer(0.3 * zip_tone(0.09, 1760, 2400), at(0.08, layer(blast(1.5, 5200), 0.3 * ring(0.7, 240)))), 0.7)


@effect("Sounds/TreeDestroyed", LOUD - 1)
def tree_destroyed():
    splinters = scatter(0.28, 12, lambda: knock(chance.uniform(250, 950), 0.06))
    needles = shape(air(0.7, 3800, 2200) * (1 + wander(0.7, 40)), 0.3, 1, 0.3, 0)
    return layer(snap(1500, 0.08), 0.8 * thump(0.25, 90), knock(170, 0.2), 0.6 * splinters, 0.2 * needles)


@effect("Sounds/TrapDestroyed", LOUD - 1)
def trap_destroyed():
    bolts = scatter(0.5, 9, lambda: clank(chance.uniform(700, 2300), 0.16))
    spring = boing(0.45, 420, 300)
    return layer(clank(310, 0.55), 0.7 * blast(0.45, 4000), at(0.06, 0.35 * bolts), at(0.15, 0.25 * spring))


@effect("Sounds/SpikerActivated", LOUD - 1)
def spiker():
    return layer(0.7 * thump(0.12, 130), 0.6 * snap(5000, 0.08), blade(0.45, 1900))


@effect("Sounds/BearTrapActivated", LOUD)
def bear_trap():
    jaws = layer(drive(clank(480, 0.35), 2.5), thump(0.14, 120), at(0.06, 0.3 * ratchet(4, 0.04, 1900, 1500)))
    return layer(0.4 * clank(1500, 0.04), at(0.045, jaws))


@effect("Sounds/ImpalerMatActivated", LOUD - 1)
def impaler_mat():
    spikes = [at(n * 0.035, 0.6 * blade(0.3, hertz)) for n, hertz in enumerate((1500, 2100, 1750, 2500))]
    return layer(knock(160, 0.15), 0.6 * thump(0.2, 90), *spikes)


@effect("Sounds/SliceTosserShoot")
def slice_tosser():
    disc = tremolo(layer(whoosh(0.55, 3400, 1500, resonance=6), 0.4 * ring(0.55, 1650)), 32, 0.8)
    return layer(0.8 * thump(0.1, 150), 0.6 * clank(620, 0.1), at(0.03, disc))


@effect("Sounds/Guillotine_HitGround", LOUD)
def guillotine():
    chop = layer(thump(0.35, 66), knock(140, 0.2), 0.6 * clank(560, 0.7))
    return layer(0.4 * shape(air(0.1, 1800, 4200, resonance=5), 0.2, 1), at(0.09, chop))


@effect("Sounds/TrapRearm", QUIET + 1)
def trap_rearm():
    return layer(0.6 * ratchet(7, 0.06, 700, 1200), at(0.46, clank(400, 0.16)))


@effect("Sounds/ImpalerMatRearm", QUIET + 1)
def impaler_mat_rearm():
    sink = shape(air(0.4, 3200, 1100, resonance=8), 0.2, 1, 0.6)
    return layer(0.6 * sink, 0.3 * ratchet(4, 0.09, 1300, 800), at(0.39, knock(200, 0.14)))


@loop("SoundsOften/SawLoop", 1.5, HUGE)
def circular_saw(seconds):
    teeth = saw(vibrato(glide(seconds, 760), 2, 0.02)) + 0.6 * saw(vibrato(glide(seconds, 1146), 2, 0.02))
    motor = lowpass(pulse(glide(seconds, 96), 0.3), 700)
    return lowpass(tremolo(0.45 * teeth + air(seconds, 3600, resonance=2), 24, 0.4) + 0.4 * motor, 6500)


@loop("Sounds/AcidLoop", 3, MEDIUM - 1)
def acid(seconds):
    bubbles = scatter(seconds, 85, lambda: bubble(chance.uniform(450, 1500), 0.05))
    return layer(bubbles, 0.6 * grit(seconds, 5500, 700) + 0.15 * air(seconds, 6500))


@loop("Sounds/LavaLoop", 3.5, MEDIUM)
def lava(seconds):
    bubbles = scatter(seconds, 24, lambda: bubble(chance.uniform(90, 260), 0.17))
    return layer(bubbles, rumble(seconds, 190) + 0.5 * grit(seconds, 1900, 35))


@loop("Sounds/LaserSkullLoop", 1, MEDIUM)
def laser(seconds):
    hum = saw(glide(seconds, 110)) + saw(glide(seconds, 112))
    beam = clang(vibrato(glide(seconds, 440), 8, 0.02), 2, 2.2) + 0.5 * hum
    return lowpass(tremolo(beam, 16, 0.35), 4200) + 0.5 * grit(seconds, 4500, 160)


@loop("Sounds/GrinderLoop", 2, MEDIUM)
def grinder(seconds):
    motor = lowpass(drive(saw(glide(seconds, 58)) + pulse(glide(seconds, 87), 0.2), 2), 900)
    teeth = [at(n * 0.125, 0.6 * clank((260, 390, 310, 470)[n % 4], 0.14)) for n in range(int(seconds / 0.125))]
    return layer(0.4 * motor + tremolo(grit(seconds, 1100, 380), 8, 0.6), *teeth)


@loop("Sounds/WreckballLoop", 2.4, MEDIUM)
def wrecking_ball(seconds):
    swings_per_second = 2 / 2.4
    rush = air(seconds, vibrato(glide(seconds, 300), swings_per_second, 0.4), resonance=2)
    swing = tremolo(rush, swings_per_second, 0.85)
    creak = shape(full(bandpass(pulse(glide(0.35, 45, 80, 60), 0.05), 900, 1300, resonance=8)), 0, 1, 0)
    chain = scatter(seconds, 22, lambda: clank(chance.uniform(1200, 2100), 0.06))
    return layer(swing, 0.14 * chain, *[at(n * 1.2 + 1.0, 0.4 * creak) for n in range(2)])
