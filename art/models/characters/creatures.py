"""The riders who are not people."""

from kit.modelling import *
from models.characters._atlas import BACK, CHEST
from models.characters._face import INK, Features
from models.characters._rider import Build, Rider
from models.characters._skull import *
from models.characters._wardrobe import *


def yeti():
    fur, shag, hide = rgb("#CFC8F2"), rgb("#7568C4"), rgb("#3568C4")
    rider = Rider("Yeti", rgb("#6FA5EC"), fur, fur, mittens=hide, boots=hide,
                  build=Build(chest=1.42, belly=1.25, arms=1.5, hands=1.55, legs=1.15, feet=1.25, jaw=1.1),
                  features=Features(iris=GOLD, brows=WHITE, brow_weight=1.7, frown=8, eye_size=0.8, fangs=True))
    atlas = rider.atlas
    (atlas.torso + atlas.sleeves + atlas.trousers).flecks(shag, 46, 12, spacing=58)
    atlas.torso.ellipse(CHEST, 210, 110, 120, rgb("#6FA5EC"))
    atlas.boot.band(0.8, 1, darker(hide))
    lock = tuft(0.2, 0.09, fur).gradient(shag, fur)
    rider.add_pair("Arm", lock.turn(z=-30).row(2, z=0.13).move(0.33, 1.24))
    rider.add_pair("ForeArm", lock.turn(x=-80).row(2, x=0.11).move(0.56, 1.14, -0.1))
    for count, height in ((3, 1.13), (2, 0.97)):
        rider.extras["Spine"] += lock.turn(x=-105).row(count, x=0.17).move(0, height, -0.27)
    rider.nose(NAVY, 1.25)
    mane = join(plant(lock.turn(y=180), bearing, -22, 0.03) for bearing in (75, 105, 140, 180, 220, 255, 285))
    rider.hair += cap(fur, contour(44, -45, -55), ragged=7, segments=16, lift=0.045) + mane
    curl = [spot(80, 38), (0.42, 0.64, 0), (0.57, 0.56, -0.03), (0.58, 0.38, 0.05), (0.5, 0.32, 0.2)]
    rider.headwear += horn(curl, 0.1, rgb("#8A6A4F"), BONE) + lock.scale(1.3).row(3, z=0.13).move(y=0.62).bind("Tuft")
    rider.save()


def snowman():
    packed, vest = rgb("#E8F1FF"), rgb("#1E8F5A")
    rider = Rider("Snowman", packed, packed, packed, mittens=RED, boots=CHARCOAL, cuffs=RED,
                  build=Build(chest=1.12, belly=1.4, arms=0.42, hands=0.95, legs=1.15),
                  features=Features(iris=CHARCOAL, brows=WOOD, brow_weight=0.8, frown=-8, eye_size=0.8, lips=INK))
    rider.flesh = SNOW_SHADE
    atlas = rider.atlas
    atlas.sleeves.fill(WOOD)
    atlas.torso.band(0.1, 0.9, vest)
    with atlas.canvas.within(1024, 34, 1024, 276):
        for x in range(0, 1024, 85):
            atlas.canvas.polygon([(x + 42, 50), (x + 85, 138), (x + 42, 226), (x, 138)], RED if x % 2 else GOLD)
    atlas.torso.rect(CHEST - 60, 0, 120, 345, packed)
    for y in (120, 200, 280):
        atlas.torso.ellipse(CHEST, y, 17, 22, CHARCOAL)
    rider.extras["Hips"] += ball((0.43, 0.26, 0.38), packed, 10, 5).move(y=0.72)
    rider.add_pair("ForeArm", tube([(0.5, 1.14, 0), (0.58, 1.27, -0.04)], [0.028, 0.012], WOOD, 4))
    rider.blush(rgb("#FF8FA8", 0.5))
    rider.hair += tube([(0, 0.22, 0.3), (0, 0.225, 0.5), (0.02, 0.2, 0.68)], [0.06, 0.042, 0], ORANGE, 6)
    pail = lathe([(0.2, 0.02), (0.31, 0), (0.31, 0.04), (0.28, 0.05), (0.21, 0.36), (0, 0.34)],
                 [STEEL, SILVER, SILVER, rgb("#5F7FB0"), STEEL], 9, caps=False)
    handle = tube([(0.29, 0.07, 0), (0.3, -0.06, -0.25), (0, -0.14, -0.4), (-0.3, -0.06, -0.25), (-0.29, 0.07, 0)],
                  0.018, STEEL, 4)
    rider.headwear += (pail + handle).turn(-10, 0, -14).move(0.05, 0.5, -0.03)
    rider.save()


