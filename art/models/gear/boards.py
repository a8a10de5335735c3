"""The snowboards. The nose is +z and the deck lies just under y = 0, where the rider's soles are."""

from kit.drawing import Canvas
from kit.modelling import *
from models.characters._rig import BINDINGS
from models.characters._wardrobe import CREAM, LEATHER
from models.gear._materials import textured_material

HALF_LENGTH, HALF_WIDTH = 1.05, 0.4  # What the texture spans.
THICKNESS = 0.075
WIDE, LONG = 128, 256  # The texture, nose at the top, with a white strip below for parts in vertex colours.
STRIP = 16
PLAIN_UV = (0.5, STRIP / 2 / LONG)
MIDDLE, END = WIDE / 2, LONG - STRIP

# Outlines are (z, half width, rise) from tail to nose.
TWIN_TIP = [(-0.98, 0.12, 0.15), (-0.9, 0.24, 0.09), (-0.7, 0.3, 0.01), (-0.4, 0.27, 0), (0, 0.25, 0), (0.4, 0.27, 0),
            (0.7, 0.3, 0.01), (0.9, 0.24, 0.1), (0.98, 0.12, 0.17)]


def deck_uv(point, centre):
    along = 0.5 + point.z / HALF_LENGTH / 2
    return 0.5 + point.x / HALF_WIDTH / 2, (STRIP + along * END) / LONG


def plain(mesh):
    return mesh.map_uv(lambda point, centre: PLAIN_UV)


def deck(outline, edge):
    def ring(z, half, rise):
        inner = max(half - 0.03, half / 2)
        section = [(half, -THICKNESS / 2), (inner, 0), (-inner, 0), (-half, -THICKNESS / 2), (-inner, -THICKNESS),
                   (inner, -THICKNESS)]
        return [(x, y + rise, z) for x, y in section]

    def is_rim(centre, normal):
        return abs(normal.x) > 0.2 or abs(normal.z) > 0.95

    plank = loft([ring(*station) for station in outline], WHITE).smooth(35).map_uv(deck_uv)
    return plank.paint(edge, is_rim).map_uv(lambda point, centre: PLAIN_UV, is_rim)


def bindings(colour):
    arch = [(-0.14, 0), (-0.11, 0.13), (0, 0.185), (0.11, 0.13), (0.14, 0)]
    toe_strap = loft([[(x, y, z) for x, y in arch] for z in (0.1, 0.17)], colour, caps=False).inside_out().smooth()
    heel = hull([(x * side, y, z) for side in (-1, 1)
                 for x, y, z in ((0.13, 0, -0.08), (0.07, 0, -0.18), (0.06, 0.24, -0.15))], colour)
    return join((toe_strap + heel).turn(y=yaw).move(x, 0, z) for x, _, z, yaw in BINDINGS.values())


def save(name, canvas, edge, straps, outline=TWIN_TIP, extras=Mesh()):
    canvas.rect(0, END, WIDE, STRIP, WHITE)
    canvas.save(f"Character/Texture/Snowboard/{name}")
    model = Model(f"Gear/Snowboard/{name}", material=textured_material("Snowboard", name), occlusion=0.2)
    model.node("BoardMesh", deck(outline, edge) + plain(bindings(straps) + extras))
    model.save()


def basic():
    canvas = Canvas(WIDE, LONG, SKY)
    canvas.rect(MIDDLE - 9, 0, 18, END, WHITE)
    for start in (14, 176):
        for step, colour in enumerate((GOLD, ORANGE)):
            y = start + step * 18
            canvas.polygon([(MIDDLE, y), (WIDE, y + 30), (WIDE, y + 48), (MIDDLE, y + 18), (0, y + 48), (0, y + 30)],
                           colour)
    save("Basic", canvas, NAVY, GOLD)


