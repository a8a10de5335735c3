"""The gift-code screen's toys: a ten-sided digit wheel that turns about its x axis, and the chunky arrow that sits on
the buttons above and below each wheel.

The wheel turns by an angle about (-1, 0, 0). Digit k faces the camera, which looks along +z, when that angle is
18 + 36k degrees, so face k is laid out at the angle 18 + 36k the other way round."""

import math

from mathutils import Vector

from kit.modelling import *

SIDES = 10
STEP = 360 / SIDES
APOTHEM = 0.5  # From the axle to the middle of a face.
WIDTH = 0.62  # Along the axle.
RIM = 0.07  # How far the caps stand out of the faces.


def face_frame(angle):
    """The outward normal and the up direction of the face that shows at that wheel angle, in degrees."""
    turn = math.radians(angle)
    normal = Vector((0, math.sin(turn), -math.cos(turn)))
    up = Vector((0, math.cos(turn), math.sin(turn)))
    return normal, up


def onto_face(mesh, angle, lift):
    """A mesh made facing -z around the origin, laid on that face, `lift` out of it."""
    normal, up = face_frame(angle)

    def place(point):
        return Vector((point.x, 0, 0)) + up * point.y + normal * (APOTHEM + lift - point.z)

    return mesh.warp(place)


def ring(radius, x):
    """The corners of a decagon at that x, each between two faces."""
    corner = radius / math.cos(math.radians(STEP / 2))
    return [Vector((x, 0, 0)) + face_frame(18 + STEP * (k + 0.5))[0] * corner for k in range(SIDES)]


body = hull(ring(APOTHEM, -WIDTH / 2) + ring(APOTHEM, WIDTH / 2), SNOW)
body = body.paint(SNOW_SHADE, lambda centre, normal: abs(normal.x) > 0.5)
# Every other face a touch bluer, so that the turning reads even between digits.
for k in range(1, SIDES, 2):
    normal, _ = face_frame(18 + STEP * k)
    body = body.paint(lighter(SNOW_SHADE, 0.55), lambda centre, n, normal=normal: n.dot(normal) > 0.99)

cap = hull(ring(APOTHEM + RIM, -0.05) + ring(APOTHEM + RIM, 0.05), ORANGE)
caps = cap.move(x=-WIDTH / 2 - 0.03) + cap.move(x=WIDTH / 2 + 0.03)
studs = hull(ring(0.16, -0.04) + ring(0.16, 0.04), GOLD)
hubs = studs.move(x=-WIDTH / 2 - 0.1) + studs.move(x=WIDTH / 2 + 0.1)

digits = None
for k in range(SIDES):
    digit = onto_face(lettering(str(k), 0.27, NAVY, depth=0.03), 18 + STEP * k, 0.0)
    digits = digit if digits is None else digits + digit

model = Model("Gui/code_wheel", material="Shiny", occlusion=0.4)
model.node("Wheel", body + caps + hubs + digits)
model.save()

# The arrow: a fat gold chevron pointing up, with a darker back.
arrow = extrude([(-0.5, -0.18), (0.0, 0.32), (0.5, -0.18), (0.28, -0.32), (0.0, -0.02), (-0.28, -0.32)], 0.16, GOLD,
                bevel=0.04)
model = Model("Gui/code_arrow", material="Shiny", occlusion=0)
model.node("Arrow", arrow)
model.save()