def demon():
    skin, wing = rgb("#E0473C"), rgb("#7A1E48")
    rider = Rider("Demon", skin, skin, rgb("#35203A"), mittens=darker(skin, 0.2), boots=CHARCOAL, cuffs=GOLD,
                  build=Build(chest=1.18, belly=0.85, arms=1.05, hands=1.1, feet=0.85),
                  features=Features(iris=ORANGE, white=rgb("#FFE98A"), brows=INK, frown=22, eye_size=0.9, fangs=True))
    atlas = rider.atlas
    atlas.torso.ellipse(CHEST, 200, 85, 120, rgb("#FF9A5C"))
    atlas.torso.band(0.86, 1, GOLD)
    atlas.forearm.band(0.72, 1, GOLD)
    atlas.trousers.flecks(rgb("#5A3560"), 44, 12, spacing=55)
    membrane = extrude([(0, 0), (0.32, 0.42), (0.85, 0.3), (0.66, 0.14), (0.68, -0.1), (0.46, -0.02), (0.36, -0.26),
                        (0.2, -0.1)], 0.03, wing).gradient(ORANGE, wing)
    spar = tube([(0, 0, 0), (0.32, 0.43, 0), (0.9, 0.3, 0)], [0.04, 0.04, 0.005], darker(wing), 4)
    rider.extras["Spine"] += (membrane + spar).turn(y=28).move(0.08, 1.06, -0.22).mirrored()
    tail = tube([(0, 0.7, -0.15), (0, 0.6, -0.45), (0, 0.68, -0.7), (0, 0.86, -0.8)], [0.055, 0.04, 0.03, 0.025], skin,
                5)
    rider.extras["Hips"] += tail + cone(0.1, 0.2, wing, 4).turn(x=-20).move(0, 0.84, -0.79)
    rider.nose(darker(skin, 0.15), 0.9)
    goatee = tuft(0.16, 0.06, INK).turn(x=150).move(0, 0.04, 0.2)
    pointed_ears = horn([spot(90, -6, -0.02), (0.46, 0.33, -0.05), (0.58, 0.44, -0.12)], 0.085, skin)
    rider.hair += cap(rgb("#35203A"), contour(52, 18, -22), ragged=8) + pointed_ears + goatee
    rider.headwear += horn([spot(55, 48), (0.32, 0.66, 0.13), (0.36, 0.82, 0.08), (0.24, 0.99, 0)], 0.095, BONE, GOLD)
    rider.save()


def alien():
    skin, suit = rgb("#86DB4A"), rgb("#7E4BD6")
    rider = Rider("Alien", skin, suit, suit, mittens=skin, boots=SILVER, cuffs=SILVER,
                  build=Build(chest=0.72, belly=0.9, arms=0.58, hands=1.1, legs=0.62, jaw=0.8),
                  features=Features(iris=rgb("#B03CE0"), white=rgb("#2A1B4A"), brows=darker(skin, 0.3), brow_weight=0.6,
                                    eye_size=1.2))
    rider.flesh = rgb("#4FB81E")
    atlas = rider.atlas
    atlas.head.flecks(darker(skin, 0.16), 0, 34, spacing=100, seed=3)
    atlas.head.ellipse(512, 340, 210, 170, skin, blur=10)
    atlas.torso.band(0.8, 1, SILVER)
    for middle in (CHEST, BACK):
        atlas.torso.polygon([(middle - 120, 70), (middle + 120, 70), (middle, 240)], GOLD)
    hoop = torus(0.115, 0.028, ICE, 7, 3)
    rider.add_pair("ForeArm", hoop.turn(z=90).move(0.62, 1.14))
    rider.add_pair("Leg", hoop.scale(1.2).move(0.135, 0.36))
    rider.extras["Spine"] += lathe([(0.16, 1.16), (0.37, 1.22), (0.15, 1.26)], [STEEL, SILVER], 10, caps=False)
    frill = extrude([(0, 0.1), (0.2, 0.2), (0.14, 0.07), (0.24, 0), (0.13, -0.05), (0.16, -0.17), (0, -0.1)], 0.03,
                    PINK)
    rider.hair += frill.gradient(skin, PINK, "x").turn(y=25).move(0.31, 0.28, -0.02).mirrored()
    stalk = tube([spot(90, 66), (0.19, 0.78, 0), (0.3, 0.92, 0.04)], [0.035, 0.022, 0.018], skin, 4, caps=False)
    feeler = stalk.smooth(100) + pompom(0.075, PINK).move(0.32, 0.95, 0.05)

    def shares(point):
        loose = ease((point.y - CROWN.y) * 4)
        return {"Tuft": loose, "Neck": 1 - loose}

    rider.headwear += feeler.mirrored().bind(shares)
    rider.save()


yeti()
snowman()
demon()
alien()