def outhouse():
    canvas = Canvas(WIDE, LONG, WOOD)
    for index, x in enumerate(range(0, WIDE, 26)):
        canvas.rect(x, 0, 24, END, mix(WOOD, PALE_WOOD, 0.2 + 0.2 * (index % 2)))
        canvas.line([(x + 8, 30 + index * 35), (x + 10, 70 + index * 35)], 1.5, WOOD)
    canvas.ellipse(MIDDLE, 38, 22, 16, NAVY)
    canvas.ellipse(MIDDLE + 11, 35, 17, 12.5, mix(WOOD, PALE_WOOD, 0.2))
    battens = box((0.74, 0.04, 0.12), darker(WOOD, 0.1)).row(2, z=1.1).move(0, 0.01, -0.05)
    hinges = box((0.26, 0.05, 0.06), STEEL).row(2, z=1.1).move(-0.28, 0.02, -0.05)
    knob = ball(0.055, GOLD, 6, 3).move(0.3, 0.05, 0)
    door = [(-0.97, 0.38, 0), (0, 0.38, 0), (0.9, 0.38, 0), (0.97, 0.38, 0.02)]
    save("Outhouse", canvas, darker(WOOD), PALE_WOOD, door, battens + hinges + knob)


def shark():
    hide = rgb("#4F7FB5")
    canvas = Canvas(WIDE, LONG, HORIZON)
    canvas.ellipse(MIDDLE, 130, 42, 150, hide)
    canvas.polygon([(20, 52), (MIDDLE, 18), (108, 52), (MIDDLE, 40)], RED)
    for x in range(30, 100, 12):
        canvas.polygon([(x - 6, 18 + abs(x - MIDDLE) * 0.75), (x + 6, 18 + abs(x - MIDDLE) * 0.75),
                        (x, 32 + abs(x - MIDDLE) * 0.6)], WHITE)
    eye = ball(0.06, WHITE, 6, 3) + ball(0.035, NAVY, 4, 2).move(0.015, 0.035, 0.015)
    eyes = eye.move(0.17, 0.04, 0.6).mirrored()
    fin = extrude([(0, 0), (0.36, 0), (0.34, 0.2), (0.46, 0.42), (0.16, 0.26)], 0.07, hide, bevel=0.03)
    flippers = fin.turn(0, 90, 0).turn(z=-85).move(0.26, -0.03, 0.35).mirrored()
    flukes = fin.turn(0, 90, 0).turn(z=-65).move(0, 0.05, -0.72).mirrored()
    body = [(-0.98, 0.05, 0.1), (-0.7, 0.17, 0.02), (-0.35, 0.28, 0), (0.3, 0.34, 0), (0.65, 0.29, 0.02),
            (0.9, 0.16, 0.09), (1.03, 0.03, 0.15)]
    save("Shark", canvas, darker(hide), NAVY, body, eyes + fin.turn(y=90).move(0, 0, -0.5) + flippers + flukes)


def rocket():
    canvas = Canvas(WIDE, LONG, SILVER)
    canvas.rect(0, 0, WIDE, 46, RED)
    canvas.ellipse(MIDDLE, 62, 18, 13, NAVY)
    canvas.ellipse(MIDDLE, 62, 13, 9, ICE)
    for row in range(3):
        for column in range(row % 2, 8, 2):
            canvas.rect(column * 16, 182 + row * 12, 16, 12, RED)
    booster = lathe([(0, -0.22), (0.1, -0.3), (0.06, -0.18), (0.09, -0.15), (0.09, 0.15), (0, 0.3)],
                    [GOLD, STEEL, STEEL, WHITE, RED], 7).smooth().turn(x=90).move(0.33, 0.04, -0.7)
    fin = extrude([(0, 0), (0.36, 0), (0.46, 0.26), (0.3, 0.24)], 0.03,
                  RED).turn(y=90).turn(z=-40).move(0.36, 0.08, -0.55)
    hull_outline = [(-0.95, 0.22, 0.04), (-0.6, 0.28, 0), (0.3, 0.3, 0), (0.65, 0.23, 0.02), (0.9, 0.11, 0.1),
                    (1.04, 0.02, 0.17)]
    save("Rocket", canvas, STEEL, RED, hull_outline, (booster + fin).mirrored())


