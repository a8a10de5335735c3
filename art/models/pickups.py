"""The special pickups: a green buck note, a mystery box, a shield, a life and a treasure, each a metre across."""

from kit.modelling import *

DARK_GREEN = darker(GREEN, 0.35)

# The buck: a thick green coin with a raised dollar-like hook and a rim.
buck = cylinder(0.5, 0.2, GREEN, sides=16, bevel=0.05).turn(x=90)
rim = torus(0.44, 0.035, lighter(GREEN, 0.3), sides=16).turn(x=90)
mark = extrude([(-0.12, 0.22), (0.14, 0.22), (0.14, 0.12), (-0.02, 0.12), (-0.02, 0.04), (0.14, 0.04),
                (0.14, -0.22), (-0.14, -0.22), (-0.14, -0.12), (0.02, -0.12), (0.02, -0.04), (-0.12, -0.04)],
               0.05, WHITE).move(z=-0.12)
bar = box((0.05, 0.56, 0.05), WHITE).move(z=-0.12)
buck_face = mark + bar
model = Model("Pickups/buck", material="Treasure", occlusion=0)
model.node("Buck", buck + rim.row(2, z=0.0) + buck_face + buck_face.turn(y=180))
model.save()

# The mystery box: a purple crate with gold edges and a question mark on each side.
crate = box((0.9, 0.9, 0.9), PURPLE, bevel=0.06)
edges = box((0.96, 0.12, 0.96), GOLD).move(y=0.42) + box((0.96, 0.12, 0.96), GOLD).move(y=-0.42)
question = (extrude([(-0.14, 0.12), (-0.14, 0.22), (0.14, 0.22), (0.14, 0.0), (0.04, -0.06), (0.04, -0.12),
                     (-0.04, -0.12), (-0.04, -0.02), (0.06, 0.04), (0.06, 0.12)], 0.03, GOLD)
            + box((0.08, 0.08, 0.03), GOLD).move(y=-0.2)).move(z=-0.47)
model = Model("Pickups/mysterybox", material="Treasure", occlusion=0)
model.node("MysteryBox", crate + edges + question.around(4))
model.save()

# The shield: a teal kite shield with a silver rim and a white star.
SHIELD = [(0, 0.5), (0.4, 0.42), (0.42, 0.05), (0.25, -0.3), (0, -0.5)]
outline = SHIELD + [(-x, y) for x, y in reversed(SHIELD[1:-1])]
plate = extrude(outline, 0.16, TEAL, bevel=0.05)
rim = extrude(outline, 0.1, SILVER).scale(1.08, 1.06, 1)
emblem = sheet(star(5, 0.2, 0.09), WHITE).move(y=0.04, z=-0.09)
model = Model("Pickups/shield", material="Treasure", occlusion=0)
model.node("Shield", plate + rim + emblem + emblem.turn(y=180))
model.save()

# The life: a plump pink heart.
lobe = ball(0.3, PINK, sides=12, bands=7).move(x=0.2, y=0.14)
point = cone(0.46, 0.5, PINK, sides=12).turn(z=180).move(y=0.06)
shine = ball(0.07, WHITE, sides=6, bands=3).move(x=0.26, y=0.26, z=-0.22)
model = Model("Pickups/life", material="Treasure", occlusion=0)
model.node("Heart", (lobe + lobe.mirrored() + point.scale(1, 1, 0.75) + shine).scale(1, 1, 0.8))
model.save()

# The treasure: a little wooden chest with gold bands, its lid thrown back over a heap of gold.
chest = box((0.9, 0.5, 0.6), WOOD, bevel=0.04).move(y=-0.2)
bands = box((0.12, 0.54, 0.64), GOLD).move(x=-0.28, y=-0.2) + box((0.12, 0.54, 0.64), GOLD).move(x=0.28, y=-0.2)
lid = box((0.9, 0.1, 0.6), darker(WOOD, 0.2), bevel=0.03).turn(x=-70).move(y=0.22, z=0.38)
heap = (ball(0.2, GOLD, sides=8, bands=5).move(x=-0.2, y=0.08) + ball(0.22, GOLD, sides=8, bands=5).move(x=0.15, y=0.1)
        + ball(0.16, lighter(GOLD, 0.25), sides=8, bands=5).move(y=0.2, z=-0.05))
model = Model("Pickups/treasure", material="Treasure", occlusion=0)
model.node("Chest", chest + bands + lid + heap)
model.save()
