"""The shapes that models are put together from. See kit.modelling for an overview."""

import math
from dataclasses import replace

import bmesh
import bpy
from mathutils import Vector

from kit.files import TITLE_FONT
from kit.mesh import Mesh, triple

SAME_POINT = 1e-6


def _from_bmesh(source, colour):
    """Sorts points and faces, whose order Blender does not keep from run to run."""
    def key(vertex):
        return tuple(round(value, 5) + 0.0 for value in vertex.co)

    points = sorted({key(vertex) for face in source.faces for vertex in face.verts})
    index_of = {point: index for index, point in enumerate(points)}
    polygons = []
    for face in source.faces:
        corners = list(dict.fromkeys(index_of[key(vertex)] for vertex in face.verts))
        first = corners.index(min(corners))
        polygons.append(corners[first:] + corners[:first])
    source.free()
    return Mesh.of(points, sorted(polygon for polygon in polygons if len(polygon) > 2), colour)


def _circle(count):
    """Starts half a step round, so that a flat side faces +z and four sides make a square along the axes."""
    angles = (math.tau * (index + 0.5) / count for index in range(count))
    return [(math.sin(angle), math.cos(angle)) for angle in angles]


def loft(rings, colour, caps=True):
    """Skins rings of equally many points; a ring whose points coincide is a tip.

    Rings that follow each other upward run from +z toward +x. `colour` may be a list, one for each band.
    """
    points, indices = [], []
    for ring in ([Vector(point) for point in ring] for ring in rings):
        is_tip = all((point - ring[0]).length < SAME_POINT for point in ring)
        indices.append([len(points) + (0 if is_tip else place) for place in range(len(ring))])
        points += ring[:1] if is_tip else ring

    colours = colour if isinstance(colour, list) else [colour] * (len(rings) - 1)
    painted = [((low[place - 1], low[place], high[place], high[place - 1]), band_colour)
               for low, high, band_colour in zip(indices, indices[1:], colours) for place in range(len(low))]
    if caps:
        painted += [(indices[0][::-1], colours[0]), (indices[-1], colours[-1])]
    polygons = [(list(dict.fromkeys(corners)), face_colour) for corners, face_colour in painted]
    return Mesh(points, [Mesh.of((), [corners], face_colour).faces[0]
                         for corners, face_colour in polygons if len(corners) > 2])


def lathe(profile, colour, sides=8, caps=True):
    """Spins (radius, y) pairs, listed from the bottom up, about y. `colour` may be a list, one for each band."""
    rings = [[(radius * x, y, radius * z) for x, z in _circle(sides)] for radius, y in profile]
    return loft(rings, colour, caps).smooth(50.0 if sides > 7 else 0.0)


def cylinder(radius, height, colour, sides=8, bevel=0.0, top=None):
    """Stands on the origin. `top` is the upper radius, when it differs."""
    top = radius if top is None else top
    if not bevel:
        return lathe([(radius, 0), (top, height)], colour, sides)
    return lathe([(radius - bevel, 0), (radius, bevel), (top, height - bevel), (top - bevel, height)], colour, sides)


def cone(radius, height, colour, sides=6):
    """Stands on the origin."""
    return cylinder(radius, height, colour, sides, top=0.0)


def ball(radius, colour, sides=8, bands=5):
    """Centred. `radius` may be three numbers."""
    angles = (math.pi * band / bands for band in range(bands + 1))
    return lathe([(math.sin(angle), -math.cos(angle)) for angle in angles], colour, sides).scale(radius).smooth(89.0)


def dome(radius, colour, sides=8, bands=3, caps=False):
    """The upper half of a ball, open below unless `caps`."""
    angles = (math.pi / 2 * band / bands for band in range(bands + 1))
    profile = [(math.cos(angle), math.sin(angle)) for angle in angles]
    return lathe(profile, colour, sides, caps).scale(radius).smooth(75.0)


def torus(radius, thickness, colour, sides=10, section=4):
    """A ring that lies flat; `thickness` is the radius of its section."""
    angles = (math.tau * step / section for step in range(section))
    profile = [(radius - thickness * math.cos(angle), -thickness * math.sin(angle)) for angle in angles]
    ring = lathe(profile + profile[:1], colour, sides, caps=False)
    welded = [replace(face, corners=tuple(index % (sides * section) for index in face.corners)) for face in ring.faces]
    return Mesh(ring.points[:sides * section], welded).smooth(100.0)


