"""The raiders and the penguin. They face +z and flip about their origin, which is a metre above the snow."""

from kit.modelling import *
from models.characters._wardrobe import CHARCOAL, CREAM, LEATHER, fluff

SNOW_LEVEL = -1.0
HIP = Vector((0.19, -0.5, 0))
SHOULDER = Vector((0.34, 0.05, 0))
HAND = Vector((0.66, -0.2, 0.22))
HEAD = Vector((0, 0.5, 0.04))
LEFT = Vector((-1, 1, 1))


def parka(colour, sash):
    profile = [(0, -0.5), (0.48, -0.52), (0.5, -0.42), (0.44, -0.38), (0.42, -0.2), (0.41, -0.08), (0.34, 0.12),
               (0.15, 0.24)]
    return lathe(profile, [darker(colour), CREAM, CREAM, colour, sash, colour, colour], 8,
                 False).smooth(70).scale(1, 1, 0.88)


def hooded_head(colour, mask):
    hood = lathe([(0.33, -0.2), (0.39, 0.02), (0.35, 0.15), (0.29, 0.27), (0, 0.5)], [colour, colour, mask, colour], 8,
                 False).smooth(80)
    hood += ball(0.1, CREAM, 5, 3).move(y=0.52)
    ruff = fluff(0.32, 0.095, CREAM, 3).move(y=-0.2)
    face = dome((0.3, 0.14, 0.3), CHARCOAL, 8, 2).turn(x=90).move(z=0.18)
    face = face.paint(mask, lambda centre, normal: centre.y < -0.02)
    lens = lathe([(0.125, 0), (0.115, 0.09), (0.085, 0.09), (0, 0.1)], [STEEL, SILVER, ORANGE], 6, caps=False)
    scowl = box((0.27, 0.06, 0.13), CHARCOAL).turn(z=18).move(0.12, 0.145, 0.32)
    goggle = lens.turn(90, 12).move(0.115, 0.05, 0.26) + scowl
    return ((hood + ruff).turn(x=-90) + face + goggle.mirrored()).move(*HEAD)


def arm(colour, pole):
    sleeve = tube([SHOULDER * 0.8, SHOULDER.lerp(HAND, 0.8)], [0.14, 0.11], colour, 5, caps=False)
    limb = sleeve + ball(0.135, CHARCOAL, 6, 3).move(*HAND)
    if pole:
        stick = tube([(0, 0.2, 0), (0, -0.95, 0)], 0.025, SILVER, 3) + cone(0.1, 0.06, RED, 4).move(y=-0.82)
        limb += stick.turn(42, 0, 8).move(*HAND)
    return limb


def leg(ski):
    limb = tube([HIP, (0.24, -0.7, 0.1), (0.25, -0.85, 0)], 0.13, CHARCOAL, 5, caps=False)
    limb += dome((0.14, 0.2, 0.23), LEATHER, 6, 2).move(0.25, SNOW_LEVEL + 0.05, 0.06)
    if ski:
        stations = ((-0.9, 0.04, 0.11), (0.75, 0, 0.12), (1.0, 0.08, 0.1), (1.15, 0.26, 0.02))
        rings = [[(x * half, rise + y, z) for x, y in ((1, 0), (1, 0.06), (-1, 0.06), (-1, 0))]
                 for z, rise, half in stations]
        limb += loft(rings, [ski, CREAM, CREAM]).move(0.25, SNOW_LEVEL)
    return limb


def add_bones(model):
    root = model.node("Root")
    torso = root.node("Torso", at=(0, HIP.y, 0))
    torso.node("Head", at=(0, 0.2, 0))
    for side, flip in (("Left", LEFT), ("Right", Vector((1, 1, 1)))):
        torso.node(side + "Arm", at=SHOULDER * flip)
        root.node(side + "Leg", at=HIP * flip)


def arms(pitch, spread, lag=0.0):
    return {"LeftArm": Offset(turn=(pitch + lag, 0, -spread)), "RightArm": Offset(turn=(pitch - lag, 0, spread))}


def skiing(phase, lean=1.0):
    sway = wave(phase) * lean
    pitch = (16 + 6 * wave(phase, 2, 0.1)) * lean
    return arms(22 * wave(phase, 2), 4, 10 * sway) | {
        "Root": Offset(turn=(0, 11 * sway, -7 * sway), move=(0.12 * sway, 0.03 * abs(sway), 0)),
        "Torso": Offset(turn=(pitch, -12 * sway, 4 * sway), move=(0, -0.04 - 0.04 * wave(phase, 2), 0)),
        "Head": Offset(turn=(-14 * lean, 0, 0))}


def leaping(phase):
    return arms(-20, 55 + 12 * wave(phase)) | {
        "Torso": Offset(turn=(6, 0, 0)),
        "LeftLeg": Offset(turn=(-22, -16, -22)), "RightLeg": Offset(turn=(-22, 16, 22))}


