"""Nuvia, in her four outfits."""

from kit.modelling import *
from models.characters._atlas import BACK, CHEST
from models.characters._face import Features
from models.characters._rider import Build, Rider
from models.characters._skull import *
from models.characters._wardrobe import *

SKIN = rgb("#D4936A")
PLUM = rgb("#4A2160")
SLIM = Build(chest=0.88, belly=0.82, arms=0.85, hands=0.92, legs=0.86, feet=0.92, jaw=0.96)
FEATURES = Features(iris=rgb("#1FA37A"), brows=PLUM, brow_weight=0.75, lashes=True, lips=rgb("#A8204F"))


def nuvia_in(name, build=SLIM, **clothes):
    rider = Rider(name, SKIN, build=build, features=FEATURES, **clothes)
    rider.blush()
    rider.nose(darker(SKIN, 0.08), 0.75)
    rider.hair += cap(PLUM, contour(40, -18, -42), ragged=5, segments=16, lift=0.04)
    return rider


def swishing(mesh):
    def shares(point):
        loose = ease((-point.z - 0.2) / 0.3)
        return {"Tail": loose, "Neck": 1 - loose}
    return mesh.bind(shares)


def nuvia():
    rider = nuvia_in("Nuvia", top=PINK, trousers=rgb("#3B2A78"), mittens=GOLD, boots=CREAM, cuffs=CREAM)
    atlas = rider.atlas
    atlas.torso.quilt(3, PINK)
    atlas.torso.polygon([(BACK + x, 190 - y) for x, y in star(5, 95, 44)], GOLD)
    atlas.torso.rect(CHEST - 6, 0, 12, 345, CREAM)
    atlas.forearm.band(0.74, 1, CREAM)
    for top in (0.4, 0.6, 0.8):
        atlas.shin.band(top, top + 0.1, TEAL)
    rider.extras["Hips"] += skirt(0.225, 0.34, 0.2, PINK, CREAM)
    bunch = [spot(128, 18), (0.42, 0.47, -0.32), (0.55, 0.38, -0.45), (0.58, 0.2, -0.56), (0.68, 0.1, -0.68)]
    pigtail = tube(bunch, [0.05, 0.1, 0.15, 0.1, 0], [GOLD, PLUM, PLUM, PINK], 6, caps=False)
    rider.hair += swishing(pigtail.mirrored())
    arch = [spot(90, 10, 0.05), spot(90, 40, 0.08), spot(90, 66, 0.08), spot(90, 90, 0.08)]
    band = tube(arch, 0.035, TEAL, 5, caps=False)
    rider.headwear += (band + pompom(0.13, CREAM).move(*spot(90, 0, 0.07))).mirrored()
    rider.save()


def nurse():
    mint = rgb("#5FD6B8")
    rider = nuvia_in("NuviaNurse", top=mint, trousers=CREAM, mittens=WHITE, boots=PINK, cuffs=WHITE)
    atlas = rider.atlas
    atlas.torso.rect(CHEST - 85, 90, 170, 260, WHITE, radius=20)
    atlas.torso.polygon([(CHEST + x, 185 - y) for x, y in heart(50)], PINK)
    atlas.torso.band(0.84, 1, WHITE)
    atlas.forearm.fill(SKIN)
    atlas.forearm.band(0.76, 1, WHITE)
    atlas.upper_arm.band(0.6, 1, WHITE)
    rider.extras["Hips"] += skirt(0.225, 0.37, 0.26, mint, WHITE)
    profile = [(0, -0.72), (0.018, -0.36), (0.1, -0.3), (0.1, 0.08), (0.1, 0.24), (0.16, 0.25), (0.03, 0.29),
               (0.03, 0.44), (0.12, 0.45), (0, 0.49)]
    syringe = lathe(profile, [STEEL, SILVER, PINK, HORIZON, SKY, SKY, SILVER, SKY, SKY], 7, caps=False)
    rider.extras["Spine"] += syringe.turn(z=-58).move(0.04, 1.0, -0.3)
    rider.hair += pompom(0.17, PLUM).move(*spot(180, 8, 0.12))
    crest = extrude([(-0.24, 0), (0.24, 0), (0.31, 0.2), (0.16, 0.29), (-0.16, 0.29), (-0.31, 0.2)], 0.2, WHITE, 0.04)
    badge = sheet(heart(0.09), PINK).move(0, 0.16, -0.105).around(2)
    rider.headwear += (crest + badge).turn(x=10).move(0, 0.55, 0.07)
    rider.save()


