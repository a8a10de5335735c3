"""Buttons, pop-ups, fanfares and the race's starting signals."""

from kit.foley import air, bubble, chime, chord, horn, knock, ratchet, ring, run, snap, sparkle, thump, whoosh
from kit.master import LOUD, QUIET, effect
from kit.synth import at, chance, decay, glide, layer, reverb, scatter, shape, sine, tremolo


@effect("SoundsGUI/Click", QUIET + 2)
def click():
    return layer(knock(740, 0.05), 0.7 * bubble(520, 0.06), at(0.02, 0.25 * chime("G6", 0.07)))


@effect("Sounds/Click", QUIET + 2)
def credits_click():
    return layer(knock(560, 0.06), at(0.03, 0.5 * chime("C6", 0.12)))


@effect("SoundsGUI/Purchase", LOUD - 2)
def purchase():
    drawer = layer(ratchet(3, 0.035, 900, 1300), at(0.11, thump(0.1, 150)))
    coins = scatter(0.3, 8, lambda: ring(0.12, chance.uniform(2400, 3800)))
    return reverb(layer(0.6 * drawer, at(0.13, chord("C6 G6 E7", 0.8, chime)), at(0.2, 0.3 * coins)))


@effect("SoundsGUI/PopUp-in", QUIET + 1)
def popup_in():
    return layer(0.5 * whoosh(0.18, 700, 3000), at(0.06, bubble(330, 0.11)), at(0.13, 0.4 * chime("C6", 0.16)))


@effect("SoundsGUI/PopUp-Out", QUIET)
def popup_out():
    return layer(0.5 * whoosh(0.2, 2800, 600), decay(sine(glide(0.14, 760, 560, 260)), 3, attack=0.01))


@effect("SoundsGUI/SlideLeft", QUIET + 1)
def slide():
    return layer(whoosh(0.28, 900, 3400, 1800, resonance=1.4), at(0.23, 0.6 * knock(480, 0.07)))


@effect("SoundsGUI/Mission-StarAssigned")
def star():
    return reverb(layer(0.7 * thump(0.12, 140), run("E6 G6 C7", 0.03, 0.6), at(0.08, 0.5 * sparkle(0.45))))


@effect("SoundsGUI/LevelUp", LOUD)
def level_up():
    climb = layer(run("G4 C5 E5 G5", 0.085, 0.12, horn), at(0.4, chord("F5 A5", 0.17)), at(0.58, chord("G5 B5", 0.17)))
    cymbal = decay(air(1.0, 7000))
    arrival = layer(1.4 * chord("C4 E5 G5 C6", 1.0), thump(0.3, 65), 0.3 * cymbal, 0.4 * sparkle(0.9, 16))
    return reverb(layer(0.8 * climb, at(0.78, arrival)), 0.8)


@effect("Sounds/MissionComplete", LOUD - 1)
def mission_complete():
    arrival = layer(1.3 * chord("E5 G5 C6", 0.65), 0.4 * sparkle(0.6))
    return reverb(layer(0.8 * run("E5 G5 D5 A5", 0.09, 0.12, horn), at(0.38, arrival)))


@effect("Sounds/NewHighscore", LOUD)
def new_highscore():
    steps = [at(n * 0.17, chord(notes, 0.16)) for n, notes in enumerate(("C5 F5 A5", "C5 F5 A5", "D5 G5 B5"))]
    roll = shape(tremolo(air(0.55, 2400, resonance=0.6), 24, 0.8), 0.1, 0.5)
    arrival = layer(1.3 * chord("G5 C6 E6", 0.9), thump(0.3, 70), 0.5 * sparkle(1.0, 20))
    return reverb(layer(*steps, roll, at(0.55, arrival)), 0.8)


@effect("Sounds/RaceCountdown", LOUD - 2)
def race_countdown():
    return reverb(layer(chord("G4 G5", 0.24), 0.5 * knock(392)), 0.4)


@effect("Sounds/RaceStart", LOUD)
def race_start():
    pistol = layer(0.8 * snap(1800, 0.12), 0.6 * thump(0.2, 90))
    return reverb(layer(chord("C5 G5 C6", 0.8), pistol, 0.4 * whoosh(0.8, 600, 4000)))