def sprawling(phase):
    return arms(0, 60, 50 * wave(phase, 2)) | {
        "Head": Offset(turn=(-20, 25 * wave(phase), 0)), "LeftLeg": Offset(turn=(40 * wave(phase, 2), -30, -35)),
        "RightLeg": Offset(turn=(-40 * wave(phase, 2), 30, 35))}


def aiming(phase):
    return {"Torso": Offset(turn=(-6, 22, 3 * wave(phase)), move=(0, 0.02 * wave(phase, 2), 0)),
            "Head": Offset(turn=(6, -22, 0)),
            "RightArm": Offset(turn=(0, 8, 72 + 6 * wave(phase, 2))), "LeftArm": Offset(turn=(-35, 30, -15))}


def throwing(phase):
    """The spear leaves at 0.25 s of the clip's 0.6."""
    wound = aiming(0) | {"Torso": Offset(turn=(-20, 48, 0)), "RightArm": Offset(turn=(-25, 25, 72))}
    loosed = {"Torso": Offset(turn=(26, -32, 0)), "Head": Offset(turn=(-20, 28, 0)),
              "RightArm": Offset(turn=(45, -25, 70)), "LeftArm": Offset(turn=(40, 0, 0))}
    return keyed((0, aiming(0)), (0.25, wound), (0.45, loosed), (0.65, loosed), (1, aiming(0)))(phase)


def raider(name, colour, sash, ski, load=Mesh(), trailer=Mesh()):
    """`load` is strapped to his back; `trailer` rides on the snow."""
    model = Model(f"Chasers/{name}", occlusion=0.45)
    add_bones(model)
    mesh = (parka(colour, sash) + load).bind("Torso") + hooded_head(colour, sash).bind("Head") + trailer.bind("Root")
    for side, sign in (("Left", -1), ("Right", 1)):
        mesh += arm(colour, pole=bool(ski)).scale(sign, 1, 1).bind(side + "Arm")
        mesh += leg(ski).scale(sign, 1, 1).bind(side + "Leg")
    model.node("NpcMesh", mesh)
    return model


def save_skier(model, lean=1.0):
    model.clip("ride", 1.4, lambda phase: skiing(phase, lean))
    model.clip("jump", 0.5, leaping)
    model.clip("dead", 0.7, sprawling)
    model.save()


def porter(name, colour, sash, load):
    model = raider(name, colour, sash, ski=sash, load=load.move(0, 0, -0.62))
    model.find("Torso").node("CarrierPoint", at=(0, 1.25, -0.75))
    save_skier(model, lean=0.5)


def basket():
    wicker = lathe([(0.22, -0.3), (0.3, 0), (0.33, 0.12), (0.4, 0.42), (0.47, 0.45), (0.47, 0.55), (0, 0.4)],
                   [PALE_WOOD, WOOD, PALE_WOOD, WOOD, GOLD, LEATHER], 7)
    return wicker.turn(x=-10)


def powder_keg():
    keg = lathe([(0.3, -0.3), (0.37, -0.14), (0.39, -0.04), (0.39, 0.28), (0.37, 0.38), (0.3, 0.54)],
                [WOOD, STEEL, RED, STEEL, WOOD], 8)
    return (keg + lettering("TNT", 0.13, CREAM).scale(0.85, 1.3, 1).move(0, 0.12, -0.37)).turn(x=-8)


def sledge_team():
    runner = tube([(0.42, 0.04, -2.0), (0.42, 0.04, -0.95), (0.42, 0.2, -0.72), (0.42, 0.5, -0.6)], 0.05, RED, 4)
    posts = box((0.08, 0.45, 0.08), WOOD).row(2, z=0.7).move(0.42, 0.27, -1.45)
    rope = tube([(0.42, 0.5, -0.6), (0.2, 0.75, -0.2)], 0.025, CREAM, 3)
    deck = box((1.05, 0.07, 0.3), PALE_WOOD).row(3, z=0.34).move(0, 0.5, -1.45)
    sledge = ((runner + posts + rope).mirrored() + deck).move(y=SNOW_LEVEL)
    model = raider("raider_double", rgb("#5B4BC4"), GOLD, ski=RED, trailer=sledge)
    model.find("Root").node("ThrowerPoint", at=(0, 0.49, -1.45))
    save_skier(model, lean=0.4)


def thrower():
    model = raider("raider_thrower", rgb("#A8326E"), GOLD, ski=None)
    model.find("RightArm").node("SpearPoint", at=HAND)
    model.clip("aim", 1.2, aiming)
    model.clip("throw", 0.6, throwing)
    model.clip("dead", 0.7, sprawling)
    model.save()


