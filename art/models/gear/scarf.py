"""The scarf and its skins. The origin is the neck; the tails trail along -z, each bone facing the one before."""

from kit.drawing import Canvas
from kit.modelling import *
from models.gear._materials import textured_material

KNOT = Vector((0, -0.02, -0.29))
LINK = 0.42  # From bone to bone.
LENGTH, WIDTH = 256, 64  # Of the texture: along the scarf and across it.


def tail(length, spread, drop, steps):
    def ring(step):
        along = step / steps
        middle = KNOT + Vector((spread * along, drop * along + 0.03 * wave(along, 1.5), -length * along))
        half = 0.06 + 0.075 * min(along * 2.5, 1)
        tilt = rotation(z=22 * wave(along, 1, spread))
        return [middle + tilt @ Vector(corner) for corner in ((0, 0.03, 0), (half, 0, 0), (0, -0.03, 0), (-half, 0, 0))]

    def uv(point, centre):
        along = (KNOT.z - point.z) / length
        return 0.01 + 0.98 * along, 0.5 + (point.x - spread * along) / 0.29

    def shares(point):
        links = (KNOT.z - point.z) / LINK
        return {"Bone1": max(1 - links, 0), "Bone2": max(1 - abs(links - 1), 0), "Bone3": min(max(links - 1, 0), 1)}

    return loft([ring(step) for step in range(steps + 1)], WHITE).smooth(60).map_uv(uv).bind(shares)


def save_model():
    wound = torus(0.235, 0.085, WHITE, 10, 5).map_uv(lambda point, centre: (0.42 - point.z, 0.5 + point.y * 5))
    knot = ball(0.095, WHITE, 6, 3).map_uv(lambda point, centre: (0.06 + point.z / 3, 0.5 + point.x * 4)).move(*KNOT)
    model = Model("Gear/Scarf/Scarf", material=textured_material("Scarf", "Scarf"), occlusion=0.3)
    first = model.node("Bone1", at=KNOT)
    first.node("Bone2", at=KNOT - Vector((0, 0, LINK))).node("Bone3", at=KNOT - Vector((0, 0, 2 * LINK)))
    tails = tail(LINK * 2.7, -0.1, 0.04, 6) + tail(LINK * 1.7, 0.2, -0.1, 4)
    model.node("ScarfMesh", (wound.move(y=-0.03) + knot).bind("Bone1") + tails)
    model.save()


def striped(colours, step, slant=0):
    canvas = Canvas(LENGTH, WIDTH, colours[0])
    for index, x in enumerate(range(-2 * step, LENGTH + step, step)):
        corners = [(x, 0), (x + 2 * step, 0), (x + 2 * step + slant, WIDTH), (x + slant, WIDTH)]
        canvas.polygon(corners, colours[index % len(colours)])
    return canvas


def tiger():
    canvas = Canvas(LENGTH, WIDTH, rgb("#FFA51F"))
    for index, x in enumerate(range(6, LENGTH, 20)):
        edge, tip = (0, 46) if index % 2 else (WIDTH, 18)
        canvas.polygon([(x, edge), (x + 16, edge), (x + 4, tip)], NAVY)
    return canvas


def starry():
    canvas = Canvas(LENGTH, WIDTH, rgb("#2B2D7C"))
    for index, x in enumerate(range(16, LENGTH, 28)):
        canvas.polygon([(x + dx, (20 if index % 2 else 44) + dy) for dx, dy in star(5, 14, 6)], GOLD)
    return canvas


def flaming():
    canvas = Canvas(LENGTH, WIDTH, rgb("#2A2233"))
    for colour, start in ((RED, 40), (ORANGE, 105), (GOLD, 170)):
        tongues = [(start + (0 if index % 2 else 50), index * WIDTH / 6) for index in range(7)]
        canvas.polygon(tongues + [(LENGTH, WIDTH), (LENGTH, 0)], colour)
    return canvas


def toilet_paper():
    canvas = Canvas(LENGTH, WIDTH, rgb("#FFFAF0"))
    for x in range(0, LENGTH, 52):
        canvas.polygon([(x + 26 + dx, 32 + dy) for dx, dy in star(6, 11, 7)], rgb("#FFC2D6"))
        for y in range(2, WIDTH, 10):
            canvas.rect(x, y, 3, 6, rgb("#8E9AB5"))
    return canvas


save_model()
striped([GOLD, GOLD, rgb("#FFF4DE")], 18).save("Character/Texture/Scarf/Scarf")
SKINS = {"Candy": striped([RED, WHITE], 20, slant=24), "Rainbow": striped([RED, ORANGE, GOLD, GREEN, SKY, PURPLE], 22),
         "Tiger": tiger(), "Starry": starry(), "Flame": flaming(), "TP": toilet_paper()}
for name, skin in SKINS.items():
    skin.save(f"Character/Skin/{name}")