def tube(path, radius, colour, sides=6, caps=True):
    """Follows a list of points. `radius` may be a list, one for each point; `colour` one for each stretch."""
    path = [Vector(point) for point in path]
    radii = radius if isinstance(radius, list) else [radius] * len(path)
    heading = Vector((0, 1, 0))
    frame = heading.rotation_difference(heading)
    rings = []
    for index, (point, size) in enumerate(zip(path, radii)):
        before, after = path[max(index - 1, 0)], path[min(index + 1, len(path) - 1)]
        tangent = (point - before).normalized() + (after - point).normalized()
        frame = heading.rotation_difference(tangent) @ frame
        heading = tangent
        rings.append([point + frame @ Vector((x * size, 0, z * size)) for x, z in _circle(sides)])
    return loft(rings, colour, caps).smooth(80.0 if sides > 4 else 0.0)


def hull(points, colour):
    """The smallest convex solid around some points: wedges, crystals, cowlings."""
    solid = bmesh.new()
    bmesh.ops.convex_hull(solid, input=[solid.verts.new(point) for point in points])
    bmesh.ops.recalc_face_normals(solid, faces=solid.faces)
    bmesh.ops.dissolve_limit(solid, angle_limit=0.001, verts=solid.verts, edges=solid.edges)
    return _from_bmesh(solid, colour)


def box(size, colour, bevel=0.0, taper=1.0):
    """Centred: 12 triangles, or 44 with a bevel. `taper` scales the top's width and depth."""
    half = triple(size) / 2
    inner = half - triple(bevel)
    reaches = dict.fromkeys([(half.x, inner.y, inner.z), (inner.x, half.y, inner.z), (inner.x, inner.y, half.z)])
    signs = (-1, 1)
    corners = [(x * i, y * j, z * k) for x, y, z in reaches for i in signs for j in signs for k in signs]

    def tapered(point):
        factor = 1 + (taper - 1) * (point.y / half.y + 1) / 2
        return point.x * factor, point.y, point.z * factor

    return hull(corners, colour).warp(tapered)


def blob(radius, colour, seed=0, rough=0.2, detail=1):
    """A centred, faceted lump of 20 triangles (80 at detail 2). `radius` may be three numbers."""
    solid = bmesh.new()
    bmesh.ops.create_icosphere(solid, subdivisions=detail, radius=1.0)
    return _from_bmesh(solid, colour).jitter(rough, seed).scale(radius)


def _anticlockwise(outline):
    outline = list(outline)
    area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(outline, outline[1:] + outline[:1]))
    return outline if area > 0 else outline[::-1]


def sheet(outline, colour):
    """A one-sided (x, y) polygon that faces -z, toward the oncoming rider."""
    points = [(x, y, 0) for x, y in _anticlockwise(outline)[::-1]]
    return Mesh.of(points, [range(len(points))], colour)


def extrude(outline, depth, colour, bevel=0.0):
    """An (x, y) polygon, concave or not, given a thickness centred on z."""
    corners = [Vector(point) for point in _anticlockwise(outline)]

    def inset(index):
        before = (corners[index] - corners[index - 1]).normalized()
        after = (corners[(index + 1) % len(corners)] - corners[index]).normalized()
        along = (before + after).normalized()
        return corners[index] + Vector((-along.y, along.x)) * bevel / max(along.dot(after), 0.4)

    half = depth / 2
    levels = [(corners, -half), (corners, half)]
    if bevel:
        inner = [inset(index) for index in range(len(corners))]
        rim = [(corners, 0.0)] if bevel >= half else [(corners, bevel - half), (corners, half - bevel)]
        levels = [(inner, -half), *rim, (inner, half)]
    return loft([[(point.x, point.y, z) for point in ring] for ring, z in levels], colour)


def oval(width, height=None, corners=10):
    """An outline for `sheet` and `extrude`; the sizes are radii."""
    return [(x * width, y * (height or width)) for x, y in _circle(corners)]


def star(points, outer, inner):
    """An outline with a point at the top: stars, cogs, saw blades."""
    steps = [(math.pi * index / points, inner if index % 2 else outer) for index in range(2 * points)]
    return [(radius * math.sin(angle), radius * math.cos(angle)) for angle, radius in steps]


def lettering(text, height, colour, depth=0.0):
    """Centred text that the oncoming rider reads: it faces -z. About 15 triangles a letter when flat."""
    capital_height = 0.46  # Of the font's nominal size.
    curve = bpy.data.curves.new("lettering", "FONT")
    curve.font = bpy.data.fonts.load(TITLE_FONT, check_existing=True)
    curve.body, curve.size, curve.extrude = text, height / capital_height, depth / 2
    curve.align_x, curve.resolution_u = "CENTER", 2
    solid = bmesh.new()
    solid.from_mesh(bpy.data.objects.new("lettering", curve).to_mesh())
    letters = _from_bmesh(solid, colour)
    heights = [point.y for point in letters.points]
    return letters.scale(1, 1, -1).move(y=-(min(heights) + max(heights)) / 2)
