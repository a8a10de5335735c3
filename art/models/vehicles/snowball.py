"""The snowball, centred on its origin, with some of what it has rolled over sticking out so that its spin shows."""

from kit.modelling import *
from models.characters._wardrobe import CHARCOAL

RADIUS = 1.15
FAR_METRES = 60


def mottled(point):
    return mix(SNOW, SNOW_SHADE, 0.25 + 0.4 * wave(point.x * 0.7 + point.y * 0.35) * wave(point.z * 0.5))


def stuck(mesh, *direction):
    return mesh.move(y=RADIUS * 0.93).aim(direction)




def snow_body(detail):
    return blob(RADIUS, SNOW, seed=4, rough=0.035, detail=detail).smooth(16).paint(mottled)


clods = blob((0.3, 0.14, 0.26), SNOW, seed=1).move(y=RADIUS * 0.97).turn(z=35).around(3).turn(x=20)
sapling = cone(0.26, 0.3, PINE, 5).move(y=0.08) + cone(0.18, 0.3, lighter(PINE, 0.1), 5).move(y=0.26)
ski = box((0.16, 0.6, 0.05), ORANGE).move(y=0.15) + cone(0.11, 0.2, ORANGE, 4).scale(1, 1, 0.3).turn(x=30).move(y=0.44)
boot = cylinder(0.11, 0.25, SKY, 6) + box((0.22, 0.17, 0.38), CHARCOAL, bevel=0.05).move(0, 0.3, 0.08)
twig = tube([(0, 0, 0), (0.03, 0.25, 0), (-0.1, 0.45, 0)], [0.05, 0.04, 0], WOOD, 4)
twig += cone(0.035, 0.25, WOOD, 4).turn(z=-50).move(0.03, 0.2)
stone = blob(0.17, ROCK, seed=2)
debris = [
    stuck(sapling, 1, 0.3, -0.5),
    stuck(ski, -1, 0.5, -0.4),
    stuck(boot, 0.6, -0.5, 0.8),
    stuck(twig, -0.7, -0.6, 0.3),
    stuck(stone, 0.1, 0.5, -1),
    stuck(stone, -0.2, -1, -0.5),
    stuck(stone, -0.2, 0.6, 1)
]

model = Model("Vehicles/Snowball/Snowball", occlusion=0.4)
# From afar the ball has a quarter of the facets, and what sticks to it stays.
stuck_on = clods + clods.turn(x=170) + join(debris)
model.node("Ball", snow_body(3) + stuck_on).from_afar(snow_body(2) + stuck_on, FAR_METRES)
model.save()