def coffin():
    canvas = Canvas(WIDE, LONG, rgb("#2C1B45"))
    canvas.polygon([(42, 18), (86, 18), (112, 72), (88, 222), (40, 222), (16, 72)], GOLD)
    canvas.polygon([(45, 22), (83, 22), (107, 72), (85, 218), (43, 218), (21, 72)], PURPLE)
    for y in (44, 194):
        canvas.ellipse(MIDDLE, y, 17, 12, BONE)
        canvas.rect(MIDDLE - 9, y + 6, 18, 12, BONE, radius=2)
        for x in (MIDDLE - 7, MIDDLE + 7):
            canvas.ellipse(x, y + 1, 4.5, 3.5, NAVY)
    handles = box((0.07, 0.04, 0.2), GOLD).row(3, z=0.42).turn(y=7).move(0.31, -0.03, -0.25).mirrored()
    save("Coffin", canvas, rgb("#2C1B45"), BONE, [(-0.98, 0.2, 0.02), (0.42, 0.39, 0), (0.98, 0.19, 0.07)], handles)


def surfboard():
    canvas = Canvas(WIDE, LONG, TEAL)
    canvas.gradient(0, 0, WIDE, END, GOLD, PINK)
    canvas.rect(MIDDLE - 20, 0, 6, END, WHITE)
    canvas.rect(MIDDLE - 11, 0, 3, END, TEAL)
    for x, y in ((72, 48), (70, 192), (84, 120)):
        for dx, dy in oval(12, 9, 5):
            canvas.ellipse(x + dx, y + dy, 9, 7, WHITE)
        canvas.ellipse(x, y, 5, 4, ORANGE)
    outline = [(-1.0, 0.14, 0.04), (-0.7, 0.26, 0), (-0.25, 0.33, 0), (0.25, 0.34, 0), (0.65, 0.25, 0.03),
               (0.92, 0.12, 0.11), (1.05, 0.02, 0.19)]
    save("Surfboard", canvas, TEAL, TEAL, outline)


def lolly():
    canvas = Canvas(WIDE, LONG, GREEN)
    canvas.rect(0, 0, WIDE, 150, CREAM)
    canvas.rect(0, 0, WIDE, 105, PINK)
    canvas.rect(0, 0, WIDE, 50, LEATHER)
    for index, x in enumerate(range(8, WIDE, 19)):
        canvas.line([(x, 40), (x, 54 + 9 * (index % 3))], 16, LEATHER)
        canvas.line([(x, 20 + 11 * (index * 2 % 3)), (x + 5, 23 + 11 * (index * 2 % 3))], 3,
                    (GOLD, ICE, WHITE)[index % 3])
    stick = extrude([(-0.08, 0), (0.08, 0), (0.09, -0.42), (0, -0.5), (-0.09, -0.42)], 0.04, PALE_WOOD).turn(x=96)
    outline = [(-0.7, 0.29, 0), (-0.62, 0.34, 0), (0.6, 0.32, 0), (0.82, 0.27, 0.05), (0.96, 0.13, 0.11)]
    save("Lolly", canvas, darker(PINK, 0.15), WHITE, outline, stick.move(0, -0.04, -0.65))


def guitar():
    canvas = Canvas(WIDE, LONG, RED)
    canvas.ellipse(MIDDLE + 8, 165, 34, 42, CREAM)
    canvas.rect(MIDDLE - 13, 0, 26, 150, rgb("#4A2A18"))
    for y in range(8, 150, 12):
        canvas.rect(MIDDLE - 13, y, 26, 1.5, SILVER)
    for y in (176, 192):
        canvas.rect(MIDDLE - 16, y, 32, 8, NAVY, radius=2)
    for x in (-8, -3, 3, 8):
        canvas.rect(MIDDLE + x, 0, 1, 200, WHITE)
    outline = [(-0.95, 0.16, 0.06), (-0.84, 0.32, 0.02), (-0.55, 0.39, 0), (-0.25, 0.33, 0), (0, 0.23, 0),
               (0.25, 0.31, 0), (0.46, 0.28, 0), (0.53, 0.085, 0), (1.0, 0.075, 0.08)]
    headstock = box((0.2, 0.06, 0.28), RED, bevel=0.025) + box((0.34, 0.03, 0.04), GOLD).row(3, z=0.08)
    save("Guitar", canvas, NAVY, NAVY, outline, headstock.turn(x=-22).move(0, 0.09, 1.1))


for make in (basic, outhouse, shark, rocket, coffin, surfboard, lolly, guitar):
    make()
