"""A coloured polygon mesh in the game's axes. Every operation returns a new mesh, so calls chain."""

import math
import random
from dataclasses import dataclass, replace

from mathutils import Euler, Matrix, Quaternion, Vector, geometry

from kit.palette import SNOW, mix


def rotation(x=0.0, y=0.0, z=0.0):
    """The game's Euler angles: degrees, applied z, then x, then y. A quaternion passes through."""
    if isinstance(x, Quaternion):
        return x
    return Euler((math.radians(x), math.radians(y), math.radians(z)), "ZXY").to_quaternion()


def triple(value):
    """A vector from three numbers, or from one that stands for all three."""
    return Vector((value,) * 3 if isinstance(value, (int, float)) else value)


@dataclass(frozen=True)
class Face:
    corners: tuple  # Indices of points, clockwise seen from outside.
    colours: tuple  # One for each corner.
    uvs: tuple = None  # One for each corner; v = 1 is a texture's top.
    smoothing: float = 0.0  # Degrees; neighbours within this angle are shaded as one surface.
    material: str = None  # None takes the node's.


class Mesh:
    def __init__(self, points=(), faces=(), weights=None):
        self.points = [Vector(point) for point in points]
        self.faces = list(faces)
        self.weights = weights or [None] * len(self.points)  # For each point, {bone name: share} or None.

    @staticmethod
    def of(points, polygons, colour):
        """A mesh from points and lists of their indices, each clockwise seen from outside."""
        return Mesh(points, [Face(tuple(polygon), (colour,) * len(polygon)) for polygon in polygons])

    def __add__(self, other):
        offset = len(self.points)
        moved = [replace(face, corners=tuple(index + offset for index in face.corners)) for face in other.faces]
        return Mesh(self.points + other.points, self.faces + moved, self.weights + other.weights)

    def outline(self, face):
        return [self.points[index] for index in face.corners]

    def normal(self, face):
        return geometry.normal(self.outline(face))

    def centre(self, face):
        return sum(self.outline(face), Vector()) / len(face.corners)

    def _with_faces(self, faces):
        return Mesh(self.points, faces, self.weights)

    def _where(self, test, change):
        return self._with_faces(change(face) if test is None or test(self.centre(face), self.normal(face)) else face
                                for face in self.faces)

    # Placing

    def warp(self, function):
        """Moves every point to function(point)."""
        return Mesh([function(point.copy()) for point in self.points], self.faces, self.weights)

    def transform(self, matrix):
        result = self.warp(lambda point: matrix @ point)
        return result.inside_out() if matrix.determinant() < 0 else result

    def move(self, x=0.0, y=0.0, z=0.0):
        return self.transform(Matrix.Translation((x, y, z)))

    def turn(self, x=0.0, y=0.0, z=0.0):
        """About the origin. +x tips the top forward, +y turns the front right, +z tips the top left."""
        return self.transform(rotation(x, y, z).to_matrix())

    def aim(self, direction):
        """Turns the mesh's up toward a direction."""
        return self.turn(Vector((0, 1, 0)).rotation_difference(Vector(direction)))

    def scale(self, x, y=None, z=None):
        return self.transform(Matrix.Diagonal(triple(x) if y is None else (x, y, z)))

    def jitter(self, amount, seed=0):
        """Shifts each point by up to `amount` on each axis, the same way for the same seed."""
        dice = random.Random(seed)
        return self.warp(lambda point: point + Vector([dice.uniform(-amount, amount) for _ in range(3)]))

    # Repeating

    def mirrored(self):
        """The mesh and its mirror image in x."""
        return self + self.scale(-1, 1, 1)

    def around(self, count, axis="y"):
        """`count` copies, turned evenly about an axis."""
        return join(self.turn(**{axis: 360 * index / count}) for index in range(count))

    def row(self, count, x=0.0, y=0.0, z=0.0):
        """`count` copies a step apart, centred on the original."""
        steps = (index - (count - 1) / 2 for index in range(count))
        return join(self.move(x * step, y * step, z * step) for step in steps)

    # Faces. A `where` is a test of a face: function(centre, normal).

    def inside_out(self):
        return self._with_faces(replace(face, corners=face.corners[::-1], colours=face.colours[::-1],
                                        uvs=face.uvs and face.uvs[::-1]) for face in self.faces)

    def two_sided(self):
        return self + self.inside_out()

    def without(self, where):
        """Drops faces, such as those that nobody can see."""
        return self._with_faces(face for face in self.faces if not where(self.centre(face), self.normal(face)))

    def smooth(self, angle=70.0):
        """Shades across edges that bend by less than `angle` degrees; 0 is flat."""
        return self._where(None, lambda face: replace(face, smoothing=angle))

    def flat(self):
        return self.smooth(0.0)

    def material(self, name, where=None):
        """Each material of a node costs a draw call."""
        return self._where(where, lambda face: replace(face, material=name))

    def paint(self, colour, where=None):
        """`colour` is a colour, or function(point) for one that varies."""
        colour_at = colour if callable(colour) else lambda point: colour
        return self._where(where, lambda face: replace(face, colours=tuple(map(colour_at, self.outline(face)))))

    def gradient(self, low, high, axis="y"):
        """Paints from one end of the mesh to the other."""
        extent = [getattr(point, axis) for point in self.points]
        start, length = min(extent), max(extent) - min(extent)
        return self.paint(lambda point: mix(low, high, (getattr(point, axis) - start) / length))

    def snowy(self, steepest=45.0):
        """Snow settles on every face that slopes less than `steepest` degrees."""
        return self.paint(SNOW, lambda centre, normal: normal.y > math.cos(math.radians(steepest)))

    def map_uv(self, function, where=None):
        """function(point, centre of its face) gives (u, v)."""
        def mapped(face):
            centre = self.centre(face)
            return replace(face, uvs=tuple(function(point, centre) for point in self.outline(face)))
        return self._where(where, mapped)

    def bind(self, bones):
        """Skins the mesh: to a node's name, or by function(point) giving {name: share}."""
        shares_at = bones if callable(bones) else lambda point: {bones: 1.0}
        return Mesh(self.points, self.faces, [shares_at(point) for point in self.points])


def join(meshes):
    return sum(meshes, Mesh())
