"""The warning siren, meteors, lightning and the blizzard."""

from kit.foley import air, blast, crunch, grit, knock, rumble, snap, thump, thunder, whoosh
from kit.master import HUGE, LOUD, MEDIUM, effect, loop
from kit.synth import (
    at, bandpass, chance, decay, drive, full, glide, layer, lowpass, pulse, reverb, saw, scatter, shape, sine, triangle,
    wander,
)


@effect("Sounds/WeatherWarning", LOUD - 2)
def warning():
    curve = glide(1.7, 330, 620, 660, 440, 620, 660, 300)
    siren = shape(lowpass(saw(curve) + saw(curve * 1.19), 2000), 0.3, 1, 1, 1, 1, 0)
    return reverb(layer(0.4 * siren, 0.6 * thunder(1.8, 700)), 0.8, 0.4)


@effect("SoundsOften/MeteorSpawn", LOUD - 1)
def meteor_spawn():
    fire = shape(rumble(1.1, 700) + 0.6 * grit(1.1, 2000, 200), 0, 0.5, 1, 0)
    return layer(fire, whoosh(1.1, 4000, 600, resonance=4), 0.2 * shape(sine(glide(1.1, 2300, 700)), 0, 1, 0.7, 0))


@effect("SoundsOften/MeteorExplosion1", HUGE)
def meteor_boom():
    return layer(blast(1.2, 3000), at(0.1, 0.3 * crunch(0.7, 1200)))


@effect("SoundsOften/MeteorExplosion2", HUGE)
def meteor_double_boom():
    return layer(0.8 * blast(0.6, 5500), at(0.13, blast(1.2, 1900)))


@effect("SoundsOften/MeteorExplosion3", HUGE)
def meteor_shatter():
    stones = scatter(0.7, 10, lambda: knock(chance.uniform(300, 900), 0.05))
    return layer(blast(0.95, 6500), at(0.15, 0.3 * stones))


@effect("SoundsOften/MeteorImpact", HUGE)
def meteor_impact():
    steam = shape(air(0.9, 5500, 3800), 0, 1, 0.4, 0)
    return layer(thump(0.55, 52), crunch(0.5, 650), 0.7 * knock(130, 0.2), 0.25 * steam)


@effect("Sounds/LightningStart", HUGE - 1)
def lightning_start():
    zap = decay(drive(saw(glide(0.25, 2600, 140) * 2 ** wander(0.25, 160)), 3), 3)
    return layer(snap(4200, 0.14), 0.5 * zap, at(0.05, snap(2500, 0.2)), at(0.06, thunder(1.8, 3800)))


@loop("SoundsOften/LightningLoop", 2, MEDIUM - 3)
def lightning(seconds):
    arc = full(bandpass(pulse(glide(seconds, 100), 0.08), 1700 * 2 ** wander(seconds, 30), resonance=2))
    hum = triangle(glide(seconds, 100))
    return arc * (0.7 + 0.3 * wander(seconds, 25)) + 0.8 * grit(seconds, 4000, 110) + 0.15 * hum


@effect("Sounds/LightningBackground")
def distant_thunder():
    return layer(shape(thunder(2.2, 900), 0.2, 1, 1, 0.8, 0), at(0.7, 0.6 * thunder(2.0, 600)))


@loop("SoundsOften/BlizzardLoop", 5, LOUD - 2)
def blizzard(seconds):
    gusts = wander(seconds, 1.4)
    howl = air(seconds, 520 * 2 ** (0.6 * gusts), resonance=14)
    howl += 0.6 * air(seconds, 930 * 2 ** (0.5 * gusts), resonance=18)
    return howl + (0.35 + 0.15 * gusts) * air(seconds, 2800, resonance=0.6) + 0.5 * rumble(seconds, 240)
