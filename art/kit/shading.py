"""Turns a mesh into shaded triangles: normals, and occlusion baked into the colours."""

import math
from collections import defaultdict, namedtuple

from mathutils import Vector, geometry
from mathutils.bvhtree import BVHTree

from kit.palette import mix

Corner = namedtuple("Corner", "point normal colour uv weights")

RAYS = 32
GOLDEN_ANGLE = math.pi * (3 - math.sqrt(5))
DEEPEST_SHADE = (0.30, 0.34, 0.56, 1.0)  # Multiplies the colour where no light arrives.
UNSHADED_MATERIALS = ("Glow",)


def _hemisphere():
    """Directions about +z, denser where more light comes from."""
    spreads = (math.sqrt((index + 0.5) / RAYS) * 0.95 for index in range(RAYS))
    return [Vector((spread * math.cos(index * GOLDEN_ANGLE), spread * math.sin(index * GOLDEN_ANGLE),
                    math.sqrt(1 - spread * spread))) for index, spread in enumerate(spreads)]


class Occluder:
    """Darkens the places that a mesh, and perhaps the ground at y = 0, hide from the sky."""

    DIRECTIONS = _hemisphere()

    def __init__(self, mesh, strength, ground):
        self.tree = BVHTree.FromPolygons(mesh.points, [face.corners for face in mesh.faces])
        size = max(max(axis) - min(axis) for axis in zip(*mesh.points))
        self.reach = size * 0.25
        self.lift = size * 0.004
        self.strength = strength
        self.ground = ground

    def _blockage(self, origin, direction):
        distance = self.tree.ray_cast(origin, direction, self.reach)[3]
        if distance is None and self.ground and direction.y < 0:
            distance = max(origin.y, 0.0) / -direction.y
        return 0.0 if distance is None else max(1 - (distance / self.reach) ** 2, 0.0)

    def shade(self, point, normal):
        """The factor for each colour channel."""
        frame = Vector((0, 0, 1)).rotation_difference(normal)
        origin = point + normal * self.lift
        hidden = sum(self._blockage(origin, frame @ direction) for direction in self.DIRECTIONS) / RAYS
        return mix((1.0,) * 4, DEEPEST_SHADE, hidden * self.strength)


def _split(outline, normal):
    """The triangles of a polygon, as places in its outline."""
    if len(outline) == 3:
        return [(0, 1, 2)]
    triangles = geometry.tessellate_polygon([outline])
    return [triangle if geometry.normal([outline[place] for place in triangle]).dot(normal) >= 0 else triangle[::-1]
            for triangle in triangles]


def triangulate(mesh, default_material, occluder=None):
    """Returns {material: [corner, ...]}, three corners to a triangle."""
    normals = [mesh.normal(face) for face in mesh.faces]
    touching = defaultdict(list)
    for face, normal in zip(mesh.faces, normals):
        for index in face.corners:
            touching[index].append(normal)

    shades = {}
    batches = defaultdict(list)
    for face, face_normal in zip(mesh.faces, normals):
        if face_normal.length < 0.5:
            continue
        material = face.material or default_material
        alike = math.cos(math.radians(face.smoothing)) - 1e-4
        corners = []
        for place, index in enumerate(face.corners):
            point, colour = mesh.points[index], face.colours[place]
            normal = sum((other for other in touching[index] if other.dot(face_normal) >= alike), Vector()).normalized()
            if occluder and material not in UNSHADED_MATERIALS:
                key = (index, normal.to_tuple(3))
                if key not in shades:
                    # A flat face is sampled a little inward, as its corners are often buried in a neighbour.
                    sample = point if face.smoothing else point.lerp(mesh.centre(face), 0.2)
                    shades[key] = occluder.shade(sample, normal)
                colour = tuple(channel * factor for channel, factor in zip(colour, shades[key]))
            corners.append(Corner(point, normal, colour, face.uvs and face.uvs[place], mesh.weights[index]))
        batches[material] += [corners[place] for triangle in _split(mesh.outline(face), face_normal)
                              for place in triangle]
    return batches
