"""Pimo, and the riders who share his voice."""

from kit.modelling import *
from models.characters._atlas import BACK, CHEST
from models.characters._face import Features
from models.characters._rider import Build, Rider
from models.characters._skull import *

PEACH = rgb("#FFCBA0")
CHESTNUT = rgb("#6E3A1E")
CREAM = rgb("#FFF4DE")
DENIM = rgb("#27458C")


def pimo_head(rider):
    rider.blush()
    rider.nose(rgb("#FF9F85"))
    rider.hair += ears(PEACH) + cap(CHESTNUT, contour(42, 2, -32), ragged=7, segments=16, lift=0.04)


def pimo():
    rider = Rider("Pimo", PEACH, ORANGE, DENIM, mittens=TEAL, boots=rgb("#2A2F45"), cuffs=CREAM)
    atlas = rider.atlas
    atlas.torso.quilt(4, ORANGE)
    atlas.sleeves.quilt(2, ORANGE)
    atlas.torso.band(0.4, 0.56, CREAM)
    atlas.torso.band(0.9, 1, NAVY)
    atlas.torso.rect(CHEST - 7, 0, 14, 345, NAVY)
    atlas.upper_arm.band(0.45, 0.62, CREAM)
    atlas.forearm.band(0.76, 1, CREAM)
    atlas.shin.band(0.78, 1, darker(DENIM))
    atlas.boot.band(0.3, 0.45, TEAL)
    hood = ball((0.2, 0.12, 0.12), darker(ORANGE, 0.08), 7, 4).turn(x=-20).move(0, 1.19, -0.19)
    rider.extras["Spine"] += hood
    pimo_head(rider)
    brim = contour(36, 22, 2)
    beanie = cap(TEAL, contour(44, 32, 14),
                 lift=0.07).warp(lambda point: point + Vector((0, 0.4, -0.3)) * max(point.y - 0.55, 0))
    bobble = blob(0.125, CREAM, seed=2, rough=0.08).smooth(89).move(0, 0.78, -0.1).bind("Tuft")
    rider.headwear += beanie + strap(CREAM, brim, 19, 0.08) + bobble + goggles(NAVY, GOLD, 47, 0.085)
    rider.save()


pimo()
