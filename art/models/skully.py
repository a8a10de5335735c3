"""The skully: a golden skull coin, a metre tall, with a face on both sides."""

from kit.modelling import *

DEPTH = 0.26
FAR_METRES = 30
FARTHEST_METRES = 90
SOCKET = rgb("#6B2F0A")
RIGHT_HALF = [(0.17, 0.5), (0.41, 0.36), (0.5, 0.1), (0.43, -0.16), (0.27, -0.27), (0.23, -0.5)]



def coin(half_outline, bevel):
    """The golden skull's body: its faces are as wide as its rim, which a bevel rounds."""
    body = extrude(half_outline + [(-x, y) for x, y in reversed(half_outline)], DEPTH, rgb("#F29D12"), bevel=bevel)
    body = body.warp(lambda point: point if point.z == 0 else (point.x * 1.14, point.y * 1.14, point.z))
    return body.paint(lambda point: mix(GOLD, rgb("#FFE680"), point.y + 0.4),
                      lambda centre, normal: abs(normal.z) > 0.99)


skull = coin(RIGHT_HALF, DEPTH / 2)

eye = sheet(oval(0.125, 0.14, 7), SOCKET).move(0.185, 0.06)
twinkle = sheet(oval(0.05, corners=4), WHITE).turn(z=45).move(0.03, 0.11, -0.006).row(2, x=0.37)
nose = sheet([(0, -0.07), (0.055, -0.17), (-0.055, -0.17)], SOCKET)
tooth_gaps = sheet([(-0.016, -0.28), (0.016, -0.28), (0.016, -0.42), (-0.016, -0.42)], SOCKET).row(2, x=0.1)
face = (eye.mirrored() + twinkle + nose + tooth_gaps).move(z=-DEPTH / 2 - 0.008)

# From afar the coin is a few pixels wide: a flat rim with fewer corners, and only the eyes and the nose.
far_skull = coin([RIGHT_HALF[index] for index in (0, 1, 2, 4, 5)], 0)
far_face = (sheet(oval(0.125, 0.14, 4), SOCKET).move(0.185, 0.06).mirrored() + nose).move(z=-DEPTH / 2 - 0.008)

model = Model("Pickups/skully", material="Treasure", occlusion=0)
# Farther still, a dot of gold some pixels wide: a hexagon with its rim, which shows as it spins edge on.
farthest_skull = coin([RIGHT_HALF[index] for index in (0, 2, 5)], 0)
model.node("Skully", skull + face.around(2)).from_afar(far_skull + far_face.around(2), FAR_METRES).from_afar(
    farthest_skull, FARTHEST_METRES)
model.save()
