"""The board on snow: sliding, jumping, landing and bumping into things."""

from kit.foley import air, blast, boing, crunch, grit, knock, rumble, run, snap, sparkle, thump, whoosh, zip_tone
from kit.master import HUGE, LOUD, MEDIUM, QUIET, effect, loop
from kit.synth import at, clang, decay, drive, full, glide, layer, lowpass, reverb, saw, shape, tremolo, vibrato, wander


@loop("SoundsOften/Action_SlidingLoop", 3, MEDIUM - 2)
def sliding(seconds):
    hiss = lowpass(air(seconds, 1500 * 2 ** (0.4 * wander(seconds, 3)), resonance=0.7), 5000)
    return hiss * (1 + 0.2 * wander(seconds, 7)) + 0.5 * grit(seconds, 2200, 500) + 0.6 * rumble(seconds, 260)


@loop("SoundsOften/Action_SlidingSprintLoop", 2.5, MEDIUM + 1)
def sprinting(seconds):
    spray = lowpass(air(seconds, 2600, resonance=0.7), 7000) * (1 + 0.3 * wander(seconds, 16))
    wind = air(seconds, 850 * 2 ** (0.3 * wander(seconds, 2)), resonance=7)
    return spray + 0.7 * wind + 0.4 * grit(seconds, 3200, 900) + 0.7 * rumble(seconds, 340)


@effect("SoundsOften/Action_Jump", LOUD)
def jump():
    push = layer(0.7 * crunch(0.12, 1800), 0.5 * thump(0.1, 130))
    return layer(push, 0.4 * zip_tone(0.17, 240, 560), whoosh(0.3, 600, 2400))


@effect("SoundsOften/Action_DoubleJump", LOUD)
def double_jump():
    spin = tremolo(whoosh(0.42, 900, 3600), 16, 0.7)
    return layer(spin, 0.35 * zip_tone(0.09, 390, 620), at(0.08, 0.35 * zip_tone(0.18, 560, 1170)))


@effect("SoundsOften/Action_Brake", LOUD)
def brake():
    scrape = tremolo(air(0.6, 3200, 1700, 800, resonance=1.1), 34, 0.5)
    return layer(shape(scrape + 0.8 * grit(0.6, 1500, 700), 0.6, 1, 0.7, 0.3, 0), 0.6 * crunch(0.2, 900))


@effect("SoundsOften/Action_Accelerate", HUGE)
def accelerate():
    return layer(whoosh(0.75, 350, 1400, 4200), 0.2 * shape(lowpass(saw(glide(0.6, 90, 330)), 1200), 0, 1, 0))


@effect("SoundsOften/Action_Obstacle bounce", HUGE)
def obstacle_bounce():
    return layer(thump(0.2, 100), 0.7 * knock(260), at(0.02, 0.6 * boing(0.35, 150, 260)))


@effect("SoundsOften/Action_TripStart", HUGE)
def trip():
    stumble = layer(knock(330), at(0.08, 0.7 * knock(250)), at(0.19, 0.5 * knock(290)))
    return layer(stumble, 0.7 * thump(0.15, 110), 0.6 * crunch(0.35, 1400), at(0.05, 0.25 * zip_tone(0.3, 700, 300)))


@effect("SoundsOften/Action_LandHardest", HUGE + 1)
def land_hardest():
    return layer(thump(0.4, 62), crunch(0.55, 900), 0.6 * knock(150, 0.16), at(0.17, 0.45 * crunch(0.3, 1500)))


@effect("SoundsOften/Action_SideImpact", LOUD + 1)
def side_impact():
    return layer(0.8 * thump(0.14, 120), knock(210), 0.7 * decay(air(0.3, 2400, 900), 3))


@effect("SoundsOften/Action_Smack1", HUGE)
def smack_high():
    return drive(layer(snap(1900, 0.09), thump(0.16, 140), 0.4 * knock(420)), 2)


@effect("SoundsOften/Action_Smack2", HUGE)
def smack_low():
    return drive(layer(snap(1100, 0.12), thump(0.22, 95), at(0.025, 0.6 * snap(2600, 0.05))), 2.4)


@effect("SoundsOften/Action_LandEasy", QUIET + 1)
def land_easy():
    return layer(0.5 * thump(0.12, 105), crunch(0.24, 1600))


@effect("SoundsOften/Action_LandHard")
def land_hard():
    return layer(thump(0.25, 78), crunch(0.38, 1200), 0.4 * knock(190))


@effect("SoundsOften/Action_Dive")
def dive():
    return layer(whoosh(0.34, 3800, 1400, 380, resonance=3), 0.3 * zip_tone(0.28, 900, 160))


@loop("SoundsOften/Action_RailJump", 1.5, QUIET + 1)
def rail_grind(seconds):
    steel = sum(air(seconds, hertz, resonance=45) for hertz in (620, 1130, 1790, 2870))
    return tremolo(0.5 * steel + 0.8 * grit(seconds, 4200, 260) + 0.5 * rumble(seconds, 220), 12, 0.3)


@effect("SoundsOften/Event_NearMiss")
def near_miss():
    return layer(whoosh(0.3, 1500, 4200, 700, resonance=3.5), at(0.1, 0.3 * run("A5 E6", 0.05, 0.22)))


@effect("Sounds/Portal_Start", LOUD)
def portal_start():
    swirl = clang(vibrato(glide(1.0, 110, 260, 1200), 9, 0.08), 1.5, 2.5)
    return reverb(layer(shape(swirl, 0.3, 0.6, 0.5, 0), whoosh(1.1, 300, 5000), at(0.6, 0.4 * sparkle(0.5))), 0.8, 0.4)


@effect("Sounds/Portal_End", LOUD)
def portal_end():
    swirl = clang(vibrato(glide(0.7, 1300, 300, 150), 11, 0.08), 1.5, 2)
    return reverb(layer(decay(swirl, 3), 0.7 * thump(0.3, 80), whoosh(0.6, 4500, 400), 0.3 * sparkle(0.4)), 0.7, 0.35)


@effect("Sounds/Warp_Start", LOUD)
def warp_start():
    charge = shape(lowpass(saw(glide(0.55, 80, 200, 900)), 400, 6000, resonance=3), 0.1, 0.3, 0.5)
    return layer(charge, at(0.5, 0.8 * blast(0.7, 5000)), at(0.4, whoosh(0.9, 1200, 4800)))


@effect("Sounds/Warp_End", LOUD - 2)
def warp_end():
    wind_down = shape(lowpass(saw(glide(0.9, 800, 170, 60)), 5000, 250, resonance=3), 0.5, 0.3, 0)
    return layer(wind_down, whoosh(0.8, 4000, 300), 0.6 * thump(0.25, 90))


@loop("SoundsOften/Warp_Loop", 2, MEDIUM - 1)
def warp(seconds):
    drone = sum(saw(glide(seconds, hertz)) for hertz in (110, 110.5, 165, 221))
    swept = full(lowpass(drone, vibrato(glide(seconds, 1300), 2, 0.6), resonance=3))
    return swept + 0.7 * tremolo(air(seconds, 2600, resonance=1), 8, 0.4)
