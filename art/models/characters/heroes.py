"""Pimo, and the riders who share his voice."""

from kit.modelling import *
from models.characters._atlas import BACK, CHEST
from models.characters._face import Features
from models.characters._rider import Build, Rider
from models.characters._skull import *
from models.characters._wardrobe import *

CHESTNUT = rgb("#7A4020")


def pimo_head(rider):
    rider.blush()
    rider.nose(rgb("#FF9F85"))
    rider.hair += ears(PEACH) + cap(CHESTNUT, contour(42, 2, -34), ragged=7, segments=16, lift=0.04)


def pimo():
    rider = Rider("Pimo", PEACH, ORANGE, DENIM, mittens=TEAL, boots=CHARCOAL, cuffs=CREAM)
    atlas = rider.atlas
    atlas.torso.quilt(4, ORANGE)
    atlas.sleeves.quilt(2, ORANGE)
    atlas.torso.band(0.5, 0.64, CREAM)
    atlas.torso.band(0.9, 1, NAVY)
    atlas.torso.rect(CHEST - 7, 0, 14, 345, NAVY)
    atlas.forearm.band(0.76, 1, CREAM)
    atlas.shin.band(0.78, 1, darker(DENIM))
    atlas.boot.band(0.3, 0.45, TEAL)
    rider.extras["Spine"] += ball((0.2, 0.12, 0.12), darker(ORANGE, 0.08), 7, 4).turn(x=-20).move(0, 1.17, -0.2)
    pimo_head(rider)
    slouch = Vector((0, 0.4, -0.3))
    beanie = cap(TEAL, contour(46, 34, 16), lift=0.07,
                 bands=3).warp(lambda point: point + slouch * max(point.y - 0.55, 0))
    bobble = pompom(0.125, GOLD).move(0, 0.8, -0.1).bind("Tuft")
    rider.headwear += beanie + strap(CREAM, contour(36, 22, 2), 19, 0.09) + bobble + goggles(NAVY, GOLD, 47, 0.095)
    rider.save()


def tough_guy():
    skin, punk = rgb("#E8A878"), rgb("#6BE03C")
    rider = Rider("ToughGuy", skin, CHARCOAL, rgb("#56683A"), mittens=CHARCOAL, boots=rgb("#3A2420"),
                  build=Build(chest=1.4, belly=0.95, arms=1.45, hands=1.3, legs=0.9, jaw=1.16),
                  features=Features(brows=CHARCOAL, brow_weight=1.5, frown=16, eye_size=0.76))
    atlas = rider.atlas
    atlas.sleeves.fill(skin)
    atlas.upper_arm.zigzag(105, 36, 16, rgb("#2B5C8A"))
    atlas.forearm.band(0.74, 1, RED)
    atlas.torso.polygon([(CHEST - 90, 0), (CHEST + 90, 0), (CHEST + 30, 300), (CHEST - 30, 300)], CREAM)
    atlas.torso.band(0.87, 1, LEATHER)
    atlas.torso.ellipse(BACK, 150, 62, 58, CREAM)
    atlas.torso.rect(BACK - 34, 180, 68, 60, CREAM, radius=10)
    for x in (BACK - 25, BACK + 25):
        atlas.torso.circle(x, 156, 17, CHARCOAL)
    atlas.trousers.flecks(rgb("#36452A"), 30, 44, spacing=85)
    atlas.head.ellipse(512, 470, 230, 110, rgb("#3A3F58", 0.35), blur=8)
    rider.add_pair("Arm", (dome(0.17, STEEL, 7, 2) + cone(0.05, 0.28, SILVER, 5)).turn(z=-35).move(0.32, 1.19))
    rider.nose(darker(skin, 0.12), 1.3)
    rider.hair += ears(skin) + torus(0.05, 0.014, GOLD, 6, 3).turn(z=90).move(*spot(92, -24, 0.04))
    crest = join(tuft(0.36, 0.1, punk).gradient(darker(punk), punk).scale(0.7, 1, 1.2).move(y=0.31).turn(x=lean)
                 for lean in range(44, -80, -24))
    rider.headwear += crest.move(*CENTRE)
    rider.save()