def penguin():
    back, bill = rgb("#232C4D"), rgb("#FFA01F")
    plump = lathe([(0, -0.82), (0.38, -0.76), (0.52, -0.45), (0.48, -0.1), (0.34, 0.25), (0, 0.35)], back, 10,
                  False).smooth(85)
    plump = plump.paint(WHITE, lambda centre, normal: centre.z > abs(centre.x) * 0.6)
    ends = box((0.17, 0.04, 0.55), RED).move(z=-0.25).turn(-22, 22).mirrored().move(0, 0.2, -0.36)
    scarf = torus(0.34, 0.085, RED, 8, 4).move(y=0.19) + ends
    tail = cone(0.2, 0.4, lighter(back, 0.2), 4).turn(x=-100).move(0, -0.6, -0.35)
    eye = ball((0.11, 0.13, 0.06), WHITE, 6, 3) + ball((0.05, 0.06, 0.03), NAVY, 6, 3).move(-0.015, 0, 0.05)
    plume = join(cone(0.05, 0.42, GOLD, 3).turn(-35, 0, fan) for fan in (-45, -70, -95)).move(0.2, 0.2, 0.16)
    head = ball((0.37, 0.34, 0.35), back, 9, 5) + (eye.turn(y=24).move(0.14, 0.06, 0.295) + plume).mirrored()
    head += cone(0.14, 0.3, bill, 5).smooth().turn(x=96).scale(1.1, 0.7, 1).move(0, -0.08, 0.28)
    flipper = ball((0.36, 0.06, 0.17), back, 6, 3).turn(z=-24).move(0.66, -0.1)
    foot = hull([(0, 0.12, -0.05), (0, 0, -0.1), (-0.14, 0, 0.34), (0.14, 0, 0.34), (0, 0.05, 0.36)], bill).turn(y=20)

    scales = rgb("#3FA9C9")
    fish = lathe([(0.1, -0.8), (0.34, -0.3), (0.44, 0.25), (0.38, 0.6), (0.36, 0.66), (0, 1.1)],
                 [scales, scales, scales, PINK, lighter(scales, 0.4)], 6, caps=False)
    fish = fish.smooth().turn(x=90).scale(1, 0.28, 1)
    fish += extrude([(0, 0.1), (0.42, -0.45), (0, -0.28), (-0.42, -0.45)], 0.05, PINK).turn(x=135).move(0, 0.02, -0.75)
    fish += (ball(0.085, WHITE, 5, 3) + ball(0.045, NAVY, 4, 2).move(0, 0.06, 0.02)).move(0.12, 0.07, 0.78).mirrored()

    model = Model("Chasers/penguin", occlusion=0.35)
    add_bones(model)
    mesh = (plump + scarf + tail).bind("Torso") + head.move(0, 0.42, 0.04).bind("Head")
    mesh += fish.scale(1.3, 1, 1.2).move(y=-0.9).bind("Root")
    for side, sign in (("Left", -1), ("Right", 1)):
        mesh += flipper.scale(sign, 1, 1).bind(side + "Arm")
        mesh += foot.move(0.18, -0.81, 0.15).scale(sign, 1, 1).bind(side + "Leg")
    model.node("NpcMesh", mesh)
    model.clip("ride", 1.4, lambda phase: skiing(phase) | arms(0, 14 + 16 * wave(phase, 4), 12 * wave(phase)))
    model.clip("jump", 0.5, lambda phase: leaping(phase) | arms(0, 25 + 40 * wave(phase, 3)))
    model.clip("dead", 0.7, sprawling)
    model.save()


def spear():
    """The sledge thrower's spear, 2.2 m from butt to point along +z and centred, as its collider is: a wooden shaft
    bound with leather, a steel head with a red edge, and a tuft of fur behind the head."""
    shaft = tube([(0, 0, -1.1), (0, 0, 0.62)], 0.04, WOOD, 5)
    bindings = join(cylinder(0.055, 0.1, LEATHER, 5).turn(x=90).move(z=along) for along in (-0.2, 0.55))
    tuft = ball((0.12, 0.12, 0.16), CREAM, 5, 3).move(z=0.48)
    head = cone(0.11, 0.48, STEEL, 4).turn(x=90).scale(1, 0.35, 1).move(z=0.62)
    edge = cone(0.06, 0.2, RED, 4).turn(x=90).scale(1, 0.4, 1).move(z=0.9)
    model = Model("Chasers/raider_spear", occlusion=0.2)
    model.node("SpearMesh", shaft + bindings + tuft + head + edge)
    model.save()


def bomb():
    """The bomber's throw: a round iron bomb, a metre across, with a lit fuse. It rolls, so it is centred."""
    shell = ball(0.5, CHARCOAL, 10, 6)
    band = torus(0.5, 0.05, STEEL, 12, 4).turn(x=20)
    cap = cylinder(0.16, 0.14, STEEL, 6).move(y=0.45)
    fuse = tube([(0, 0.58, 0), (0.06, 0.72, 0.02), (0.14, 0.8, 0.08)], 0.03, CREAM, 3)
    spark = ball(0.07, GOLD, 5, 3).move(0.16, 0.83, 0.09) + ball(0.045, RED, 4, 2).move(0.2, 0.87, 0.1)
    model = Model("Chasers/bomb", occlusion=0.3)
    model.node("BombMesh", shell + band + cap + fuse + spark)
    model.save()


save_skier(raider("raider", rgb("#2E9E6B"), RED, ski=ORANGE))
porter("raider_carrier", SKY, GOLD, basket())
porter("raider_bomber", rgb("#4A5266"), RED, powder_keg())
sledge_team()
thrower()
penguin()
bomb()
spear()
