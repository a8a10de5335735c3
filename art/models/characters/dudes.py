"""The two gruff riders."""

import math

from kit.modelling import *
from models.characters._atlas import BACK, CHEST
from models.characters._face import Features
from models.characters._rider import Build, Rider
from models.characters._skull import *
from models.characters._wardrobe import *


def hobo():
    coat, grey, felt = rgb("#7C7A3C"), rgb("#C4C2C9"), rgb("#5A4034")
    rider = Rider("Hobo", rgb("#F0B48C"), coat, rgb("#4C566E"), mittens=rgb("#A8433A"), boots=felt,
                  cuffs=rgb("#A8433A"), build=Build(chest=0.95, belly=1.12, arms=0.9, legs=0.85, feet=1.22),
                  features=Features(iris=rgb("#5B84A8"), brows=grey, brow_weight=1.6, frown=-10, eye_size=0.8))
    atlas = rider.atlas
    (atlas.torso + atlas.sleeves).checks(36, darker(coat, 0.35))
    atlas.torso.rect(BACK - 90, 150, 110, 100, ORANGE, radius=8)
    atlas.torso.rect(CHEST - 40, 0, 80, 345, rgb("#D9CBA8"))
    atlas.torso.band(0.84, 0.92, PALE_WOOD)
    atlas.shin.rect(100, 30, 100, 110, TEAL, radius=8)
    rider.extras["Hips"] += skirt(0.3, 0.37, 0.24, darker(coat, 0.1), darker(coat, 0.3)).jitter(0.018, 2)
    stick = tube([(-0.15, 0.85, -0.24), (0.5, 1.5, -0.6)], 0.025, WOOD, 4)
    bundle = ball((0.19, 0.17, 0.19), RED, 7, 5)
    bundle = bundle.paint(CREAM, lambda centre, normal: wave(centre.x * 7 + centre.y * 11) > 0.8)
    knot = tuft(0.14, 0.05, RED).turn(z=40).move(y=0.17).mirrored()
    rider.extras["Spine"] += stick + (bundle + knot).move(0.46, 1.27, -0.58)
    rider.nose(rgb("#F0705F"), 1.7)
    lock = tuft(0.2, 0.1, grey, curl=-0.5)
    beard = join(plant(lock.scale(size), bearing, elevation, 0.01)
                 for bearing, elevation, size in ((14, -58, 1.25), (46, -48, 1.0), (68, -30, 0.85)))
    rider.atlas.head.ellipse(512, 500, 250, 130, grey)
    rider.hair += beard.mirrored() + moustache(grey, 0.1)
    rider.hair += ears(rgb("#F0B48C"), 1.2) + cap(grey, contour(60, 8, -36), ragged=10, segments=16)
    hat = lathe([(0.3, 0.02), (0.5, -0.02), (0.35, 0.06), (0.33, 0.14), (0.3, 0.26), (0.35, 0.38), (0, 0.3)],
                [darker(felt), felt, TEAL, felt, felt, NAVY], 9, caps=False).jitter(0.022, 4)
    lid = cylinder(0.33, 0.03, felt, 9).move(x=0.33).turn(z=24).move(-0.33, 0.38)
    rider.headwear += (hat + lid).turn(-14, 0, 6).move(*HAT_SEAT)
    rider.save()


def chef():
    whites, black = rgb("#FFF8EC"), rgb("#2B2230")
    rider = Rider("Chef", PEACH, whites, whites, mittens=RED, boots=black, cuffs=RED,
                  build=Build(chest=1.12, belly=1.45, arms=1.05, hands=1.3, legs=0.9, jaw=1.12),
                  features=Features(brows=black, brow_weight=1.4, eye_size=0.82))
    atlas = rider.atlas
    atlas.trousers.checks(30, NAVY)
    atlas.hand.checks(40, CREAM)
    atlas.torso.band(0.8, 1, RED)
    atlas.forearm.band(0.74, 1, SKY)
    for y in (110, 170, 230):
        for x in (CHEST - 38, CHEST + 38):
            atlas.torso.circle(x, y, 12, black)
    pan = lathe([(0, 0), (0.2, 0), (0.25, 0.08), (0.22, 0.08), (0.18, 0.03), (0, 0.03)], CHARCOAL, 10)
    egg = cylinder(0.13, 0.045, WHITE, 7).jitter(0.008) + dome(0.06, GOLD, 6, 2).move(0.02, 0.045)
    handle = tube([(0, 0.07, 0.23), (0, 0.1, 0.6)], [0.025, 0.04], WOOD, 5)
    rider.extras["Spine"] += (pan + egg + handle).turn(y=-55).turn(x=-76).move(0, 0.99, -0.3)
    rider.blush()
    rider.nose(rgb("#FF9F85"), 1.6)
    rider.hair += ears(PEACH) + moustache(black, -0.1) + cap(black, contour(62, 6, -26), ragged=3)
    toque = lathe([(0.33, 0), (0.33, 0.08), (0.31, 0.26), (0.44, 0.36), (0.43, 0.5), (0.24, 0.6), (0, 0.6)],
                  [SKY] + [whites] * 5, 12, caps=False)

    def pleated(point):
        depth = 1 + 0.07 * (point.y > 0.3) * wave(Vector((point.x, point.z + 1e-6)).angle_signed((0, 1)) / math.tau, 6)
        return point.x * depth, point.y, point.z * depth

    rider.headwear += toque.warp(pleated).turn(x=-12).move(0, 0.48, -0.02)
    rider.save()


hobo()
chef()
