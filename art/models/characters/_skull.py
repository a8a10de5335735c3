"""The head that every rider shares, and ways to put things on it. The origin is the neck.

A place on it is a bearing (degrees from the face toward the right ear) and an elevation (degrees above the eye line).
"""

from kit.modelling import *

CENTRE = Vector((0, 0.29, 0.01))
RADII = Vector((0.355, 0.315, 0.33))
CROWN = Vector((0, 0.6, 0))  # The pivot of the bone "Tuft", which bobs.
NAPE = Vector((0, 0.42, -0.3))  # The pivot of the bone "Tail", which swishes.
HAT_SEAT = Vector((0, 0.46, -0.02))  # The middle of a hat's opening.
HAT_TILT = -10.0
CHEEKS = 1.12
SEGMENTS = 12


def direction(bearing, elevation):
    return rotation(-elevation, bearing) @ Vector((0, 0, 1))


def with_cheeks(point, jaw=1.0):
    """Widens the lower half of a round head; only the face's side takes the jaw's extra size."""
    girth = CHEEKS * (1 + (jaw - 1) * ease(point.z / 0.2 + 0.6))
    fullness = 1 + (girth - 1) * ease((CENTRE.y + 0.04 - point.y) / 0.26)
    return Vector((point.x * fullness, point.y, point.z * (1 + (fullness - 1) * 0.75 * (point.z > 0))))


def spot(bearing, elevation, lift=0.0):
    """The point that lies `lift` above the skin."""
    return with_cheeks(CENTRE + direction(bearing, elevation) * (RADII + Vector((lift,) * 3)))


def plant(mesh, bearing, elevation, lift=0.0):
    """Stands a mesh on the skin, with its up pointing outward and its +z down the head."""
    return mesh.turn(90 - elevation, bearing).move(*spot(bearing, elevation, lift))


def bearings(count=SEGMENTS):
    return [360 * index / count for index in range(count)]


def contour(front, side, back):
    """An elevation for each bearing, through three given ones."""
    def elevation(bearing):
        away = abs((bearing + 180) % 360 - 180)
        if away < 100:
            return front + (side - front) * ease((away - 35) / 65)
        return side + (back - side) * ease((away - 100) / 50)
    return elevation


def cap(colour, edge, lift=0.04, ragged=0.0, segments=SEGMENTS, bands=4, pole=90):
    """Covers the head from an edge (see `contour`) to the top, or to the chin with pole -90: hair, helmets, beards."""
    rim = [(bearing, edge(bearing) + (ragged if index % 2 else -ragged))
           for index, bearing in enumerate(bearings(segments))]
    rings = [[spot(bearing, elevation, -0.03) for bearing, elevation in rim],
             [spot(bearing, elevation, lift) for bearing, elevation in rim]]
    for band in range(1, bands + 1):
        rings.append([spot(bearing, edge(bearing) + (pole - edge(bearing)) * band / bands, lift) for bearing, _ in rim])
    shell = loft(rings, colour, caps=False).smooth(60)
    return shell if pole > 0 else shell.inside_out()


def strap(colour, edge, width, lift):
    """A band around the head; its width is in degrees."""
    steps = ((0, lift - 0.05), (0, lift), (width, lift), (width, lift - 0.05))
    rings = [[spot(bearing, edge(bearing) + up, out) for bearing in bearings()] for up, out in steps]
    return loft(rings, colour, caps=False).smooth(50)


def tuft(length, width, colour, curl=0.4):
    """A pointed lock that bends toward -z."""
    path = [(0, -0.03, 0), (0, length * 0.5, -length * curl * 0.2), (0, length, -length * curl)]
    return tube(path, [width, width * 0.85, 0], colour, 4, caps=False).smooth(100)


def ears(colour, size=1.0):
    ear = ball((0.045, 0.075, 0.06), colour, 5, 3).scale(size).turn(y=-25)
    return ear.move(*spot(92, -8, 0.005)).mirrored()


def goggles(frame, lens, elevation, lift):
    """A pair pushed up on the forehead."""
    cup = lathe([(0.115, -0.04), (0.11, 0.04), (0.082, 0.045), (0, 0.06)], [frame, frame, lens], 7, caps=False)
    return plant(cup.scale(1.1, 1, 0.85), 20, elevation, lift).mirrored()
