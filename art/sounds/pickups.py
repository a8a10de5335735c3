"""Pickups and power-ups. Their notes are in the run music's key, C major and A minor."""

from kit.foley import (
    air, boing, bubble, chime, chord, clank, horn, knock, ring, run, snap, sparkle, thump, whoosh, zip_tone,
)
from kit.master import LOUD, QUIET, effect
from kit.synth import (
    at, chance, clang, decay, echo, glide, layer, lowpass, reverb, scatter, shape, sine, tremolo, triangle, vibrato,
)


@effect("Sounds/Bonuses_Treasure", LOUD - 2)
def treasure():
    coins = scatter(0.55, 16, lambda: ring(0.14, chance.uniform(2100, 3600)))
    return reverb(layer(0.7 * knock(180), 0.4 * coins, at(0.04, run("G5 C6 E6 G6 C7", 0.06, 0.45))))


@effect("SoundsOften/Bonuses_Skully", QUIET)
def skully():
    return layer(0.5 * knock(880, 0.04), 0.5 * chime("C6", 0.07), at(0.035, chime("G6", 0.24)))


@effect("Sounds/Bonuses_Buck")
def buck():
    rustle = decay(tremolo(air(0.13, 3500), 45, 0.9), 2)
    return reverb(layer(0.7 * rustle, at(0.07, run("A5 E6", 0.06, 0.2)), at(0.19, chord("A6 E7", 0.55, chime))))


@effect("Sounds/Bonuses_Life", LOUD - 2)
def life():
    heartbeat = layer(thump(0.14, 85), at(0.15, thump(0.18, 72)))
    return reverb(layer(heartbeat, 0.6 * run("F5 A5 C6", 0.075, 0.14, horn), at(0.25, chord("G5 C6 E6", 0.55))))


@effect("Sounds/Bonuses_MysteryBox")
def mystery_box():
    riddle = run("C5 D5 E5 F#5 G#5 A#5 C6", 0.05, 0.3)
    return reverb(layer(knock(240), echo(0.6 * riddle, 0.15), at(0.35, 0.4 * sparkle(0.4))))


@effect("Sounds/Bonuses_Shield")
def shield():
    field = shape(tremolo(clang(glide(0.6, 165, 440, 440), 2, 1.5), 22, 0.5), 0.2, 1, 0.6, 0)
    return reverb(layer(0.6 * field, at(0.18, 0.7 * ring(0.7, 880))))


@effect("SoundsOften/Bonuses_AdrenalineUP")
def adrenaline_up():
    return layer(0.6 * run("A4 C5 E5 A5 C6", 0.05, 0.11, horn), whoosh(0.45, 600, 4500), 0.6 * thump(0.14, 90))


@effect("SoundsOften/Bonuses_AdrenalineDOWN", QUIET + 2)
def adrenaline_down():
    return layer(lowpass(run("E5 C5 A4 E4", 0.08, 0.15, horn), 3500, 600), 0.6 * whoosh(0.45, 2200, 300))


@effect("SoundsOften/Event_AdrenalineBonus")
def adrenaline_bonus():
    return echo(layer(0.6 * snap(3000), run("E5 A5", 0.06, 0.1, horn), at(0.12, chord("C6 E6 A6", 0.3, chime))), 0.11)


@effect("SoundsOften/BonusPoints", QUIET + 1)
def bonus_points():
    return layer(0.4 * bubble(500), run("G5 D6 G6", 0.04, 0.18))


@effect("SoundsOften/LuckyBreak")
def lucky_break():
    relief = shape(sine(vibrato(glide(0.3, 900, 1900, 1300), 9, 0.02)), 0.2, 0.6, 0)
    return reverb(layer(relief, at(0.22, run("D6 G6 A6 D7", 0.055, 0.3)), at(0.3, 0.3 * sparkle(0.35))))


@effect("Sounds/ResurrectUse", LOUD)
def resurrect():
    choir = shape(chord("C4 G4 C5 E5 G5", 1.5), 0, 0.8, 1, 0.7, 0)
    harp = run("C5 E5 G5 C6 E6 G6 C7", 0.08, 0.5)
    return reverb(layer(1.6 * choir, 0.5 * harp, 0.4 * whoosh(1.0, 400, 6000), at(0.6, 0.3 * sparkle(0.8))), 1.0, 0.4)


@effect("Sounds/ShieldUse", LOUD)
def shield_use():
    shards = scatter(0.3, 14, lambda: ring(0.2, chance.uniform(1800, 4200)))
    return reverb(layer(clank(440, 0.6), 0.7 * thump(0.2, 100), 0.35 * shards, 0.35 * zip_tone(0.35, 1200, 200)))


@effect("Sounds/SafetySpringUse", LOUD - 1)
def safety_spring():
    return layer(0.6 * clank(520, 0.12), boing(0.8, 130, 330, 420, 460), 0.3 * boing(0.6, 395, 1250))


@effect("Sounds/Respawn")
def respawn():
    gather = shape(tremolo(triangle(glide(0.4, 220, 1320)), 30, 0.8), 0.1, 0.4, 0.6)
    pop = layer(bubble(350), chord("A5 E6", 0.45, chime))
    return reverb(layer(gather, 0.4 * whoosh(0.5, 800, 5000), at(0.38, pop)))