def pro_pimo():
    suit, flash = rgb("#1F5FE0"), rgb("#C6F52E")
    rider = Rider("ProPimo", PEACH, suit, suit, mittens=flash, boots=flash, cuffs=NAVY,
                  build=Build(chest=1.0, belly=0.8, arms=0.8, legs=0.85), features=Features(frown=9))
    atlas = rider.atlas
    for middle in (CHEST, BACK):
        atlas.torso.rect(middle - 105, 70, 210, 215, WHITE, radius=30)
        atlas.torso.text(middle, 180, "8", 230, NAVY)
    atlas.sleeves.ribs(2, flash, 0.2)
    (atlas.thigh + atlas.shin).ribs(2, WHITE, 0.16)
    rider.add_pair("Leg", ball((0.095, 0.11, 0.07), NAVY, 6, 3).move(0.135, 0.42, 0.08))
    pimo_head(rider)

    def teardrop(point):
        return point + Vector((0, 0.25, -1.5)) * max(-0.12 - point.z, 0) * ease(1 - abs(point.x) / 0.3)

    helmet = cap(suit, contour(38, -16, -18), lift=0.085).warp(teardrop)
    fin = extrude([(-0.2, 0.64), (0.1, 0.78), (0.62, 0.82), (0.5, 0.5)], 0.06, flash, bevel=0.03).turn(y=90)
    peak = hull([Vector(point) * Vector((side, 1, 1)) for side in (-1, 1)
                 for point in ((0.28, 0.53, 0.2), (0.17, 0.56, 0.48), (0.2, 0.63, 0.2))], flash)
    ear_guard = plant(cylinder(0.11, 0.04, WHITE, 7), 98, 2, 0.07).mirrored()
    rider.headwear += helmet + fin + peak + ear_guard
    rider.save()


def aviator():
    canvas, ginger = rgb("#C9B37E"), rgb("#D2691E")
    rider = Rider("Aviator", PEACH, LEATHER, canvas, mittens=rgb("#4A2A18"), boots=rgb("#4A2A18"), cuffs=CREAM,
                  build=Build(chest=1.1, belly=0.95, legs=1.12),
                  features=Features(iris=SKY, brows=ginger, brow_weight=1.3, eye_size=0.88))
    atlas = rider.atlas
    atlas.forearm.band(0.72, 1, CREAM)
    atlas.shin.band(0.4, 1, rgb("#4A2A18"))
    atlas.torso.band(0.88, 1, CREAM)
    shoulder_straps(atlas, CHEST, canvas)
    parachute = box((0.42, 0.36, 0.2), rgb("#6F8248"), bevel=0.06).move(0, 0.99, -0.29)
    roundel = join(sheet(oval(radius), colour).move(0, 0.99, -0.393 - index * 0.004)
                   for index, (radius, colour) in enumerate(((0.115, GOLD), (0.06, NAVY))))
    rider.extras["Spine"] += fluff(0.23, 0.085, CREAM).move(y=1.23) + parachute + roundel
    rider.blush()
    rider.nose(rgb("#FF9F85"), 1.2)
    rider.hair += moustache(ginger, -0.06) + cap(ginger, contour(55, 0, -25), ragged=4)
    flap = tube([spot(95, 10, 0.04), spot(98, -22, 0.1), (0.55, 0.02, -0.16)], [0.11, 0.12, 0.05], [LEATHER, CREAM], 5)
    rider.headwear += cap(LEATHER, contour(40, 0, -26), lift=0.06) + flap.mirrored()
    rider.headwear += strap(CHARCOAL, contour(44, 26, 8), 10, 0.075) + goggles(GOLD, ICE, 48, 0.09)
    rider.save()


def winter_pimo():
    coat = rgb("#D8345F")
    rider = Rider("WinterPimo", PEACH, coat, rgb("#3A2E6B"), mittens=GOLD, boots=LEATHER, cuffs=CREAM,
                  build=Build(chest=1.3, belly=1.42, arms=1.35, hands=1.25, legs=1.15, feet=1.1))
    atlas = rider.atlas
    atlas.torso.quilt(4, coat)
    atlas.sleeves.quilt(2, coat)
    atlas.torso.band(0.42, 0.68, CREAM)
    atlas.torso.zigzag(190, 42, 20, TEAL)
    atlas.forearm.band(0.72, 1, CREAM)
    atlas.shin.band(0.7, 1, CREAM)
    rider.extras["Hips"] += fluff(0.37, 0.07, CREAM, 1).scale(1, 1, 0.86).move(y=0.76)
    pimo_head(rider)
    hood = lathe([(0.4, -0.12), (0.47, 0.04), (0.42, 0.26), (0.2, 0.46), (0, 0.58)], coat, 10, caps=False).smooth(80)
    ruff = fluff(0.4, 0.11, CREAM, 2).move(y=-0.14)
    tassel = pompom(0.1, GOLD).move(0, 0.33, -0.62).bind("Tail")
    rider.headwear += (hood + ruff).turn(x=-86).move(0, 0.31, 0) + tassel
    rider.save()


pimo()
tough_guy()
pro_pimo()
aviator()
winter_pimo()
