"""The skully: a golden skull coin, a metre tall, with a face on both sides."""

from kit.modelling import *

DEPTH = 0.26
SOCKET = rgb("#6B2F0A")
RIGHT_HALF = [(0.17, 0.5), (0.41, 0.36), (0.5, 0.1), (0.43, -0.16), (0.27, -0.27), (0.23, -0.5)]

skull = extrude(RIGHT_HALF + [(-x, y) for x, y in reversed(RIGHT_HALF)], DEPTH, rgb("#F29D12"), bevel=DEPTH / 2)
skull = skull.warp(lambda point: point if point.z == 0 else (point.x * 1.14, point.y * 1.14, point.z))
skull = skull.paint(lambda point: mix(GOLD, rgb("#FFE680"), point.y + 0.4), lambda centre, normal: abs(normal.z) > 0.99)

eye = sheet(oval(0.125, 0.14, 7), SOCKET).move(0.185, 0.06)
twinkle = sheet(oval(0.05, corners=4), WHITE).turn(z=45).move(0.03, 0.11, -0.006).row(2, x=0.37)
nose = sheet([(0, -0.07), (0.055, -0.17), (-0.055, -0.17)], SOCKET)
tooth_gaps = sheet([(-0.016, -0.28), (0.016, -0.28), (0.016, -0.42), (-0.016, -0.42)], SOCKET).row(2, x=0.1)
face = (eye.mirrored() + twinkle + nose + tooth_gaps).move(z=-DEPTH / 2 - 0.008)

model = Model("Pickups/skully", material="Treasure", occlusion=0)
model.node("Skully", skull + face.around(2))
model.save()