def explorer():
    khaki, olive = rgb("#E0B96A"), rgb("#4E7A3A")
    rider = nuvia_in("NuviaExplorer", top=khaki, trousers=olive, mittens=LEATHER, boots=LEATHER, cuffs=RED)
    atlas = rider.atlas
    shoulder_straps(atlas, CHEST, LEATHER)
    atlas.torso.band(0.86, 1, LEATHER)
    atlas.torso.rect(CHEST - 24, 296, 48, 44, GOLD)
    atlas.forearm.band(0.3, 1, SKIN)
    atlas.shin.fill(SKIN)
    atlas.shin.band(0.55, 1, CREAM)
    rucksack = box((0.42, 0.4, 0.24), olive, bevel=0.06, taper=0.85)
    rucksack += box((0.24, 0.16, 0.08), LEATHER).move(0, -0.04, -0.14)
    bedroll = lathe([(0, -0.3), (0.1, -0.32), (0.1, -0.18), (0.1, -0.13), (0.1, 0.13), (0.1, 0.18), (0.1, 0.32),
                     (0, 0.3)], [darker(ORANGE), ORANGE, CREAM, ORANGE, CREAM, ORANGE,
                                 darker(ORANGE)], 6).smooth()
    rider.extras["Spine"] += rucksack.move(0, 1.02, -0.29) + bedroll.turn(z=90).move(0, 0.76, -0.31)
    plait = [(0.03 * (-1) ** step, 0.22 - 0.01 * step, -0.3 - 0.085 * step) for step in range(7)]
    rider.hair += swishing(tube(plait, [0.06, 0.1, 0.055, 0.09, 0.04, 0.075, 0], [PLUM] * 3 + [RED] + [PLUM] * 2, 5))
    helmet = lathe([(0.3, 0.02), (0.54, -0.05), (0.385, 0.06), (0.37, 0.13), (0.29, 0.27), (0.05, 0.35), (0, 0.4)],
                   [darker(khaki), lighter(khaki), LEATHER, lighter(khaki), lighter(khaki), LEATHER], 10, caps=False)
    rider.headwear += helmet.turn(x=-14).move(*HAT_SEAT)
    rider.save()


def astronaut():
    suit = rgb("#E6E9F5")
    rider = nuvia_in("NuviaSpace", Build(chest=1.05, arms=1.15, hands=1.1, legs=1.05, feet=1.15), top=suit,
                     trousers=suit, mittens=PURPLE, boots=PURPLE, cuffs=STEEL)
    atlas = rider.atlas
    (atlas.sleeves + atlas.thigh + atlas.shin).quilt(3, suit)
    (atlas.upper_arm + atlas.thigh).band(0.4, 0.65, PURPLE)
    (atlas.forearm + atlas.shin).band(0.75, 1, ORANGE)
    atlas.torso.band(0.86, 1, STEEL)
    atlas.torso.rect(CHEST - 85, 130, 170, 110, STEEL, radius=16)
    for offset, colour in ((-48, RED), (0, GOLD), (48, GREEN)):
        atlas.torso.circle(CHEST + offset, 185, 18, colour)
    tank = lathe([(0, -0.24), (0.1, -0.18), (0.1, 0.06), (0.1, 0.16), (0, 0.23)], [STEEL, ORANGE, WHITE, ORANGE], 6)
    rider.extras["Spine"] += tank.smooth().move(0.11, 0.98, -0.32).mirrored()
    shell = lathe([(0.35, -0.24), (0.46, -0.06), (0.47, 0.08), (0.39, 0.28), (0.2, 0.42), (0, 0.46)],
                  [suit, PURPLE, suit, suit, PURPLE], 12, caps=False)
    opening = torus(0.355, 0.05, ORANGE, 12, 4).move(y=-0.24)
    radio = plant(cylinder(0.13, 0.08, STEEL, 6, top=0.09), 92, 0, 0.09).mirrored()
    aerial = tube([(0.5, 0.3, 0), (0.54, 0.85, -0.08)], 0.016, STEEL, 4) + pompom(0.055, RED).move(0.54, 0.87, -0.08)
    rider.headwear += (shell + opening).turn(x=-90).move(0, 0.3, -0.01) + radio + aerial
    rider.save()


nuvia()
nurse()
explorer()
astronaut()
